// One whole enemy round on the largest maze a run asks for (17 x 17) with ten enemies: the
// player ends its turn and every enemy's brain decides inside that call (path neighbours, the
// sight lines through the physics world, chase, hunt and the depth-first search) and acts. The
// slides of the steps are run between rounds, outside the timing. A round must stay far below
// a frame; the aim is under 50 microseconds.

#include <benchmark/benchmark.h>

#include "characters/Character.hpp"
#include "core/LevelData.hpp"
#include "core/PhysicsLayers.hpp"
#include "doors/IGameMaster.hpp"
#include "enemies/EnemyData.hpp"
#include "enemies/EnemyMaster.hpp"
#include "enemies/EnemyTemplates.hpp"
#include "engine/base/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/TilemapCollider2D.hpp"
#include "engine/render/Tilemap.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "maze/MazeGenerator.hpp"
#include "movement/GridMover.hpp"
#include "run/GameMaster.hpp"

namespace {

using namespace qm;

// A player that never dies, so every round runs in full.
class BenchPlayer : public Character {
public:
    void TakeDamage(int, DamageType) override {}
    void Push(Vector2Int) override {}
};

void BM_EnemyRoundTenEnemies17x17(benchmark::State& t_State) {
    eng::Random::Seed(2024);
    eng::World world;
    EnemyDataLibrary& data = world.GetService<EnemyDataLibrary>();
    data.LoadFolder(QM_SOURCE_ASSETS "/enemies");
    RegisterEnemyTemplates(world);

    LevelData level = LevelData::Defaults(EnvironmentType::GRAVEYARD);
    level.m_EnemyBugPrefab = "Enemy Bug";
    level.m_EnemyZombiePrefab = "Enemy Zombie";
    level.m_EnemySpecial = "Enemy Skelly";

    GameMaster& master = world.CreateObject("Game Master").AddComponent<GameMaster>();
    MazeGenerator& maze = world.CreateObject("Maze Generator").AddComponent<MazeGenerator>();
    eng::GameObject& walls = world.CreateObject("Level Colliders");
    walls.SetLayer(Layers::Level);
    eng::Tilemap& map = walls.AddComponent<eng::Tilemap>();
    eng::TilemapCollider2D& cells = walls.AddComponent<eng::TilemapCollider2D>();
    cells.tag = "Level";
    map.onCellChanged = [&cells](Vector2Int t_Cell, bool t_Filled) { cells.SetCell(t_Cell, t_Filled); };
    maze.m_LevelColliders = &map;
    maze.m_EnemyCount = 0;
    maze.m_ItemBoxPerWeek = 0;
    maze.RequestGenerateMaze(17, 17, &level);

    BenchPlayer* player = nullptr;
    {
        eng::World::ConstructionScope scope(world);
        eng::GameObject& body = world.CreateObject("Survivor");
        body.SetLayer(Layers::Player);
        body.AddComponent<eng::Collider2D>().tag = "Player";
        body.AddComponent<eng::Rigidbody2D>();
        GridMover& mover = body.AddComponent<GridMover>();
        player = &body.AddComponent<BenchPlayer>();
        player->m_BodyMover = &mover;
        player->m_ActionPoints = 1;
    }
    const Vector2Int start = maze.m_Placements.player;
    player->MoveDirect(start);
    master.m_Player = player;
    master.m_PlayerPosition = start;

    GameDoors doors;
    doors.m_GameMaster = master;
    // The player hands its turn over through its doors, as a spawned player does.
    player->SetDoors(doors);
    EnemyMaster& enemies = AddEnemies(world, doors);
    enemies.SetEnemies(&level);
    int placed = 0;
    for (const MazeTile& tile : maze.m_DynamicMaze->Tiles()) {
        if (placed == 10) break;
        if (tile.Value != TileType::PATH || (Vector2(tile.Index) - Vector2(start)).Magnitude() <= 3.0f) continue;
        if ((tile.Index.x + tile.Index.y) % 3 != 0) continue;
        enemies.RequestRandomSpawn(Vector2(tile.Index));
        ++placed;
    }
    master.StartRound();

    for (auto _ : t_State) {
        player->UseAllActionPoints();
        t_State.PauseTiming();
        for (int i = 0; i < 20; ++i) world.Frame(1.0f / 60.0f);
        t_State.ResumeTiming();
    }
    t_State.counters["enemies"] = static_cast<double>(master.m_LevelCharacters.size());
}

}  // namespace

// Each timed round is followed by untimed frames that let the turn pauses run out, so a shorter
// measuring time keeps the whole benchmark to seconds.
BENCHMARK(BM_EnemyRoundTenEnemies17x17)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->MinTime(0.1)
    ->ReportAggregatesOnly(true);
