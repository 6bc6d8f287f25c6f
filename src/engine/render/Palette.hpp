#pragma once
// A 256-entry colour lookup: luminance 0..255 to a colour. Each level has its own; swapping the
// palette recolours the whole picture, as one-bit art wants. Kept as a 256 x 1 texture so that a
// pixel can be read back (the primary colour of a palette is its pixel at x = 128).

#include <array>
#include <string>

#include "engine/base/Image.hpp"
#include "engine/base/Vector.hpp"
#include "engine/render/Framebuffer.hpp"

namespace eng {

class Palette {
public:
    Palette();  // a grey ramp
    // A two-tone palette: dark below 128, light from 128, as a one-bit picture needs.
    static Palette TwoTone(Color t_Dark, Color t_Light);
    // Straight ramp from dark to light.
    static Palette Ramp(Color t_Dark, Color t_Light);

    Color GetPixel(int t_X, int t_Y = 0) const;
    void SetPixel(int t_X, Color t_Color);
    const std::string& Name() const { return m_Name; }
    void SetName(std::string t_Name) { m_Name = std::move(t_Name); }

    // Colours the framebuffer into t_Out (resized to match).
    void Apply(const Framebuffer& t_Frame, Image& t_Out) const;

private:
    std::array<Color, 256> m_Entries{};
    std::string m_Name;
};

}  // namespace eng
