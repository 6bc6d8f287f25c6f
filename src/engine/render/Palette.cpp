/*
 * Turns a frame of luminance bytes into RGBA colour through a table of 256 entries. The two
 * factories fill a whole table from a dark and a light colour, SetPixel changes single entries
 * afterwards, and Apply colours one frame with the table as it stands. A later change to an entry
 * therefore shows only from the next Apply.
 */
#include "engine/render/Palette.hpp"

#include <cstring>

namespace eng {

namespace {
// Works in signed int, so a falling channel comes out right: from 200 to 100 at i = 128 it is 200
// - 12800 / 255 = 150. Multiplying before dividing keeps both ends exact.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, int i) { return static_cast<std::uint8_t>(a + (b - a) * i / 255); }
}  // namespace

Palette::Palette() {
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        m_Entries[i] = {v, v, v, 255};
    }
}

Palette Palette::Ramp(Color t_Dark, Color t_Light) {
    Palette p;
    for (int i = 0; i < 256; ++i)
        p.m_Entries[i] = {Mix(t_Dark.r, t_Light.r, i), Mix(t_Dark.g, t_Light.g, i), Mix(t_Dark.b, t_Light.b, i), 255};
    return p;
}

Palette Palette::TwoTone(Color t_Dark, Color t_Light) {
    Palette p;
    for (int i = 0; i < 256; ++i) p.m_Entries[i] = i < 128 ? t_Dark : t_Light;
    return p;
}

Color Palette::GetPixel(int t_X, int) const {
    // Out-of-range x is clamped, so -5 reads entry 0 and 300 reads entry 255, whereas SetPixel
    // ignores such an x.
    return m_Entries[static_cast<std::size_t>(t_X < 0 ? 0 : t_X > 255 ? 255 : t_X)];
}

void Palette::SetPixel(int t_X, Color t_Color) {
    if (t_X >= 0 && t_X < 256) m_Entries[static_cast<std::size_t>(t_X)] = t_Color;
}

void Palette::Apply(const Framebuffer& t_Frame, Image& t_Out) const {
    if (t_Out.width != t_Frame.Width() || t_Out.height != t_Frame.Height())
        t_Out = Image(t_Frame.Width(), t_Frame.Height());
    // Each entry packed once into the four bytes of an output pixel (always opaque), so the
    // per-pixel work of the frame's last pass is one lookup and one four-byte copy.
    std::array<std::uint32_t, 256> packed;
    for (std::size_t i = 0; i < 256; ++i) {
        const std::uint8_t bytes[4] = {m_Entries[i].r, m_Entries[i].g, m_Entries[i].b, 255};
        std::memcpy(&packed[i], bytes, 4);
    }
    const std::uint8_t* src = t_Frame.Pixels().data();
    const std::size_t count = t_Frame.Pixels().size();
    std::uint8_t* dst = t_Out.rgba.data();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t word = packed[src[i]];
        std::memcpy(dst + i * 4, &word, 4);
    }
}

}  // namespace eng
