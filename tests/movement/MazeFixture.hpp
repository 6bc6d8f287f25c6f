#pragma once
// A small maze for movement tests, drawn as text with the top row first:
//   '#' wall (outer on the border, inner inside), '.' path, 'd' decoration, 'f' fence,
//   'i' item, 'c' a tile held by a character.
// The maze becomes the scene's maze generator, so characters and movers read and mark it.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.hpp"
#include "maze/MazeGenerator.hpp"

namespace qm::test {

inline TileType TileOf(char t_Symbol, bool t_Border) {
    switch (t_Symbol) {
        case '.': return TileType::PATH;
        case 'd': return TileType::DECORATION;
        case 'f': return TileType::FENCE;
        case 'i': return TileType::ITEM;
        case 'c': return TileType::CHARACTER;
        default: return t_Border ? TileType::WALL_OUTER : TileType::WALL_INNER;
    }
}

inline MazeGenerator& MakeMaze(eng::World& t_World, const std::vector<std::string>& t_Rows) {
    MazeGenerator& maze = t_World.CreateObject("Maze Generator").AddComponent<MazeGenerator>();
    const int rows = static_cast<int>(t_Rows.size());
    const int columns = static_cast<int>(t_Rows.front().size());
    auto grid = std::make_shared<MazeGrid>(columns, rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const char symbol = t_Rows[static_cast<std::size_t>(rows - 1 - y)][static_cast<std::size_t>(x)];
            const bool border = x == 0 || y == 0 || x == columns - 1 || y == rows - 1;
            MazeTile& tile = (*grid)(x, y);
            tile.Index = {x, y};
            tile.Value = TileOf(symbol, border);
        }
    }
    grid->InitializeAdjacentTiles();
    maze.m_StaticMaze = grid;
    maze.m_DynamicMaze = grid;
    return maze;
}

inline TileType TileAt(const MazeGenerator& t_Maze, Vector2Int t_Tile) {
    const MazeTile* tile = t_Maze.GetMazeTile(t_Tile);
    return tile ? tile->Value : TileType::UNKNOWN;
}

}  // namespace qm::test
