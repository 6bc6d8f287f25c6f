#pragma once
// An RGBA image of 8-bit channels, row by row from the top. What the platform shows and what a
// screenshot writes.

#include <cstdint>
#include <vector>

#include "engine/base/Vector.hpp"

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    Image() = default;
    Image(int t_Width, int t_Height)
        : width(t_Width), height(t_Height), rgba(static_cast<std::size_t>(t_Width * t_Height) * 4, 0) {}
    Color At(int t_X, int t_Y) const {
        const std::size_t i = (static_cast<std::size_t>(t_Y) * width + t_X) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    void Set(int t_X, int t_Y, Color t_Color) {
        const std::size_t i = (static_cast<std::size_t>(t_Y) * width + t_X) * 4;
        rgba[i] = t_Color.r;
        rgba[i + 1] = t_Color.g;
        rgba[i + 2] = t_Color.b;
        rgba[i + 3] = t_Color.a;
    }
};

}  // namespace eng
