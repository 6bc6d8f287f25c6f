#pragma once
// Decides whether a finished frame needs to reach the screen, and which parts of it. Scaling the
// picture up into a large window costs far more than drawing the game itself (without a GPU,
// most of a core at 120 frames a second), and a turn-based game shows the same picture for most
// frames while it waits for the player. So a frame identical to the last one shown is not
// presented again, unless the window asked for a redraw (exposed, resized, restored), since then
// what it shows may be gone or in the wrong place. A frame that is presented names the areas
// that changed (a flake of snow, a blinking light), so a window that can draw part of itself
// draws only those.

#include <cstdint>
#include <vector>

#include "engine/base/Image.hpp"

namespace eng {

// A rectangle of the picture, in picture pixels.
struct PictureArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureArea&) const = default;
};

class PresentGate {
public:
    // Changes are found on a grid of tiles this many pixels square: finer finds smaller areas,
    // coarser fewer of them.
    static constexpr int kTile = 16;
    // More areas than this are shown as the one rectangle around them all.
    static constexpr int kMostAreas = 24;

    // True when t_Picture differs from the last picture this returned true for, or a redraw
    // was asked for since; it then remembers t_Picture as shown.
    bool ShouldPresent(const Image& t_Picture);
    // The window's contents may be lost or out of place: the next frame is presented whatever it holds.
    void RequestRedraw() { m_Redraw = true; }

    // After ShouldPresent returned true: whether the whole picture must be drawn (the first
    // frame, a redraw, a new size), and otherwise the areas that differ from the picture shown
    // before, as tile-aligned rectangles cut to the picture, each changed pixel in one of them.
    bool WholeChanged() const { return m_Whole; }
    const std::vector<PictureArea>& ChangedAreas() const { return m_Changed; }

private:
    void FindChanges(const Image& t_Picture);

    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Shown;
    bool m_Redraw = true;
    bool m_Whole = true;
    std::vector<PictureArea> m_Changed;
    std::vector<std::uint8_t> m_TileChanged;  // one row of tiles, reused
};

}  // namespace eng
