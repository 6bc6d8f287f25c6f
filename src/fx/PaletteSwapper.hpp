#pragma once
// Recolours the whole screen: the game draws in luminance only, and the palette of the week
// turns every luminance into a colour at the end of the frame. The run controller swaps it when
// a week starts or a run resumes (the level's palette) and between levels (the neutral one).
//
// A player who needs more contrast can choose a palette that replaces the week's everywhere (a
// setting, "Palette", read when the swapper wakes, written when it changes). While one is chosen
// the run controller's swaps are only remembered, and clearing the choice shows the palette the
// run asked for last.

#include <string>

#include "engine/scene/Component.hpp"

namespace eng {
class Palette;
}

namespace qm {

class PaletteSwapper : public eng::Component {
public:
    // The palettes a player may choose in place of the week's, by file name.
    static constexpr const char* kContrastPalettes[] = {"contrast", "contrast_inverted", "contrast_amber"};

    void Awake() override;

    // The palette the screen shows from the next drawn frame on. None given changes nothing
    // (logged), so the screen keeps readable colours.
    void SetPalette(const eng::Palette* t_Palette);
    // The player's palette by name, in place of the week's; an empty name gives the week's back.
    // A name the content does not have is logged and clears the choice.
    void SetOverridePalette(const std::string& t_Name);
    const std::string& OverridePalette() const { return m_OverrideName; }

private:
    void Show();

    const eng::Palette* m_RunPalette = nullptr;
    const eng::Palette* m_Override = nullptr;
    std::string m_OverrideName;
};

}  // namespace qm
