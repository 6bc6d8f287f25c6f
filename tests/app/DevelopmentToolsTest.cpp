#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/GameLaunch.hpp"
#include "../support/TempFolder.hpp"
#include "app/GameLauncher.hpp"
#include "core/PreferenceKeys.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/DataPaths.hpp"
#include "engine/store/Storage.hpp"
#include "scenes/MainScene.hpp"

using namespace qm;

namespace {

using Result = qmtest::LaunchResult;

Result Launch(const std::vector<std::string>& t_Args) {
    LaunchHooks hooks;
    hooks.registerScenes = RegisterMainScene;
    hooks.firstScene = kMainScenePC;
    return qmtest::LaunchGame(t_Args, hooks);
}

// The picture of the first day's start, the player standing on its tile in the camera's middle.
eng::Image FirstDay(const qmtest::TempFolder& t_Folder, const std::string& t_Name, bool t_DebugView) {
    std::vector<std::string> args{"--headless",
                                  "--class",
                                  "SURVIVOR",
                                  "--seed",
                                  "5",
                                  "--frames",
                                  "900",
                                  "--quiet",
                                  "--screenshot",
                                  t_Folder.File(t_Name),
                                  "--data-dir",
                                  t_Folder.File(t_Name + "-data")};
    if (t_DebugView) args.push_back("--debug-view");
    const Result run = Launch(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return eng::ReadPng(t_Folder.File(t_Name));
}

}  // namespace

// No enemy is in the camera's view yet, so the overlay is the ring around the player's tile and
// the maze's cross on it: nothing outside that tile changes, the HUD above it least of all.
TEST(DevelopmentTools, TheDebugViewDrawsOverThePlayersTileAndNowhereElse) {
    qmtest::TempFolder folder;
    const eng::Image plain = FirstDay(folder, "plain.png", false);
    const eng::Image debug = FirstDay(folder, "debug.png", true);
    ASSERT_EQ(plain.width, debug.width);
    ASSERT_EQ(plain.height, debug.height);
    const int middleX = plain.width / 2;
    const int middleY = plain.height / 2;
    int changed = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            if (plain.At(x, y) == debug.At(x, y)) continue;
            ++changed;
            const bool onTheTile = x >= middleX - 9 && x <= middleX + 8 && y >= middleY - 9 && y <= middleY + 8;
            EXPECT_TRUE(onTheTile) << "pixel " << x << ", " << y;
        }
    EXPECT_GE(changed, 4 * 17) << "the whole ring around the tile";
    EXPECT_NE(plain.At(middleX - 9, middleY - 9), debug.At(middleX - 9, middleY - 9)) << "its corner";
}

// The tools only look and shake: the built-in player's run ends on the same line with the overlay
// and its debug log lines, and with the window switched under it (the stress test outlasts the
// run, so it reports that it was cut short).
TEST(DevelopmentTools, TheDevelopmentToolsLeaveTheRunAsItIs) {
    const std::vector<std::vector<std::string>> tools{{}, {"--debug-view"}, {"--stress", "100000"}};
    std::string first;
    for (const std::vector<std::string>& tool : tools) {
        SCOPED_TRACE(tool.empty() ? "none" : tool.front());
        qmtest::TempFolder folder;
        std::vector<std::string> args{"--headless",
                                      "--autoplay",
                                      "--seed",
                                      "3",
                                      "--start-day",
                                      "28",
                                      "--quiet",
                                      "--data-dir",
                                      folder.Path().string(),
                                      "--screenshot",
                                      folder.File("end.png")};
        args.insert(args.end(), tool.begin(), tool.end());
        const Result run = Launch(args);
        EXPECT_EQ(run.status, tool.empty() || tool.front() != "--stress" ? 0 : 1) << run.err;
        const std::string line = qmtest::WithoutCpu(run.out.substr(0, run.out.find('\n')));
        ASSERT_NE(line.find("\"result\":\"win\""), std::string::npos) << run.out;
        if (first.empty()) first = line;
        EXPECT_EQ(line, first);
    }
}

TEST(DevelopmentTools, TheStressTesterSwitchesThenEndsWithItsLine) {
    qmtest::TempFolder folder;
    const Result run = Launch({"--headless", "--class", "SURVIVOR", "--seed", "5", "--stress", "9", "--quiet",
                               "--data-dir", folder.Path().string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Stress test passed: 9 of 9 switches in 181 frames: 3 of the frame rate, 4 of the window's size, 2 of "
              "full screen\n");
}

// Five switches end with the window in full screen; the next start must not open that way.
TEST(DevelopmentTools, TheStressTestersSwitchesAreNotThePlayersSettings) {
    qmtest::TempFolder folder;
    const Result run = Launch({"--headless", "--class", "SURVIVOR", "--seed", "5", "--stress", "5", "--quiet",
                               "--data-dir", folder.Path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    eng::World world;
    eng::Storage& storage = world.GetService<eng::Storage>();
    storage.Open(eng::DataPaths::Resolve(folder.Path().string()));
    EXPECT_EQ(storage.Preferences().GetInt(PreferenceKeys::kFullscreen, 0), 0);
    EXPECT_EQ(storage.Preferences().GetInt(PreferenceKeys::kFrameRate, 120), 120);
}

TEST(DevelopmentTools, AStressTestCutShortSaysSoAndFails) {
    qmtest::TempFolder folder;
    const Result run = Launch({"--headless", "--class", "SURVIVOR", "--seed", "5", "--stress", "9", "--frames", "50",
                               "--quiet", "--data-dir", folder.Path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "Stress test failed: 2 of 9 switches in 50 frames: 1 of the frame rate, 1 of the window's size, 0 of "
              "full screen; the program ended before the last switch\n");
}
