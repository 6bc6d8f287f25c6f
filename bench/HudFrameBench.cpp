// One whole frame of the game on day 28 with ten enemies in the maze, weather, two effects playing
// and the HUD drawn and updating (hearts, pulse, the weapon panel, shells in the air and a cut-in
// playing), beside the same frame with the HUD switched off and the effects left out: what the
// HUD and the effects cost a frame. The aim is well under
// half a millisecond for the whole frame. Run with --benchmark_repetitions to read the median.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include <string>
#include <unistd.h>

#include "app/ContentLoader.hpp"
#include "core/GameTypes.hpp"
#include "enemies/EnemyMaster.hpp"
#include "engine/app/Application.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/DataPaths.hpp"
#include "engine/store/Storage.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"
#include "run/RunOptions.hpp"
#include "scenes/MainScene.hpp"
#include "ui/CutscenePlayer.hpp"
#include "ui/UIMaster.hpp"

namespace {

constexpr int kEnemies = 10;

// The game scene on day 28 with its level started and ten enemies standing in the maze.
struct Day28 {
    eng::Application app;
    std::filesystem::path folder;

    explicit Day28(bool t_WithEffects) {
        eng::Log::SetMinimumLevel(eng::LogLevel::Error);
        folder = std::filesystem::temp_directory_path() / ("quellmoor-hudbench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        app.AttachPlatform(std::make_unique<eng::HeadlessPlatform>());
        eng::World& world = app.world();
        eng::Random::Seed(7);
        world.service<eng::Storage>().Open(eng::DataPaths::Resolve(folder.string()));
        qm::LoadContent(world);
        world.service<qm::RunOptions>().m_StartDay = 28;
        world.service<qm::RunOptions>().m_Effects = t_WithEffects;
        qm::RegisterMainScene(world);
        world.LoadSceneNow(qm::kMainScenePC);
        // Past the level start and the banner.
        for (int i = 0; i < 600; ++i) app.Step();
        qm::EnemyMaster* enemies = qm::EnemyMaster::m_Instance;
        qm::MazeGenerator* maze = qm::MazeGenerator::m_Instance;
        if (enemies && maze && maze->m_DynamicMaze) {
            int placed = static_cast<int>(qm::GameMaster::m_Instance->m_LevelCharacters.size());
            for (const qm::MazeTile& tile : maze->m_DynamicMaze->tiles()) {
                if (placed >= kEnemies) break;
                if (tile.Value != qm::TileType::PATH || (tile.Index.x + tile.Index.y) % 3 != 0) continue;
                enemies->RequestRandomSpawn(qm::Vector2(tile.Index));
                ++placed;
            }
        }
        for (int i = 0; i < 10; ++i) app.Step();
    }
    ~Day28() {
        app.Finish();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        eng::Log::SetMinimumLevel(eng::LogLevel::Info);
    }
    qm::UIMaster& hud() { return *qm::UIMaster::m_Instance; }
};

void BM_Day28FrameWithHud(benchmark::State& t_State) {
    Day28 day(true);
    qm::UIMaster& hud = day.hud();
    int frame = 0;
    for (auto _ : t_State) {
        // Keep the HUD busy as in play: a shot, a hit and a cut-in now and then.
        if (++frame % 30 == 0) {
            hud.SetAmmoGUI(frame % 60 == 0 ? 4 : 3);
            hud.SetHealth(frame % 90 == 0 ? 5 : 4, 6);
            if (hud.m_CutscenePlayer)
                hud.m_CutscenePlayer->RequestPlayCutscene(qm::AnimatedPlayerAction::FIRE, qm::PlayerClass::SURVIVOR);
            // Two effects at the player, as a hit in play gives.
            const qm::GameMaster& master = *qm::GameMaster::m_Instance;
            const qm::Vector2 at(master.m_PlayerPosition);
            master.m_Doors.m_ParticleEffects->RequestBloodEffect(at, qm::Vector2{1.0f, 0.0f});
            master.m_Doors.m_ParticleEffects->RequestGoreEffect(at);
        }
        day.app.Step();
    }
    t_State.counters["characters"] = static_cast<double>(qm::GameMaster::m_Instance->m_LevelCharacters.size());
}
BENCHMARK(BM_Day28FrameWithHud)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Day28FrameWithoutHud(benchmark::State& t_State) {
    Day28 day(false);
    day.app.world().Find("HUD Status Canvas")->SetActive(false);
    for (auto _ : t_State) day.app.Step();
    t_State.counters["characters"] = static_cast<double>(qm::GameMaster::m_Instance->m_LevelCharacters.size());
}
BENCHMARK(BM_Day28FrameWithoutHud)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
