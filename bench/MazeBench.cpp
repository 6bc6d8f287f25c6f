// Generating and populating the largest maze a run asks for (17 x 17, with the last day's ten
// enemies and four item boxes), as one level start does, painting included when the tile maps
// exist. A level start should spend a few tens of microseconds here.

#include <benchmark/benchmark.h>

#include "core/LevelData.hpp"
#include "engine/base/Random.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Tilemap.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "maze/MazeGenerator.hpp"

namespace {

void GenerateLargest(benchmark::State& t_State, bool t_Paint) {
    eng::World world;
    qm::LevelData level = qm::LevelData::Defaults(qm::EnvironmentType::CITY);
    qm::MazeGenerator& maze = world.CreateObject("Maze Generator").AddComponent<qm::MazeGenerator>();
    maze.m_EnemyCount = 10;
    maze.m_ItemBoxPerWeek = 4;
    if (t_Paint) {
        // Every sprite the level names, so the lookups take the path a real game takes.
        eng::SpriteLibrary& sprites = world.GetService<eng::SpriteLibrary>();
        std::vector<std::string> names{level.m_OuterWallTile, level.m_BottomWallTile, level.m_FenceTile,
                                       maze.m_RoadTile,       maze.m_TunnelTileLeft,  maze.m_TunnelTileRight};
        names.insert(names.end(), level.m_InnerWallTiles.begin(), level.m_InnerWallTiles.end());
        names.insert(names.end(), level.m_DecorationTiles.begin(), level.m_DecorationTiles.end());
        for (const std::string& name : names) {
            eng::Sprite sprite;
            sprite.name = name;
            sprites.Add(sprite);
        }
        maze.m_LevelColliders = &world.CreateObject("Level Colliders").AddComponent<eng::Tilemap>();
        maze.m_LevelDecorations = &world.CreateObject("Level Decorations").AddComponent<eng::Tilemap>();
    }
    eng::Random::Seed(2024);
    for (auto _ : t_State) {
        maze.RequestGenerateMaze(17, 17, &level);
        benchmark::DoNotOptimize(maze.m_DynamicMaze.get());
    }
}

void BM_MazeGenerateAndPopulate17x17(benchmark::State& t_State) { GenerateLargest(t_State, false); }
void BM_MazeGeneratePopulateAndPaint17x17(benchmark::State& t_State) { GenerateLargest(t_State, true); }

}  // namespace

BENCHMARK(BM_MazeGenerateAndPopulate17x17)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MazeGeneratePopulateAndPaint17x17)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
