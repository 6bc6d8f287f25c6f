/*
 * Keeps sprites in a hash map by cell and draws those whose pixels may touch the view. The bounds
 * and the row-major array are caches: edits widen them or mark them stale, and the next call that
 * needs them rebuilds them. Draw turns the clip rectangle into a range of cells and walks it by
 * one of three routes, all giving the same order, top row first and left to right. Hooks run after
 * the map's own state has changed, so a listener that reads the map sees the new state.
 */
#include "engine/render/Tilemap.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/render/SpriteRaster.hpp"
#include "engine/scene/Transform.hpp"

namespace eng {

namespace {
// How far (world units) a sprite reaches from its pivot in any direction.
float ReachOf(const Sprite& t_Sprite) {
    const float ppu = t_Sprite.pixelsPerUnit > 0.0f ? t_Sprite.pixelsPerUnit : ViewTransform::kDefaultPixelsPerUnit;
    // The farther edge counts on each axis, and fabs keeps that right for a pivot outside the
    // sprite. A sprite 16 wide and 32 high with pivot (8, 0) at 16 pixels per unit gives px 8, py
    // 32 and a reach of 2 units.
    const float px = std::max(std::fabs(t_Sprite.pivot.x), std::fabs(t_Sprite.width - t_Sprite.pivot.x));
    const float py = std::max(std::fabs(t_Sprite.pivot.y), std::fabs(t_Sprite.height - t_Sprite.pivot.y));
    const float reach = std::max(px, py) / ppu;
    // An infinite reach would stick in m_Reach, which does not shrink until the map is cleared,
    // and would end the culling.
    return std::isfinite(reach) ? std::min(reach, 1.0e6f) : 0.0f;
}

// A cull edge in cells, kept well inside int range whatever the view.
int ToCell(float t_Value) {
    // NaN is the one value unequal to itself; clamp would let it through, and casting it to int is
    // undefined.
    if (!(t_Value == t_Value)) return 0;
    return static_cast<int>(std::clamp(t_Value, -1.0e9f, 1.0e9f));
}

bool RowMajor(Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

// A map whose bounds hold more than this many cells per filled cell is sparse.
constexpr double kDenseFactor = 4.0;
}  // namespace

void Tilemap::SetTile(Vector2Int t_Cell, const Sprite* t_Sprite) {
    auto it = m_Cells.find(t_Cell);
    if (!t_Sprite) {
        if (it == m_Cells.end()) return;
        m_Cells.erase(it);
        // The removed cell may have been on an edge, and only a look at all the others can tell
        // the new bounds.
        m_BoundsDirty = true;
        m_GridDirty = true;
        if (onCellChanged) onCellChanged(t_Cell, false);
        return;
    }
    if (it != m_Cells.end()) {
        // Setting the same sprite again is no change: the hook stays silent and the grid stays
        // valid.
        if (it->second == t_Sprite) return;
        it->second = t_Sprite;
    } else {
        m_Cells.emplace(t_Cell, t_Sprite);
        // A new cell can only widen the bounds. When they are stale, the coming rebuild counts
        // this cell anyway.
        if (!m_BoundsDirty) GrowBounds(t_Cell);
    }
    m_GridDirty = true;
    // Replacing a tall tile by a small one leaves the old reach, which costs some extra visited
    // cells but loses no pixels.
    m_Reach = std::max(m_Reach, ReachOf(*t_Sprite));
    if (onCellChanged) onCellChanged(t_Cell, true);
}

const Sprite* Tilemap::GetTile(Vector2Int t_Cell) const {
    const auto it = m_Cells.find(t_Cell);
    return it == m_Cells.end() ? nullptr : it->second;
}

void Tilemap::ClearAllTiles() {
    if (m_Cells.empty()) return;
    // Taken before the map is emptied, and only when the cells will be reported one by one.
    // Without onCellChanged the list stays empty, so the loop at the end does not call an unset
    // function.
    const std::vector<Vector2Int> cleared = onCleared || !onCellChanged ? std::vector<Vector2Int>{} : Cells();
    m_Cells.clear();
    m_Bounds = {};
    m_BoundsDirty = false;
    m_GridDirty = true;
    m_Reach = 0.0f;
    if (onCleared) {
        onCleared();
        return;
    }
    for (const Vector2Int cell : cleared) onCellChanged(cell, false);
}

void Tilemap::GrowBounds(Vector2Int t_Cell) const {
    // The first cell sets both corners, because the corners of empty bounds stand for no real
    // cell.
    if (m_Bounds.empty) {
        m_Bounds = {t_Cell, t_Cell, false};
        return;
    }
    m_Bounds.min = {std::min(m_Bounds.min.x, t_Cell.x), std::min(m_Bounds.min.y, t_Cell.y)};
    m_Bounds.max = {std::max(m_Bounds.max.x, t_Cell.x), std::max(m_Bounds.max.y, t_Cell.y)};
}

CellBounds Tilemap::Bounds() const {
    if (m_BoundsDirty) {
        m_Bounds = {};
        for (const auto& [cell, sprite] : m_Cells) GrowBounds(cell);
        m_BoundsDirty = false;
    }
    return m_Bounds;
}

const std::vector<const Sprite*>& Tilemap::Grid() const {
    if (!m_GridDirty) return m_Grid;
    // Lowered before the early returns, so that an empty or sparse result is remembered too.
    m_GridDirty = false;
    m_Grid.clear();
    m_GridBounds = Bounds();
    if (m_GridBounds.empty) return m_Grid;
    // In double, because corners far apart would overflow int. Bounds of 10 x 10 hold 100 cells:
    // with 30 filled the limit is 120 and a grid is built, with 24 it is 96 and none is.
    const double width = static_cast<double>(m_GridBounds.max.x) - m_GridBounds.min.x + 1;
    const double height = static_cast<double>(m_GridBounds.max.y) - m_GridBounds.min.y + 1;
    // A sparse map keeps no grid: its bounds could span more cells than memory holds.
    if (width * height > kDenseFactor * static_cast<double>(m_Cells.size())) return m_Grid;
    const std::size_t stride = static_cast<std::size_t>(width);
    m_Grid.assign(stride * static_cast<std::size_t>(height), nullptr);
    // With bounds starting at (-2, -1) and a width of 5, cell (0, 1) lands at (1 + 1) * 5 + (0 +
    // 2) = 12.
    for (const auto& [cell, sprite] : m_Cells)
        m_Grid[static_cast<std::size_t>(cell.y - m_GridBounds.min.y) * stride +
               static_cast<std::size_t>(cell.x - m_GridBounds.min.x)] = sprite;
    return m_Grid;
}

std::vector<Vector2Int> Tilemap::Cells() const {
    std::vector<Vector2Int> out;
    out.reserve(m_Cells.size());
    for (const auto& [cell, sprite] : m_Cells) out.push_back(cell);
    std::sort(out.begin(), out.end(), RowMajor);
    return out;
}

Vector3 Tilemap::CellToWorld(Vector2Int t_Cell) const {
    // Only the position counts: the object's own rotation and scale neither turn nor stretch the
    // grid, here or in Draw.
    const Vector3 origin = GetTransform().Position();
    return {origin.x + static_cast<float>(t_Cell.x), origin.y + static_cast<float>(t_Cell.y), origin.z};
}

Vector2Int Tilemap::WorldToCell(Vector3 t_World) const {
    const Vector3 origin = GetTransform().Position();
    return Mathf::RoundToTile(Vector2{t_World.x - origin.x, t_World.y - origin.y});
}

void Tilemap::Draw(const DrawContext& t_Context) const {
    if (m_Cells.empty() || m_Color.a < 128) return;
    PixelRect clip = t_Context.ClipRect();
    // Inside a mask only the cells under the masks' rectangle can show.
    if (GetMaskInteraction() == MaskInteraction::VisibleInsideMask && !t_Context.ignoreMasks && t_Context.maskBounds)
        clip = clip.Intersect(*t_Context.maskBounds);
    if (clip.empty()) return;
    const CellBounds b = Bounds();

    // The world rectangle the clip shows, widened by the farthest reach of any tile.
    const int w = t_Context.target.Width();
    const int h = t_Context.target.Height();
    const Vector2 topLeft = t_Context.view.PixelToWorld({static_cast<float>(clip.x), static_cast<float>(clip.y)}, w, h);
    const Vector2 bottomRight = t_Context.view.PixelToWorld(
        {static_cast<float>(clip.x + clip.width), static_cast<float>(clip.y + clip.height)}, w, h);
    const Vector3 origin = GetTransform().Position();
    // The range is cut to the bounds as well as the view. With the origin at 0 and a reach of 0.5,
    // a view from x 3.2 to 10.2 gives floor(2.7) = 2 and ceil(10.7) = 11.
    const int x0 = std::max(b.min.x, ToCell(std::floor(topLeft.x - origin.x - m_Reach)));
    const int x1 = std::min(b.max.x, ToCell(std::ceil(bottomRight.x - origin.x + m_Reach)));
    // World y rises upwards while pixel rows run down, so the lowest row comes from the bottom
    // corner.
    const int y0 = std::max(b.min.y, ToCell(std::floor(bottomRight.y - origin.y - m_Reach)));
    const int y1 = std::min(b.max.y, ToCell(std::ceil(topLeft.y - origin.y + m_Reach)));
    if (x1 < x0 || y1 < y0) return;

    const std::uint8_t tint = TintLuminance(m_Color);
    const MaskInteraction interaction = GetMaskInteraction();
    const auto drawCell = [&](Vector2Int t_Cell, const Sprite& t_Sprite) {
        // The same point as CellToWorld gives, but with the origin read once instead of through
        // the parents for each tile.
        const Vector3 at{origin.x + static_cast<float>(t_Cell.x), origin.y + static_cast<float>(t_Cell.y), origin.z};
        BlitSprite(t_Context, t_Sprite, PlaceSprite(t_Context, t_Sprite, at, {1, 1}, 0.0f, false, false), tint,
                   interaction);
    };

    // A sparse map seen from far out: walking the view's cells would visit mostly empty ones.
    const double area = (static_cast<double>(x1) - x0 + 1) * (static_cast<double>(y1) - y0 + 1);
    // A view range of 200 x 100 cells over a map of 1000 tiles is 20000 against 4000, so the tiles
    // are walked instead.
    if (area > 4.0 * static_cast<double>(m_Cells.size())) {
        std::vector<std::pair<Vector2Int, const Sprite*>> visible;
        for (const auto& [cell, sprite] : m_Cells)
            if (cell.x >= x0 && cell.x <= x1 && cell.y >= y0 && cell.y <= y1) visible.emplace_back(cell, sprite);
        // The hash map has no useful order, and overlapping tiles would cover each other at random
        // without this sort.
        std::sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) {
            return a.first.y != b.first.y ? a.first.y > b.first.y : a.first.x < b.first.x;
        });
        for (const auto& [cell, sprite] : visible) drawCell(cell, *sprite);
        return;
    }
    // Grid() must run before m_GridBounds is read below, since it sets both.
    const std::vector<const Sprite*>& grid = Grid();
    // No grid means a sparse map, but the range is small here, so a look-up per cell is
    // affordable.
    if (grid.empty()) {
        for (int y = y1; y >= y0; --y)
            for (int x = x0; x <= x1; ++x)
                if (const Sprite* sprite = GetTile({x, y})) drawCell({x, y}, *sprite);
        return;
    }
    // x0 .. x1 and y0 .. y1 lie inside the bounds the grid covers.
    const std::size_t stride = static_cast<std::size_t>(m_GridBounds.max.x - m_GridBounds.min.x + 1);
    for (int y = y1; y >= y0; --y) {
        const std::size_t row = static_cast<std::size_t>(y - m_GridBounds.min.y) * stride;
        for (int x = x0; x <= x1; ++x)
            if (const Sprite* sprite = grid[row + static_cast<std::size_t>(x - m_GridBounds.min.x)])
                drawCell({x, y}, *sprite);
    }
}

}  // namespace eng
