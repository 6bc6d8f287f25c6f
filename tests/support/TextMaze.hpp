#pragma once
// Mazes drawn as text for the tests, top row first:
//   '#' wall (outer on the border, inner inside), 'f' fence, '.' path, 'd' decoration,
//   'i' item, 'c' a tile held by a character, '?' not yet decided.
// A drawn grid reads back as the same text, so a test can compare a whole maze at once.

#include <memory>
#include <string>
#include <vector>

#include "maze/MazeGenerator.hpp"

namespace qm::test {

inline TileType SymbolTile(char t_Symbol, bool t_Border) {
    switch (t_Symbol) {
        case '.': return TileType::PATH;
        case 'd': return TileType::DECORATION;
        case 'f': return TileType::FENCE;
        case 'i': return TileType::ITEM;
        case 'c': return TileType::CHARACTER;
        case '?': return TileType::UNKNOWN;
        default: return t_Border ? TileType::WALL_OUTER : TileType::WALL_INNER;
    }
}

inline char TileSymbol(TileType t_Type) {
    switch (t_Type) {
        case TileType::PATH: return '.';
        case TileType::DECORATION: return 'd';
        case TileType::FENCE: return 'f';
        case TileType::ITEM: return 'i';
        case TileType::CHARACTER: return 'c';
        case TileType::UNKNOWN: return '?';
        default: return '#';
    }
}

// The grid of a drawn maze, its neighbours set.
inline std::shared_ptr<MazeGrid> DrawGrid(const std::vector<std::string>& t_Rows) {
    const int rows = static_cast<int>(t_Rows.size());
    const int columns = static_cast<int>(t_Rows.front().size());
    auto grid = std::make_shared<MazeGrid>(columns, rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const char symbol = t_Rows[static_cast<std::size_t>(rows - 1 - y)][static_cast<std::size_t>(x)];
            const bool border = x == 0 || y == 0 || x == columns - 1 || y == rows - 1;
            (*grid)(x, y).Value = SymbolTile(symbol, border);
        }
    }
    grid->InitializeAdjacentTiles();
    return grid;
}

// A grid as text, top row first.
inline std::vector<std::string> GridText(const MazeGrid& t_Grid) {
    std::vector<std::string> out;
    for (int y = t_Grid.Rows() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < t_Grid.Columns(); ++x) row += TileSymbol(t_Grid(x, y).Value);
        out.push_back(row);
    }
    return out;
}

// The maze's live tile, UNKNOWN outside the grid.
inline TileType TileAt(const MazeGenerator& t_Maze, Vector2Int t_Tile) {
    const MazeTile* tile = t_Maze.GetMazeTile(t_Tile);
    return tile ? tile->Value : TileType::UNKNOWN;
}

}  // namespace qm::test
