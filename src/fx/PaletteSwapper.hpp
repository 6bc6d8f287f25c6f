#pragma once
// Recolours the whole screen: the game draws in luminance only, and the palette of the week
// turns every luminance into a colour at the end of the frame. The run controller swaps it when
// a week starts or a run resumes (the level's palette) and between levels (the neutral one).

#include "engine/scene/Component.hpp"

namespace eng {
class Palette;
}

namespace qm {

class PaletteSwapper : public eng::Component {
public:
    // The palette the screen shows from the next drawn frame on. None given changes nothing
    // (logged), so the screen keeps readable colours.
    void SetPalette(const eng::Palette* t_Palette);
};

}  // namespace qm
