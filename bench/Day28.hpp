#pragma once
// The game scene on day 28, the busiest day a run has (a 17 x 17 maze), with its level started,
// the banner gone and ten enemies standing in the maze: the frame benchmarks and the level start
// and resume benchmarks all start from it. With t_WithEffects off, the camera alone (no weather,
// no particles), for comparison.

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "app/ContentLoader.hpp"
#include "doors/GameTypes.hpp"
#include "enemies/EnemyMaster.hpp"
#include "engine/app/Application.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/DataPaths.hpp"
#include "engine/store/Storage.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"
#include "run/RunOptions.hpp"
#include "scenes/MainScene.hpp"
#include "ui/UIMaster.hpp"

namespace qmbench {

constexpr int kEnemies = 10;

struct Day28 {
    eng::Application app;
    std::filesystem::path folder;

    explicit Day28(bool t_WithEffects, eng::ApplicationSettings t_Settings = {}) : app(std::move(t_Settings)) {
        eng::Log::SetMinimumLevel(eng::LogLevel::Error);
        folder = std::filesystem::temp_directory_path() / ("quellmoor-day28-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        app.AttachPlatform(std::make_unique<eng::HeadlessPlatform>());
        eng::World& world = app.GetWorld();
        eng::Random::Seed(7);
        world.GetService<eng::Storage>().Open(eng::DataPaths::Resolve(folder.string()));
        qm::LoadContent(world);
        world.GetService<qm::RunOptions>().m_StartDay = 28;
        world.GetService<qm::RunOptions>().m_Effects = t_WithEffects;
        qm::RegisterMainScene(world);
        world.LoadSceneNow(qm::kMainScenePC);
        // Past the level start and the banner.
        for (int i = 0; i < 600; ++i) app.Step();
        qm::EnemyMaster* enemies = qm::EnemyMaster::m_Instance;
        qm::MazeGenerator* maze = qm::MazeGenerator::m_Instance;
        if (enemies && maze && maze->m_DynamicMaze) {
            int placed = static_cast<int>(qm::GameMaster::m_Instance->m_LevelCharacters.size());
            for (const qm::MazeTile& tile : maze->m_DynamicMaze->Tiles()) {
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
    qm::UIMaster& Hud() { return *qm::UIMaster::m_Instance; }
};

}  // namespace qmbench
