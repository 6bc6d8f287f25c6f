#pragma once
// The tutorial's pages as content: each page has a title, a picture and a description, and a
// page about the controls gives the picture or the text of each device on its own. The pages
// live in assets/tutorial/pages.json:
//
//   { "format": 1,
//     "pages": [
//       { "title": "Survive", "picture": "tutorial/goal", "text": "Live through 28 days." },
//       { "title": "Moving", "text": "Step with {MOVE}.",
//         "keyboard": { "picture": "tutorial/keyboard_move" },
//         "gamepad":  { "picture": "tutorial/gamepad_move" },
//         "touch":    { "picture": "tutorial/touch_move", "text": "Hold {MOVE} to walk." } } ] }
//
// A device's "picture" and "text" replace the page's own; every device must end up with both.
// Texts name controls in braces ({FIRE}, see ControlLabels.hpp), filled in when the page shows.
// A damaged file (bad JSON, a missing or wrong field, a picture the game does not have, an
// unknown control) is reported once, naming the file and the line or field, and yields no pages.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/cutscene/ControlLabels.hpp"

namespace eng {
struct Sprite;
class SpriteLibrary;
}  // namespace eng

namespace qm {

// One page, with its picture and its text for each device, indexed by ControlDevice.
struct TutorialPage {
    std::string m_TutorialTitle = "unknown";
    std::array<const eng::Sprite*, kControlDevices> m_TutorialImage{};
    std::array<std::string, kControlDevices> m_TutorialDescription{"unknown", "unknown", "unknown"};

    const eng::Sprite* Image(ControlDevice t_Device) const {
        return m_TutorialImage[static_cast<std::size_t>(t_Device)];
    }
    const std::string& Description(ControlDevice t_Device) const {
        return m_TutorialDescription[static_cast<std::size_t>(t_Device)];
    }
};

class TutorialScript {
public:
    static constexpr int kFormat = 1;
    static constexpr const char* kFile = "tutorial/pages.json";

    // Reads the pages of t_Json (the content of t_File). On any fault t_Error holds
    // "file: field: what" and nothing is returned.
    static std::optional<std::vector<TutorialPage>> Parse(const nlohmann::json& t_Json, const std::string& t_File,
                                                          const eng::SpriteLibrary& t_Sprites, std::string& t_Error);
    // Reads a file; a fault is logged and gives no pages.
    static std::vector<TutorialPage> Load(const std::string& t_Path, const eng::SpriteLibrary& t_Sprites);
};

}  // namespace qm
