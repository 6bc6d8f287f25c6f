#pragma once
// Draws the game's picture into a window's own pixels, scaled by nearest neighbour into its
// letterbox, for a window that shows memory it is handed (a software-drawn desktop) instead of
// a texture a GPU scales. Drawing only the areas that changed, it costs a few thousand pixel
// writes for a blinking light where a texture upload and a full-window scale would touch every
// pixel of the window. Every window pixel takes the picture pixel under its centre, as a
// GPU's nearest-neighbour sampling does, so both show the same pixels.

#include <cstdint>
#include <vector>

#include "engine/base/Image.hpp"
#include "engine/platform/Letterbox.hpp"
#include "engine/platform/PresentGate.hpp"

namespace eng {

// Where a window's 32-bit pixel keeps each channel, and the bits that make it opaque.
struct PixelLayout {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    std::uint32_t opaque = 0;

    std::uint32_t Pack(std::uint8_t t_Red, std::uint8_t t_Green, std::uint8_t t_Blue) const {
        return opaque | (std::uint32_t{t_Red} << redShift) | (std::uint32_t{t_Green} << greenShift) |
               (std::uint32_t{t_Blue} << blueShift);
    }
};

// A window's pixels: width x height 32-bit pixels, rows pitch pixels apart.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// A rectangle of window pixels.
struct TargetArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TargetArea&) const = default;
};

class PictureScaler {
public:
    // Draws t_Area of t_Picture, scaled into t_Box on t_Target, and returns the window pixels
    // it wrote (empty when the area falls outside the picture or the box is empty).
    TargetArea Draw(const Image& t_Picture, PictureArea t_Area, const Letterbox& t_Box, const PixelLayout& t_Layout,
                    const PixelTarget& t_Target);

private:
    void MapTo(const Letterbox& t_Box, int t_PictureWidth, int t_PictureHeight);

    // For each column and row of the box, the picture column and row under its centre.
    std::vector<int> m_Columns;
    std::vector<int> m_Rows;
    Letterbox m_MappedBox;
    int m_MappedWidth = 0;
    int m_MappedHeight = 0;
    std::vector<std::uint32_t> m_Packed;  // one picture row in the window's layout
};

// Paints every pixel of t_Target outside t_Box (the bars) in t_Colour.
void FillAroundBox(const Letterbox& t_Box, std::uint32_t t_Colour, const PixelTarget& t_Target);

}  // namespace eng
