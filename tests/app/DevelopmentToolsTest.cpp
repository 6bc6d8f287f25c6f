#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/GameLaunch.hpp"
#include "../support/TempFolder.hpp"
#include "app/GameLauncher.hpp"
#include "engine/platform/ImageFile.hpp"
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

// The overlay and the debug log lines only look: the built-in player's run ends on the same line.
TEST(DevelopmentTools, TheDebugViewLeavesTheRunAsItIs) {
    std::string lines[2];
    for (int i = 0; i < 2; ++i) {
        qmtest::TempFolder folder;
        std::vector<std::string> args{"--headless", "--autoplay",  "--seed",
                                      "3",          "--start-day", "28",
                                      "--quiet",    "--data-dir",  folder.Path().string()};
        if (i == 1) args.insert(args.end(), {"--debug-view", "--screenshot", folder.File("end.png")});
        const Result run = Launch(args);
        ASSERT_EQ(run.status, 0) << run.err;
        lines[i] = qmtest::WithoutCpu(run.out);
    }
    ASSERT_FALSE(lines[0].empty());
    EXPECT_EQ(lines[0], lines[1]);
}
