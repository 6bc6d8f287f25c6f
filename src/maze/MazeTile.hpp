#pragma once
// One cell of the maze grid: where it is, what it holds, and who its orthogonal neighbours are.
// The carve reads the neighbour lists thousands of times per maze, so the lists hold at most
// four entries inline instead of allocating; they still behave like ordered lists.

#include <array>
#include <cstddef>

#include "doors/GameTypes.hpp"

namespace qm {

class MazeTile;

// An ordered list of at most four tiles (a tile has at most four orthogonal neighbours).
class MazeTileList {
public:
    using iterator = MazeTile* const*;

    std::size_t size() const { return m_Count; }
    int Count() const { return static_cast<int>(m_Count); }
    bool empty() const { return m_Count == 0; }
    void clear() { m_Count = 0; }
    void push_back(MazeTile* t_Tile) {
        if (m_Count < m_Tiles.size()) m_Tiles[m_Count++] = t_Tile;
    }
    MazeTile* operator[](std::size_t t_Index) const { return m_Tiles[t_Index]; }
    iterator begin() const { return m_Tiles.data(); }
    iterator end() const { return m_Tiles.data() + m_Count; }

private:
    std::array<MazeTile*, 4> m_Tiles{};
    std::size_t m_Count = 0;
};

class MazeTile {
public:
    // Its position in the grid; (-1, -1) until the grid sets it.
    Vector2Int Index{-1, -1};
    TileType Value = TileType::UNKNOWN;
    // The neighbours inside the grid, always in the order below, above, left, right.
    MazeTileList AdjacentTiles;
    // Scratch list of UpdateUnvisitedTiles.
    MazeTileList UnvisitedTiles;
    // Filled by GetAdjacentPathTiles.
    MazeTileList AdjacentPathTiles;

    // More than one neighbour is PATH (a DECORATION does not count).
    bool HasTwoTraversedNeighbors() const;
    // The neighbours the carve may still enter: UNKNOWN and touching at most one PATH.
    void UpdateUnvisitedTiles();
    // One of those at random, or null when there is none.
    MazeTile* GetRandomUnvisitedTile();
    // The walkable neighbours, in neighbour order.
    const MazeTileList& GetAdjacentPathTiles();
};

}  // namespace qm
