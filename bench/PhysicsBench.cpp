// The physics queries at the size of the game's largest day: a 17 x 17 maze of wall cells and
// 20 moving boxes (the player and enemies), plus a handful of trigger pick-ups.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/TilemapCollider2D.hpp"
#include "engine/scene/World.hpp"

namespace {

// Times the physics queries on one reproducible maze. A BenchMaze fills a world with wall cells,
// solid boxes and triggers, and keeps the free tiles and the solid boxes for the benchmarks to
// choose from. Each benchmark builds its own maze before the timed loop, so set-up is not
// measured, and then picks its inputs with a counter taken modulo a list's size. The random
// streams have fixed seeds, so two runs do the same work as long as the order of the draws stays
// the same.
constexpr int kMazeSide = 17;
constexpr int kDynamicBoxes = 20;
constexpr int kTriggers = 10;

// A maze-like grid: the outer ring, every even/even cell, and a third of the rest as walls.
struct BenchMaze {
    eng::World world;
    // Must stay below world: members are built in the order they are declared, and this
    // initialiser already calls world.
    eng::Physics2D& physics = world.GetService<eng::Physics2D>();
    std::vector<eng::Vector2Int> freeTiles;
    std::vector<eng::GameObject*> movers;

    BenchMaze() {
        eng::RandomStream random(7);
        auto& walls = world.CreateObject("Walls").AddComponent<eng::TilemapCollider2D>();
        walls.tag = "Level";
        for (int y = 0; y < kMazeSide; ++y) {
            for (int x = 0; x < kMazeSide; ++x) {
                const bool ring = x == 0 || y == 0 || x == kMazeSide - 1 || y == kMazeSide - 1;
                // A number is drawn just for cells that are neither ring nor even/even, so
                // reordering these tests changes the maze. Of the 289 cells 64 are ring and 49 are
                // inner even/even, which leaves 176 to chance.
                const bool wall = ring || (x % 2 == 0 && y % 2 == 0) || random.Range(0, 3) == 0;
                if (wall)
                    walls.SetCell({x, y}, true);
                else
                    freeTiles.push_back({x, y});
            }
        }
        for (int i = 0; i < kDynamicBoxes + kTriggers; ++i) {
            // Tiles are drawn with replacement, so several objects can share one.
            const eng::Vector2Int tile =
                freeTiles[static_cast<std::size_t>(random.Range(0, static_cast<int>(freeTiles.size())))];
            eng::GameObject& o = world.CreateObject(i < kDynamicBoxes ? "Character" : "Item");
            o.GetTransform().SetPosition(eng::Vector3(tile));
            auto& c = o.AddComponent<eng::Collider2D>();
            // Objects 0 to 19 are solid and 20 to 29 are triggers; the name chosen above uses the
            // same boundary.
            c.isTrigger = i >= kDynamicBoxes;
            c.tag = c.isTrigger ? "Item" : "Character";
            if (!c.isTrigger) movers.push_back(&o);
        }
    }

    // Pairs of free tile centres to look between, fixed by the seed.
    std::vector<std::pair<eng::Vector2, eng::Vector2>> Lines(int t_Count) const {
        // A separate stream keeps these picks independent of how many numbers the maze took.
        eng::RandomStream random(11);
        std::vector<std::pair<eng::Vector2, eng::Vector2>> out;
        for (int i = 0; i < t_Count; ++i) {
            const auto pick = [&] {
                return eng::Vector2(
                    freeTiles[static_cast<std::size_t>(random.Range(0, static_cast<int>(freeTiles.size())))]);
            };
            out.emplace_back(pick(), pick());
        }
        return out;
    }
};

void BM_LinecastAllAcrossMaze(benchmark::State& state) {
    BenchMaze maze;
    const auto lines = maze.Lines(256);
    std::size_t i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        const auto& [from, to] = lines[i++ % lines.size()];
        const auto found = maze.physics.LinecastAll(from, to);
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    // Dividing by the iteration count gives the mean number of hits, which shows whether a change
    // in time comes from a change in results.
    state.counters["hits/query"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LinecastAllAcrossMaze);

void BM_LinecastAllCornerToCorner(benchmark::State& state) {
    // The longest line the maze allows: every cell lies in its swept box.
    BenchMaze maze;
    for (auto _ : state) {
        const auto found = maze.physics.LinecastAll({1, 1}, {kMazeSide - 2, kMazeSide - 2});
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_LinecastAllCornerToCorner);

void BM_OverlapBoxStepProbe(benchmark::State& state) {
    BenchMaze maze;
    std::size_t i = 0;
    for (auto _ : state) {
        // A free tile is never on the ring, so its x is at most 15 and the probed neighbour at x +
        // 1 is still inside the grid.
        const eng::Vector2 at(maze.freeTiles[i++ % maze.freeTiles.size()]);
        benchmark::DoNotOptimize(maze.physics.OverlapBox(at + eng::Vector2(1, 0), {0.5f, 0.5f}));
    }
}
BENCHMARK(BM_OverlapBoxStepProbe);

void BM_RaycastLockOnFourWays(benchmark::State& state) {
    BenchMaze maze;
    std::size_t i = 0;
    const eng::Vector2 directions[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (auto _ : state) {
        const eng::Vector2 at(maze.freeTiles[i++ % maze.freeTiles.size()]);
        // One iteration casts four rays, so the reported time is for all four together.
        for (const eng::Vector2 d : directions) benchmark::DoNotOptimize(maze.physics.Raycast(at, d, 4.0f).collider);
    }
}
BENCHMARK(BM_RaycastLockOnFourWays);

void BM_TriggerFixedStep(benchmark::State& state) {
    BenchMaze maze;
    std::size_t i = 0;
    for (auto _ : state) {
        // Nudge one mover a little each step so contacts come and go.
        eng::GameObject& o = *maze.movers[i % maze.movers.size()];
        // The counter advances here, after the mover was chosen with the same value.
        const eng::Vector2 at(maze.freeTiles[i++ % maze.freeTiles.size()]);
        o.GetTransform().SetPosition(eng::Vector3(at));
        maze.physics.FixedStep();
    }
}
BENCHMARK(BM_TriggerFixedStep);

}  // namespace
