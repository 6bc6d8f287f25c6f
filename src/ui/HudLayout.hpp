#pragma once
// Where the HUD's pieces sit and the few numbers that tune them, read from a content file
// (assets/ui/hud.json) so the layout can be moved without a rebuild. An element is a rectangle
// written as interface layouts are: an anchor point of its parent (0..1), a pivot of its own
// (0..1, default the anchor), a position from the anchor and a size, in interface pixels.
//
// An optional "portrait" object moves elements on an upright screen; an element it leaves out
// keeps its wide-screen place.
//
// A broken file or a missing element is one error naming the file and the field; what is missing
// then sits in the middle of its parent at a small default size, so the HUD still works and the
// mistake shows on screen.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "doors/GameTypes.hpp"
#include "engine/base/Vector.hpp"

namespace qm {

struct HudPlacement {
    eng::Vector2 anchor{0.5f, 0.5f};
    eng::Vector2 pivot{0.5f, 0.5f};
    eng::Vector2 position{};
    eng::Vector2 size{16.0f, 16.0f};
};

class HudLayout {
public:
    static constexpr int kFormat = 1;
    static constexpr const char* kFile = "ui/hud.json";

    // The file's elements and values; the defaults below when something is wrong.
    static HudLayout Load(const std::string& t_Path);
    static std::optional<HudLayout> Parse(const nlohmann::json& t_Json, const std::string& t_File,
                                          std::string& t_Error);

    // The element by name; a missing one is reported once and gets the default placement.
    const HudPlacement& Element(std::string_view t_Name) const;
    // The element's place for a screen class: its "portrait" entry on an upright screen when the
    // file has one, else the wide-screen place.
    const HudPlacement& Element(std::string_view t_Name, OrientationMode t_Orientation) const;
    bool Has(std::string_view t_Name) const { return m_Elements.count(std::string(t_Name)) != 0; }

    std::string m_File = kFile;
    // Interface pixels that fit the picture at a whole scale in both orientations.
    eng::Vector2 m_ReferenceResolution{216.0f, 216.0f};
    int m_HealthCells = 8;
    float m_HealthCellStep = 8.0f;
    int m_AmmoCells = 8;
    float m_AmmoCellStep = 5.0f;
    float m_ItemStep = 15.0f;
    int m_ShellCount = 8;
    eng::Vector2 m_ShellForceMin{40.0f, 250.0f};
    eng::Vector2 m_ShellForceMax{100.0f, 350.0f};
    float m_LevelStartWaitTime = 2.5f;
    float m_TypeTime = 1.0f;

private:
    std::map<std::string, HudPlacement, std::less<>> m_Elements;
    std::map<std::string, HudPlacement, std::less<>> m_Portrait;
    mutable std::map<std::string, bool, std::less<>> m_Reported;
    HudPlacement m_Default;
};

}  // namespace qm
