#pragma once
// Decides whether a finished frame needs to reach the screen. Scaling the picture up into a
// large window costs far more than drawing the game itself (without a GPU, most of a core at
// 120 frames a second), and a turn-based game shows the same picture for most frames while it
// waits for the player. So a frame identical to the last one shown is not presented again,
// unless the window asked for a redraw (exposed, resized, restored), since then what it shows
// may be gone or in the wrong place.

#include <cstdint>
#include <vector>

#include "engine/base/Image.hpp"

namespace eng {

class PresentGate {
public:
    // True when t_Picture differs from the last picture this returned true for, or a redraw
    // was asked for since; it then remembers t_Picture as shown.
    bool ShouldPresent(const Image& t_Picture);
    // The window's contents may be lost or out of place: the next frame is presented whatever it holds.
    void RequestRedraw() { m_Redraw = true; }

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Shown;
    bool m_Redraw = true;
};

}  // namespace eng
