// What a player waits from a menu to the first round: starting a run from the character select,
// Continue on the title, and Continue on the prompt after a death. Each reports the game time of
// the wait (counter "game_seconds": the title's start sequence and the run controller's level
// sequences, nothing else) beside the CPU the frames of that wait cost (the benchmark's time).
// Aims: the game seconds are those of the timed sequences alone (5 + 5, 5 + 6 and 7), and the
// CPU of a whole wait stays under 0.2 s.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "app/ContentLoader.hpp"
#include "characters/PlayerCharacter.hpp"
#include "characters/PlayerData.hpp"
#include "core/SceneNames.hpp"
#include "engine/base/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "run/GameMaster.hpp"
#include "scenes/IntroScene.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/ResultScenes.hpp"
#include "scenes/TitleScene.hpp"
#include "ui/GUIContinuePrompt.hpp"
#include "ui/UIMaster.hpp"
#include "ui/title/GUICharacterSelect.hpp"
#include "ui/title/GUITitleScreen.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLongestWait = 60 * 60;

// A game on a fresh folder, its title open with the tutorial and the intro seen.
struct Game {
    std::filesystem::path folder;
    eng::World world;

    Game() {
        folder = std::filesystem::temp_directory_path() / ("quellmoor-bench-" + std::to_string(std::random_device{}()));
        eng::Random::Seed(3);
        world.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
        qm::LoadContent(world);
        qm::RegisterMainScene(world);
        qm::RegisterIntroScene(world);
        qm::RegisterResultScenes(world);
        qm::RegisterTitleScene(world, {});
        world.GetService<eng::Storage>().Save().Write("Shown_Tutorial", true, "Save");
        world.GetService<eng::Storage>().Save().Write("Shown_Intro", true, "Save");
    }
    ~Game() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void Frames(int t_Count) {
        for (int i = 0; i < t_Count; ++i) {
            world.Frame(kFrame);
            world.GetService<eng::Input>().ClearEdges();
        }
    }
    // Frames until t_Done, at most kLongestWait.
    int FramesUntil(const std::function<bool()>& t_Done) {
        int frames = 0;
        while (frames < kLongestWait && !t_Done()) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    static bool Playing() {
        const qm::GameMaster* master = qm::GameMaster::m_Instance;
        return master && !master->IsLoading() && master->IsRoundInProgress();
    }
    qm::GUITitleScreen& OpenTitleMenu() {
        world.LoadSceneNow(qm::kTitleScreenScene);
        Frames(10);
        qm::GUITitleScreen& title = *world.FindObjectOfType<qm::GUITitleScreen>(true);
        title.ShowMainMenu();
        return title;
    }
    void PlayARun() {
        qm::GUITitleScreen& title = OpenTitleMenu();
        title.NewGameButton();
        Frames(1);
        world.FindObjectOfType<qm::GUICharacterSelect>(true)->ConfirmClass();
        FramesUntil(Playing);
        Frames(60);
    }
};

void Report(benchmark::State& t_State, int t_Frames) {
    t_State.counters["game_seconds"] = static_cast<double>(t_Frames) * kFrame;
}

void BM_StartRunToFirstRound(benchmark::State& t_State) {
    for (auto _ : t_State) {
        t_State.PauseTiming();
        auto made = std::make_unique<Game>();
        Game& game = *made;
        game.OpenTitleMenu().NewGameButton();
        game.Frames(1);
        qm::GUICharacterSelect& select = *game.world.FindObjectOfType<qm::GUICharacterSelect>(true);
        t_State.ResumeTiming();
        select.ConfirmClass();
        Report(t_State, game.FramesUntil(Game::Playing));
        t_State.PauseTiming();
        made.reset();
        t_State.ResumeTiming();
    }
}
BENCHMARK(BM_StartRunToFirstRound)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TitleContinueToFirstRound(benchmark::State& t_State) {
    for (auto _ : t_State) {
        t_State.PauseTiming();
        auto made = std::make_unique<Game>();
        Game& game = *made;
        game.PlayARun();
        qm::GUITitleScreen& title = game.OpenTitleMenu();
        t_State.ResumeTiming();
        title.RequestContinueGame();
        Report(t_State, game.FramesUntil(Game::Playing));
        t_State.PauseTiming();
        made.reset();
        t_State.ResumeTiming();
    }
}
BENCHMARK(BM_TitleContinueToFirstRound)->Unit(benchmark::kMillisecond)->Iterations(3);

// The run saved at the first death, continued from the title: to the prompt, then its Continue.
void BM_ContinueAfterADeathToFirstRound(benchmark::State& t_State) {
    for (auto _ : t_State) {
        t_State.PauseTiming();
        auto made = std::make_unique<Game>();
        Game& game = *made;
        game.PlayARun();
        auto* player = dynamic_cast<qm::PlayerCharacter*>(qm::GameMaster::m_Instance->m_Player);
        while (player->GetPlayerData()->HasMedkit()) player->GetPlayerData()->UseMedkit();
        player->RequestSuicide();
        game.Frames(60);
        qm::GUITitleScreen& title = game.OpenTitleMenu();
        t_State.ResumeTiming();
        title.RequestContinueGame();
        const int toPrompt = game.FramesUntil([] {
            const qm::UIMaster* hud = qm::UIMaster::m_Instance;
            return hud && hud->m_ContinuePrompt && hud->m_ContinuePrompt->Visible();
        });
        qm::UIMaster::m_Instance->m_ContinuePrompt->RequestContinue();
        const int toPlay = game.FramesUntil(Game::Playing);
        t_State.counters["to_prompt_seconds"] = static_cast<double>(toPrompt) * kFrame;
        Report(t_State, toPlay);
        t_State.PauseTiming();
        made.reset();
        t_State.ResumeTiming();
    }
}
BENCHMARK(BM_ContinueAfterADeathToFirstRound)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
