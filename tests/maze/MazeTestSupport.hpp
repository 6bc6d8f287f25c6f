#pragma once
// Shared pieces of the maze tests: a scene with a maze generator and a level, mazes drawn as
// text (the legend is in support/TextMaze.hpp), and the checks every finished maze must pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TextMaze.hpp"
#include "core/LevelData.hpp"
#include "engine/base/Random.hpp"
#include "engine/render/Tilemap.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "maze/MazeGenerator.hpp"

namespace qm::test {

inline bool IsFloor(TileType t_Type) {
    return t_Type == TileType::PATH || t_Type == TileType::DECORATION || t_Type == TileType::ITEM ||
           t_Type == TileType::CHARACTER;
}

class MazeScene {
public:
    explicit MazeScene(float t_WallRatio = LevelData::kDefaultWallRatio) {
        level = LevelData::Defaults(EnvironmentType::FOREST);
        level.m_WallRatio = t_WallRatio;
        maze = &world.CreateObject("Maze Generator").AddComponent<MazeGenerator>();
    }

    // Replaces the grid with a drawn one (static and dynamic name the same grid).
    void Draw(const std::vector<std::string>& t_Rows) {
        auto grid = DrawGrid(t_Rows);
        maze->m_StaticMaze = grid;
        maze->m_DynamicMaze = grid;
        maze->m_MazeColumnLength = grid->Columns();
        maze->m_MazeRowHeight = grid->Rows();
        maze->m_LevelData = &level;
    }

    // The grid as text, top row first (the dynamic maze once generation has made it).
    std::vector<std::string> Text() const {
        return GridText(maze->m_DynamicMaze ? *maze->m_DynamicMaze : *maze->m_StaticMaze);
    }

    // The level's two painted tile maps, handed to the maze.
    void AddTileMaps() {
        colliders = &world.CreateObject("Level Colliders").AddComponent<eng::Tilemap>();
        decorations = &world.CreateObject("Level Decorations").AddComponent<eng::Tilemap>();
        maze->m_LevelColliders = colliders;
        maze->m_LevelDecorations = decorations;
    }

    MazeTile& Tile(int t_X, int t_Y) const { return (*maze->m_StaticMaze)(t_X, t_Y); }
    TileType At(Vector2Int t_Tile) const { return TileAt(*maze, t_Tile); }

    void Generate(int t_Columns, int t_Rows, std::uint64_t t_Seed) {
        eng::Random::Seed(t_Seed);
        maze->RequestGenerateMaze(t_Columns, t_Rows, &level);
    }

    // The carve alone, on a fresh grid (steps 2 to 4 of generation).
    void Carve(int t_Columns, int t_Rows, std::uint64_t t_Seed) {
        eng::Random::Seed(t_Seed);
        maze->m_MazeColumnLength = t_Columns;
        maze->m_MazeRowHeight = t_Rows;
        maze->m_LevelData = &level;
        maze->m_CriticalPathTiles.clear();
        maze->m_DeadEndTiles.clear();
        maze->InitializeMaze();
        maze->InitializeAdjacentTiles();
        maze->TraverseMaze();
    }

    eng::World world;
    LevelData level;
    MazeGenerator* maze = nullptr;
    eng::Tilemap* colliders = nullptr;
    eng::Tilemap* decorations = nullptr;
};

// The layout rules of every finished maze: no undecided tile, the ring intact, and no two floor
// tiles that meet only at a corner.
inline void ExpectSoundLayout(const MazeGrid& t_Grid, const std::string& t_Context) {
    const int columns = t_Grid.Columns();
    const int rows = t_Grid.Rows();
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const TileType value = t_Grid(x, y).Value;
            ASSERT_NE(value, TileType::UNKNOWN) << t_Context << " at " << Vector2Int{x, y};
            const bool border = x == 0 || y == 0 || x == columns - 1 || y == rows - 1;
            ASSERT_EQ(border, value == TileType::WALL_OUTER) << t_Context << " at " << Vector2Int{x, y};
            if (x + 1 >= columns || y + 1 >= rows) continue;
            // Each 2 x 2 block: the two diagonals may be floor only if a side tile joins them.
            const bool a = IsFloor(t_Grid(x, y).Value), b = IsFloor(t_Grid(x + 1, y).Value);
            const bool c = IsFloor(t_Grid(x, y + 1).Value), d = IsFloor(t_Grid(x + 1, y + 1).Value);
            ASSERT_FALSE(a && d && !b && !c) << t_Context << " diagonal contact at " << Vector2Int{x, y};
            ASSERT_FALSE(b && c && !a && !d) << t_Context << " diagonal contact at " << Vector2Int{x + 1, y};
        }
    }
}

}  // namespace qm::test
