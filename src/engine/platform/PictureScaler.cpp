/*
 * Scales parts of a picture into a box of window pixels by nearest neighbour, and paints the bars
 * around that box. Draw first brings two lookup tables up to date, one for columns and one for
 * rows, then searches them to learn which box pixels an area covers, and writes those row by row.
 * The tables stay in the scaler between calls, so drawing again at the same sizes does not rebuild
 * them.
 */
#include "engine/platform/PictureScaler.hpp"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// The picture pixel under the centre of box pixel t_Index, of t_BoxSize box pixels over
// t_PictureSize picture pixels.
int Under(int t_Index, int t_BoxSize, int t_PictureSize) {
    // Both sides are doubled to keep the centre's half pixel in whole numbers: with 6 box pixels
    // over 3 picture pixels, index 3 gives 7 * 3 / 12 = 1.
    const long long centre = (2LL * t_Index + 1) * t_PictureSize;
    return static_cast<int>(std::min<long long>(centre / (2LL * t_BoxSize), t_PictureSize - 1));
}

// The first index of t_Map (ascending) whose value is at least t_Value.
int FirstAtLeast(const std::vector<int>& t_Map, int t_Value) {
    return static_cast<int>(std::lower_bound(t_Map.begin(), t_Map.end(), t_Value) - t_Map.begin());
}

void FillRow(std::uint32_t* t_Row, int t_From, int t_To, std::uint32_t t_Colour) {
    if (t_To > t_From) std::fill(t_Row + t_From, t_Row + t_To, t_Colour);
}

}  // namespace

void PictureScaler::MapTo(const Letterbox& t_Box, int t_PictureWidth, int t_PictureHeight) {
    // The box's x and y are left out of the test because the tables count from the box's own
    // corner and Draw adds the position itself, so a box that only moved keeps its tables.
    const bool same = m_MappedBox.width == t_Box.width && m_MappedBox.height == t_Box.height &&
                      m_MappedWidth == t_PictureWidth && m_MappedHeight == t_PictureHeight;
    if (same) return;
    m_Columns.resize(static_cast<std::size_t>(t_Box.width));
    for (int x = 0; x < t_Box.width; ++x)
        m_Columns[static_cast<std::size_t>(x)] = Under(x, t_Box.width, t_PictureWidth);
    m_Rows.resize(static_cast<std::size_t>(t_Box.height));
    for (int y = 0; y < t_Box.height; ++y)
        m_Rows[static_cast<std::size_t>(y)] = Under(y, t_Box.height, t_PictureHeight);
    m_MappedBox = t_Box;
    m_MappedWidth = t_PictureWidth;
    m_MappedHeight = t_PictureHeight;
}

TargetArea PictureScaler::Draw(const Image& t_Picture, PictureArea t_Area, const Letterbox& t_Box,
                               const PixelLayout& t_Layout, const PixelTarget& t_Target) {
    if (t_Box.width <= 0 || t_Box.height <= 0 || t_Picture.width <= 0 || t_Picture.height <= 0) return {};
    if (t_Target.pixels == nullptr) return {};
    const int left = std::max(t_Area.x, 0);
    const int top = std::max(t_Area.y, 0);
    const int right = std::min(t_Area.x + t_Area.width, t_Picture.width);
    const int bottom = std::min(t_Area.y + t_Area.height, t_Picture.height);
    if (right <= left || bottom <= top) return {};
    MapTo(t_Box, t_Picture.width, t_Picture.height);

    // The box pixels whose centres fall on the area, cut to the target.
    const int fromX = std::max(FirstAtLeast(m_Columns, left), -t_Box.x);
    const int toX = std::min(FirstAtLeast(m_Columns, right), t_Target.width - t_Box.x);
    const int fromY = std::max(FirstAtLeast(m_Rows, top), -t_Box.y);
    const int toY = std::min(FirstAtLeast(m_Rows, bottom), t_Target.height - t_Box.y);
    // A shrunk picture can leave an area without a box pixel: 2 box columns over 4 picture columns
    // map to 1 and 3, so picture column 2 alone gives the empty range 1 to 1.
    if (toX <= fromX || toY <= fromY) return {};

    // Holds just the area's columns, so a picture column is looked up in it less left.
    m_Packed.resize(static_cast<std::size_t>(right - left));
    const std::size_t runBytes = static_cast<std::size_t>(toX - fromX) * sizeof(std::uint32_t);
    for (int y = fromY; y < toY; ++y) {
        std::uint32_t* row = t_Target.pixels + static_cast<std::ptrdiff_t>(t_Box.y + y) * t_Target.pitch + t_Box.x;
        const int source = m_Rows[static_cast<std::size_t>(y)];
        // Box rows that show the same picture row are copied from the target row above. The first
        // row is excluded because this call has not written the row above it.
        if (y > fromY && source == m_Rows[static_cast<std::size_t>(y - 1)]) {
            std::memcpy(row + fromX, row - t_Target.pitch + fromX, runBytes);
            continue;
        }
        const std::uint8_t* in =
            t_Picture.rgba.data() + (static_cast<std::size_t>(source) * t_Picture.width + left) * 4;
        for (std::size_t i = 0; i < m_Packed.size(); ++i, in += 4) m_Packed[i] = t_Layout.Pack(in[0], in[1], in[2]);
        for (int x = fromX; x < toX; ++x)
            row[x] = m_Packed[static_cast<std::size_t>(m_Columns[static_cast<std::size_t>(x)] - left)];
    }
    return {t_Box.x + fromX, t_Box.y + fromY, toX - fromX, toY - fromY};
}

void FillAroundBox(const Letterbox& t_Box, std::uint32_t t_Colour, const PixelTarget& t_Target) {
    if (t_Target.pixels == nullptr) return;
    // An empty box puts top and bottom at the target's height, so the loop below fills whole rows.
    // Otherwise the clamps keep the ranges inside the target when the box sticks out of it.
    const bool empty = t_Box.width <= 0 || t_Box.height <= 0;
    const int top = empty ? t_Target.height : std::clamp(t_Box.y, 0, t_Target.height);
    const int bottom = empty ? t_Target.height : std::clamp(t_Box.y + t_Box.height, top, t_Target.height);
    const int left = std::clamp(t_Box.x, 0, t_Target.width);
    const int right = std::clamp(t_Box.x + t_Box.width, left, t_Target.width);
    for (int y = 0; y < t_Target.height; ++y) {
        std::uint32_t* row = t_Target.pixels + static_cast<std::ptrdiff_t>(y) * t_Target.pitch;
        if (y < top || y >= bottom) {
            FillRow(row, 0, t_Target.width, t_Colour);
            continue;
        }
        FillRow(row, 0, left, t_Colour);
        FillRow(row, right, t_Target.width, t_Colour);
    }
}

}  // namespace eng
