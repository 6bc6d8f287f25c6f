#include "engine/physics/TilemapCollider2D.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace eng {

namespace {

bool RowMajorLess(Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

// The tie order of a cell: row first, then column, as the cells are kept.
std::int64_t CellOrder(Vector2Int c) {
    return (static_cast<std::int64_t>(c.y) << 32) |
           static_cast<std::int64_t>(static_cast<std::uint32_t>(c.x) ^ 0x80000000u);
}

int ClampToInt(double v) {
    if (!(v > INT_MIN)) return INT_MIN;
    if (!(v < INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

// The cell indices along one axis whose boxes can touch [t_Low, t_High], as a generous whole
// range (the exact test follows). False when no cell can: a zero scale collapses every cell to a
// box without an interior.
bool IndexRange(double t_Low, double t_High, double t_Origin, double t_Scale, double t_Offset, double t_Half,
                int& t_First, int& t_Last) {
    if (t_Scale == 0.0 || std::isnan(t_Scale)) return false;
    double a = (t_Low - t_Half - t_Origin) / t_Scale - t_Offset;
    double b = (t_High + t_Half - t_Origin) / t_Scale - t_Offset;
    if (std::isnan(a) || std::isnan(b)) return false;
    if (a > b) std::swap(a, b);
    t_First = ClampToInt(std::floor(a));
    t_Last = ClampToInt(std::ceil(b));
    return true;
}

}  // namespace

void TilemapCollider2D::SetCell(Vector2Int t_Cell, bool t_Filled) {
    const auto it = std::lower_bound(m_Cells.begin(), m_Cells.end(), t_Cell, RowMajorLess);
    const bool present = it != m_Cells.end() && *it == t_Cell;
    if (t_Filled && !present) m_Cells.insert(it, t_Cell);
    if (!t_Filled && present) m_Cells.erase(it);
}

void TilemapCollider2D::ClearAll() { m_Cells.clear(); }

bool TilemapCollider2D::HasCell(Vector2Int t_Cell) const {
    return std::binary_search(m_Cells.begin(), m_Cells.end(), t_Cell, RowMajorLess);
}

Aabb2D TilemapCollider2D::CellBox(Vector2Int t_Cell) const {
    const Placement p = WorldPlacement();
    const double cx = p.x + p.scaleX * (t_Cell.x + static_cast<double>(offset.x));
    const double cy = p.y + p.scaleY * (t_Cell.y + static_cast<double>(offset.y));
    return Aabb2D::FromCenterSize(cx, cy, p.scaleX * static_cast<double>(size.x),
                                  p.scaleY * static_cast<double>(size.y));
}

void TilemapCollider2D::CollectShapes(const Aabb2D& t_Region, std::vector<ColliderShape>& t_Out) const {
    if (m_Cells.empty()) return;
    const Placement p = WorldPlacement();
    const double halfX = std::fabs(p.scaleX * static_cast<double>(size.x)) * 0.5;
    const double halfY = std::fabs(p.scaleY * static_cast<double>(size.y)) * 0.5;
    int firstX = 0, lastX = 0, firstY = 0, lastY = 0;
    if (!IndexRange(t_Region.minX, t_Region.maxX, p.x, p.scaleX, offset.x, halfX, firstX, lastX)) return;
    if (!IndexRange(t_Region.minY, t_Region.maxY, p.y, p.scaleY, offset.y, halfY, firstY, lastY)) return;

    // Walk the rows in range, jumping over the cells left and right of the column range.
    auto it = std::lower_bound(m_Cells.begin(), m_Cells.end(), Vector2Int{firstX, firstY}, RowMajorLess);
    while (it != m_Cells.end() && it->y <= lastY) {
        if (it->x < firstX) {
            it = std::lower_bound(it, m_Cells.end(), Vector2Int{firstX, it->y}, RowMajorLess);
            continue;
        }
        if (it->x > lastX) {
            if (it->y == INT_MAX) break;
            it = std::lower_bound(it, m_Cells.end(), Vector2Int{firstX, it->y + 1}, RowMajorLess);
            continue;
        }
        const double cx = p.x + p.scaleX * (it->x + static_cast<double>(offset.x));
        const double cy = p.y + p.scaleY * (it->y + static_cast<double>(offset.y));
        const Aabb2D box{cx - halfX, cy - halfY, cx + halfX, cy + halfY};
        if (box.Touches(t_Region)) t_Out.push_back({box, CellOrder(*it)});
        ++it;
    }
}

}  // namespace eng
