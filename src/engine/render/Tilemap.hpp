#pragma once
// A grid of tiles drawn as one drawable: each cell (negative cells too) holds a sprite pointer,
// and cell (x, y) is drawn with its sprite's pivot on the world point (object position + (x, y)),
// which centres a 16 x 16 tile with the default pivot on its cell. Only cells in the view are
// visited. Rows are drawn from the top down so a tall tile overlaps the row above it, as a wall
// seen from the front should.
//
// The tile map knows nothing of physics. A scene that wants the cells to collide wires the two
// hooks to a tile collider: onCellChanged(cell, filled) on every change of a cell's sprite, and
// onCleared after ClearAllTiles (without an onCleared hook, each cleared cell is reported to
// onCellChanged instead, so a listener of one hook alone never misses a cell).

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/base/Vector.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/Sprite.hpp"

namespace eng {

// Cells from min to max, both included; empty when no cell is filled.
struct CellBounds {
    Vector2Int min;
    Vector2Int max;
    bool empty = true;
    constexpr bool operator==(const CellBounds&) const = default;
};

class Tilemap : public Drawable {
public:
    Tilemap() = default;

    // A null sprite clears the cell.
    void SetTile(Vector2Int t_Cell, const Sprite* t_Sprite);
    const Sprite* GetTile(Vector2Int t_Cell) const;
    bool HasTile(Vector2Int t_Cell) const { return GetTile(t_Cell) != nullptr; }
    void ClearAllTiles();
    std::size_t TileCount() const { return m_Cells.size(); }
    CellBounds Bounds() const;
    // The filled cells, bottom row first and left to right (a stable order for saving or tests).
    std::vector<Vector2Int> Cells() const;

    // The world point a cell is drawn at, and the cell a world point falls in (halves to even).
    Vector3 CellToWorld(Vector2Int t_Cell) const;
    Vector2Int WorldToCell(Vector3 t_World) const;

    Color GetColor() const { return m_Color; }
    void SetColor(Color t_Color) { m_Color = t_Color; }

    std::function<void(Vector2Int t_Cell, bool t_Filled)> onCellChanged;
    std::function<void()> onCleared;

    void Draw(const DrawContext& t_Context) const override;

private:
    void GrowBounds(Vector2Int t_Cell) const;
    // The cells over the bounds as one row-major array, built again after any change, for the
    // draw's walk over the view: a hash look-up per visible cell cost more than the blit's setup.
    // Empty for a sparse map, which the draw walks by its cells instead.
    const std::vector<const Sprite*>& Grid() const;

    std::unordered_map<Vector2Int, const Sprite*> m_Cells;
    Color m_Color = Color::White();
    // Farthest any tile's pixels reach from its cell's point, in world units: widens the cull so
    // a tall or offset tile just outside the view still draws its part inside.
    float m_Reach = 0.0f;
    mutable CellBounds m_Bounds;
    mutable bool m_BoundsDirty = false;
    mutable std::vector<const Sprite*> m_Grid;
    mutable CellBounds m_GridBounds;
    mutable bool m_GridDirty = true;
};

}  // namespace eng
