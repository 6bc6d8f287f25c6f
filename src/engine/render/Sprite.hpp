#pragma once
// A one-bit-style picture: luminance per pixel plus a clear mask, a pivot and pixels per unit.
// Sprites are made from text grids at start-up (see SpriteLoader) and shared by pointer; a
// SpriteRenderer or a tile map refers to one, never owns it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Vector.hpp"

namespace eng {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    // Row 0 is the top row. A pixel is drawn only where alpha is non-zero.
    std::vector<std::uint8_t> luminance;
    std::vector<std::uint8_t> alpha;
    // Pivot in pixels from the bottom-left corner; the sprite's world position sits on it.
    Vector2 pivot{8, 8};
    float pixelsPerUnit = 16.0f;

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t LuminanceAt(int t_X, int t_Y) const { return luminance[static_cast<std::size_t>(t_Y) * width + t_X]; }
    bool OpaqueAt(int t_X, int t_Y) const { return alpha[static_cast<std::size_t>(t_Y) * width + t_X] != 0; }
};

}  // namespace eng
