#pragma once
// The game's picture before colour: one byte of luminance per pixel at the game's own
// resolution (16 pixels a world unit), row 0 at the top. Drawing writes luminance; the palette
// turns it into colours at the end of the frame.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int t_Width, int t_Height) { Resize(t_Width, t_Height); }

    void Resize(int t_Width, int t_Height) {
        m_Width = std::max(1, t_Width);
        m_Height = std::max(1, t_Height);
        m_Pixels.assign(static_cast<std::size_t>(m_Width) * m_Height, 0);
    }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    void Clear(std::uint8_t t_Luminance) { std::fill(m_Pixels.begin(), m_Pixels.end(), t_Luminance); }

    bool Contains(int t_X, int t_Y) const { return t_X >= 0 && t_Y >= 0 && t_X < m_Width && t_Y < m_Height; }
    std::uint8_t Get(int t_X, int t_Y) const { return m_Pixels[static_cast<std::size_t>(t_Y) * m_Width + t_X]; }
    void Set(int t_X, int t_Y, std::uint8_t t_Luminance) {
        if (Contains(t_X, t_Y)) m_Pixels[static_cast<std::size_t>(t_Y) * m_Width + t_X] = t_Luminance;
    }
    void FillRect(int t_X, int t_Y, int t_W, int t_H, std::uint8_t t_Luminance) {
        const int x0 = std::max(0, t_X), y0 = std::max(0, t_Y);
        const int x1 = std::min(m_Width, t_X + t_W), y1 = std::min(m_Height, t_Y + t_H);
        for (int y = y0; y < y1; ++y)
            std::fill_n(m_Pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_Width + x0, std::max(0, x1 - x0),
                        t_Luminance);
    }
    const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; }
    std::vector<std::uint8_t>& Pixels() { return m_Pixels; }

private:
    int m_Width = 1;
    int m_Height = 1;
    std::vector<std::uint8_t> m_Pixels = std::vector<std::uint8_t>(1, 0);
};

}  // namespace eng
