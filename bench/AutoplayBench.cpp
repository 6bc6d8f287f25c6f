// Whole runs played by the built-in player, headless, through the program's own launcher: the
// cost of a run as a player of the soak or a bug report sees it. One iteration each (a run takes
// seconds); the repetitions give the median.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameLauncher.hpp"
#include "engine/base/Log.hpp"
#include "scenes/MainScene.hpp"

namespace {

void PlayRun(benchmark::State& t_State, const std::vector<std::string>& t_Extra) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quellmoor-bench-autoplay";
    qm::LaunchHooks hooks;
    hooks.registerScenes = qm::RegisterMainScene;
    hooks.firstScene = qm::kMainScenePC;
    for (auto _ : t_State) {
        std::filesystem::remove_all(folder);
        std::vector<std::string> args{"--headless", "--autoplay", "--seed",       "2",
                                      "--quiet",    "--data-dir", folder.string()};
        args.insert(args.end(), t_Extra.begin(), t_Extra.end());
        const std::vector<std::string_view> views(args.begin(), args.end());
        std::ostringstream out, err;
        benchmark::DoNotOptimize(qm::RunGame(views, hooks, out, err));
    }
    std::filesystem::remove_all(folder);
}

// Seed 2 wins all 28 days.
void BM_AutoplayWholeRun(benchmark::State& t_State) { PlayRun(t_State, {}); }
void BM_AutoplayLastDay(benchmark::State& t_State) { PlayRun(t_State, {"--start-day", "28"}); }

}  // namespace

BENCHMARK(BM_AutoplayWholeRun)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond)->ReportAggregatesOnly(true);
BENCHMARK(BM_AutoplayLastDay)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
