#pragma once
// The static collision of a tile map: one box per filled cell, centred on the cell's position
// (cell (x, y) sits at the object's position + (x, y) with the default placement), so the maze's
// walls block steps, shots and sight lines. It is driven by the tile map code through SetCell
// and ClearAll and knows nothing of how the cells are drawn.
//
// It is one collider: queries and triggers see its tag and layer, and OverlapBox reports it once.
// Casts report one hit per cell they enter, so a shot that pierces meets a thick wall tile by
// tile. The inherited `size` is the box of one cell (1 x 1) and `offset` shifts the whole grid;
// the object's scale multiplies both.

#include <cstddef>
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace eng {

class TilemapCollider2D : public Collider2D {
public:
    void SetCell(Vector2Int t_Cell, bool t_Filled);
    void ClearAll();
    bool HasCell(Vector2Int t_Cell) const;
    std::size_t CellCount() const { return m_Cells.size(); }
    // The filled cells, bottom row first and left to right within a row.
    const std::vector<Vector2Int>& Cells() const { return m_Cells; }

    // The world box of one cell.
    Aabb2D CellBox(Vector2Int t_Cell) const;

    void CollectShapes(const Aabb2D& t_Region, std::vector<ColliderShape>& t_Out) const override;
    bool HasStaticCells() const override { return true; }

private:
    // Sorted by row, then column: the order of ties and a cheap search by row.
    std::vector<Vector2Int> m_Cells;
};

}  // namespace eng
