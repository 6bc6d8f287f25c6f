// The run's own costs on day 28, the busiest day: a level start (generation, population and the
// save point written to disk), the save point alone, the two halves of a resume (reading and
// parsing the stored run files, then restoring the maze, items, enemies and player from them),
// and the busiest frame beside an empty frame of the same loop. Aims: a level start under 1 ms,
// a resume under 5 ms, the busiest frame under 0.5 ms. Read the medians (five repetitions).

#include <benchmark/benchmark.h>

#include <chrono>

#include "Day28.hpp"
#include "characters/Character.hpp"
#include "items/ItemMaster.hpp"
#include "run/RunSaveUpgrade.hpp"

namespace {

using qmbench::Day28;

qm::GameMaster& Master() { return *qm::GameMaster::m_Instance; }

void BM_Day28LevelStart(benchmark::State& t_State) {
    Day28 day(true);
    for (auto _ : t_State) Master().StartLevel();
    t_State.counters["characters"] = static_cast<double>(Master().m_LevelCharacters.size());
}
BENCHMARK(BM_Day28LevelStart)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The part of a level start that goes to disk: seven files replaced together, crash-safely.
void BM_Day28SavePoint(benchmark::State& t_State) {
    Day28 day(true);
    for (auto _ : t_State) Master().SaveState();
}
BENCHMARK(BM_Day28SavePoint)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A new process finds the stored run: every run file read from disk and parsed.
void BM_Day28ResumeReadRunFiles(benchmark::State& t_State) {
    Day28 day(true);
    Master().SaveState();
    const auto saves = day.app.GetWorld().GetService<eng::Storage>().Paths().saves;
    for (auto _ : t_State) {
        const eng::SaveStore store(saves);
        for (const std::string& file : qm::RunSaveUpgrade::RunFiles())
            benchmark::DoNotOptimize(store.KeyExists("Save_Point", file));
    }
}
BENCHMARK(BM_Day28ResumeReadRunFiles)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Then the level comes back from them: the maze, the items, the enemies and the player.
void BM_Day28ResumeRestoreLevel(benchmark::State& t_State) {
    Day28 day(true);
    Master().SaveState();
    qm::MazeGenerator& maze = *qm::MazeGenerator::m_Instance;
    qm::ItemMaster& items = *qm::ItemMaster::m_Instance;
    qm::EnemyMaster& enemies = *qm::EnemyMaster::m_Instance;
    for (auto _ : t_State) {
        maze.LoadState();
        items.LoadState();
        enemies.LoadState();
        Master().m_Player->LoadState();
    }
}
BENCHMARK(BM_Day28ResumeRestoreLevel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The busiest frame, drawn into the framebuffer, against a frame of the same loop with nothing
// in its scene: "ratio" is what day 28 costs over the loop's own floor.
void BM_Day28FrameOverEmptyFrame(benchmark::State& t_State) {
    Day28 day(true);
    eng::Application empty;
    empty.AttachPlatform(std::make_unique<eng::HeadlessPlatform>());
    empty.GetWorld().RegisterScene("Empty", [](eng::World&) {});
    empty.GetWorld().LoadSceneNow("Empty");
    empty.Step();
    using Clock = std::chrono::steady_clock;
    double busy = 0.0, idle = 0.0;
    for (auto _ : t_State) {
        const auto start = Clock::now();
        day.app.Step();
        const auto middle = Clock::now();
        empty.Step();
        const auto end = Clock::now();
        const double frame = std::chrono::duration<double>(middle - start).count();
        busy += frame;
        idle += std::chrono::duration<double>(end - middle).count();
        t_State.SetIterationTime(frame);
    }
    const auto n = static_cast<double>(t_State.iterations());
    t_State.counters["empty_us"] = n > 0 ? idle / n * 1e6 : 0.0;
    t_State.counters["ratio"] = idle > 0 ? busy / idle : 0.0;
    empty.Finish();
}
BENCHMARK(BM_Day28FrameOverEmptyFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
