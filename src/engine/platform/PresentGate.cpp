/*
 * Compares a finished picture with a kept copy of the last one presented and turns the differences
 * into rectangles. ShouldPresent leaves its state alone when the two are equal. Otherwise it
 * refills the list of areas, with a single one for a redraw or a new size and with FindChanges for
 * the rest, and replaces the copy last, since FindChanges still reads the old one.
 */
#include "engine/platform/PresentGate.hpp"

#include <algorithm>
#include <cstring>

namespace eng {

bool PresentGate::ShouldPresent(const Image& t_Picture) {
    // The byte count is part of the shape, so memcmp reads two buffers of equal length.
    const bool sameShape =
        t_Picture.width == m_Width && t_Picture.height == m_Height && t_Picture.rgba.size() == m_Shown.size();
    // One memcmp over the picture (a few hundred kilobytes) is far cheaper than a present.
    const bool same = !m_Redraw && sameShape &&
                      (m_Shown.empty() || std::memcmp(t_Picture.rgba.data(), m_Shown.data(), m_Shown.size()) == 0);
    if (same) return false;
    m_Whole = m_Redraw || !sameShape;
    m_Changed.clear();
    if (m_Whole)
        m_Changed.push_back({0, 0, t_Picture.width, t_Picture.height});
    else
        FindChanges(t_Picture);
    m_Width = t_Picture.width;
    m_Height = t_Picture.height;
    m_Shown = t_Picture.rgba;
    m_Redraw = false;
    return true;
}

// Works through bands one tile high and relies on both pictures having the same size, which
// ShouldPresent has checked. The tile count rounds up: a width of 40 gives 3 columns, the last 8
// pixels wide.
void PresentGate::FindChanges(const Image& t_Picture) {
    const int columns = (t_Picture.width + kTile - 1) / kTile;
    const std::size_t rowBytes = static_cast<std::size_t>(t_Picture.width) * 4;
    m_TileChanged.assign(static_cast<std::size_t>(columns), 0);
    for (int top = 0; top < t_Picture.height; top += kTile) {
        const int bottom = std::min(top + kTile, t_Picture.height);
        std::fill(m_TileChanged.begin(), m_TileChanged.end(), std::uint8_t{0});
        bool any = false;
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* now = t_Picture.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
            const std::uint8_t* was = m_Shown.data() + static_cast<std::size_t>(y) * rowBytes;
            if (std::memcmp(now, was, rowBytes) == 0) continue;
            any = true;
            for (int column = 0; column < columns; ++column) {
                if (m_TileChanged[static_cast<std::size_t>(column)]) continue;
                const std::size_t from = static_cast<std::size_t>(column) * kTile * 4;
                // The last tile may be narrower: at width 40 it starts at byte 128 of 160, so 32
                // bytes are compared instead of 64.
                const std::size_t bytes = std::min(static_cast<std::size_t>(kTile) * 4, rowBytes - from);
                if (std::memcmp(now + from, was + from, bytes) != 0)
                    m_TileChanged[static_cast<std::size_t>(column)] = 1;
            }
        }
        if (!any) continue;
        // Each run of changed tiles in this band is one area; it joins the area above when that
        // one covers exactly the same columns and ends where this band starts.
        for (int column = 0; column < columns;) {
            if (!m_TileChanged[static_cast<std::size_t>(column)]) {
                ++column;
                continue;
            }
            int end = column;
            while (end < columns && m_TileChanged[static_cast<std::size_t>(end)]) ++end;
            const int x = column * kTile;
            const PictureArea area{x, top, std::min(end * kTile, t_Picture.width) - x, bottom - top};
            // A run of the same columns changed in the bands at 0 and 16 becomes one area 32 high.
            // Testing the bottom edge keeps areas apart when an unchanged band lies between them.
            const auto above = std::find_if(m_Changed.begin(), m_Changed.end(), [&](const PictureArea& a) {
                return a.x == area.x && a.width == area.width && a.y + a.height == area.y;
            });
            if (above != m_Changed.end())
                above->height += area.height;
            else
                m_Changed.push_back(area);
            column = end;
        }
    }
    // Exactly kMostAreas areas are kept as they are; one more folds them all into a rectangle that
    // may also cover unchanged pixels.
    if (m_Changed.size() <= kMostAreas) return;
    PictureArea around = m_Changed.front();
    for (const PictureArea& a : m_Changed) {
        // Right and bottom are taken before x and y move, because they come from the old corner
        // plus the old size.
        const int right = std::max(around.x + around.width, a.x + a.width);
        const int bottom = std::max(around.y + around.height, a.y + a.height);
        around.x = std::min(around.x, a.x);
        around.y = std::min(around.y, a.y);
        around.width = right - around.x;
        around.height = bottom - around.y;
    }
    m_Changed.assign(1, around);
}

}  // namespace eng
