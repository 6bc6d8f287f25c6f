#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../support/TempFolder.hpp"
#include "app/GameLauncher.hpp"
#include "core/SceneNames.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/ResultScenes.hpp"
#include "scenes/TitleScene.hpp"

using namespace qm;

namespace {

int RunScripted(const qmtest::TempFolder& t_Folder, const std::string& t_Script) {
    LaunchHooks hooks;
    hooks.registerScenes = [](eng::World& t_World) {
        RegisterMainScene(t_World);
        RegisterResultScenes(t_World);
        RegisterTitleScene(t_World);
    };
    hooks.firstScene = kTitleScreenScene;
    hooks.runScene = kMainScenePC;
    const std::string script = t_Folder.Write("events.txt", t_Script);
    const std::string data = t_Folder.File("data");
    const std::vector<std::string_view> args{"--headless", "--class", "SURVIVOR",   "--seed", "11",
                                             "--input",    script,    "--data-dir", data};
    std::ostringstream out, err;
    const int status = RunGame(args, hooks, out, err);
    eng::Log::SetMinimumLevel(eng::LogLevel::Info);
    return status;
}

}  // namespace

// A day in the window: the player looks away, the window is minimised and restored, then closed.
// Each event is logged once with the run controller's own line, and closing the window stores the
// play time of the day, the one thing kept from the day's progress.
TEST(ApplicationEvents, FocusAndPauseAreLoggedAndClosingTheWindowStoresThePlayTime) {
    qmtest::TempFolder folder;
    eng::LogCapture log;
    ASSERT_EQ(RunScripted(folder,
                          "600 focus false\n"
                          "601 focus false\n"
                          "610 focus true\n"
                          "620 pause true\n"
                          "630 pause false\n"
                          "900 quit\n"),
              0);
    EXPECT_EQ(log.Count("[GameMaster:OnApplicationFocus(False)] Player unfocused the game."), 1u);
    EXPECT_EQ(log.Count("[GameMaster:OnApplicationFocus(True)] Player focused the game."), 1u);
    EXPECT_EQ(log.Count("[GameMaster:OnApplicationPause(True)] Device paused the application during gameplay."), 1u);

    const eng::SaveStore store(folder / "data");
    ASSERT_TRUE(store.KeyExists("PlayTime_Seconds", "Run")) << "the day had begun: its save point exists";
    const float played =
        store.Read<float>("PlayTime_Minutes", "Run") * 60.0f + store.Read<float>("PlayTime_Seconds", "Run");
    EXPECT_GT(played, 1.0f) << "the seconds played since the save point reached the Run file";
    EXPECT_LT(played, 15.0f);
}
