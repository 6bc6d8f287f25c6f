/*
 * Runs the launcher inside the test process through RunGame, with hooks in place of the real
 * scenes, window and loop, and string streams in place of the standard ones. The tests then look
 * at the exit status, the text written, the log and the PNG of the last frame. Most go through
 * Launch, whose window hook refuses to open, so no display is needed. Log level and random seed
 * belong to the whole process, so the level is put back after each run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/platform/TempFolder.hpp"
#include "app/GameLauncher.hpp"
#include "device/AnyShapeLayout.hpp"
#include "engine/app/Application.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/scene/GameObject.hpp"
#include "scenes/PlaceholderScene.hpp"

using namespace qm;

namespace {

// The streams keep the text of every Run made on the same object, so a test that compares messages
// uses a new Launch for each run.
struct Launch {
    // The arguments are views and must outlive the call. A temporary such as tmp.Path().string()
    // written inside the call does, since it lives to the end of the full expression.
    int Run(std::vector<std::string_view> t_Args) {
        LaunchHooks hooks;
        hooks.registerScenes = scenes;
        // Stands in for a machine without a display: it records the options it was asked for,
        // gives a reason and returns no platform. RunGame is then expected to print that reason
        // and return 1.
        hooks.openWindow = [this](const eng::WindowOptions& t_Window,
                                  std::string& t_Error) -> std::unique_ptr<eng::Platform> {
            window = t_Window;
            t_Error = "no display found (SDL: test); run with --headless to play without a window";
            return nullptr;
        };
        const int status = RunGame(t_Args, hooks, out, err);
        // The minimum level is global, so without this a level set by one run would carry over and
        // hide log lines from later tests.
        eng::Log::SetMinimumLevel(eng::LogLevel::Info);
        return status;
    }
    std::ostringstream out, err;
    eng::WindowOptions window;
    // May be replaced before Run, as the window shape test does to add a scene of its own.
    std::function<void(eng::World&)> scenes = RegisterPlaceholderScene;
};

}  // namespace

TEST(GameLauncher, HeadlessRunSeedsLogsAndWritesTheLastFrame) {
    TempFolder tmp;
    Launch launch;
    // In place before the launch, so that the seed line logged during it is caught.
    eng::LogCapture cap;
    const std::string shot = tmp.File("out.png");
    EXPECT_EQ(launch.Run({"--headless", "--frames", "5", "--seed", "42", "--screenshot", shot, "--data-dir",
                          tmp.Path().string()}),
              0)
        << launch.err.str();
    EXPECT_TRUE(cap.contains(eng::LogLevel::Info, "Seed: 42"));
    EXPECT_EQ(eng::Random::CurrentSeed(), 42u);
    const eng::Image png = eng::ReadPng(shot);
    EXPECT_EQ(png.width, 384);
    EXPECT_EQ(png.height, 216);
    EXPECT_TRUE(launch.err.str().empty()) << launch.err.str();
}

// The window's shape decides the picture's in a scene laid out for any shape: an upright window
// gives an upright picture. A scene laid out only wide keeps the wide picture. A window asked for
// by size is opened at that size.
TEST(GameLauncher, AWindowOfAChosenSizeGivesAPictureOfItsShape) {
    TempFolder tmp;
    // The short side is 216 in every row, but the picture need not match the window's ratio
    // exactly: 540x960 is 0.5625 and gives 216x480, which is 0.45. The last row repeats the first
    // window with a scene that has no AnyShapeLayout and so stays at 384x216.
    const struct {
        const char* scene;
        const char* window;
        int width, height;
    } cases[] = {
        {"Shaped", "540x960", 216, 480},
        {"Shaped", "800x800", 216, 216},
        {"Shaped", "1920x1080", 384, 216},
        {"Placeholder", "540x960", 384, 216},
    };
    for (const auto& c : cases) {
        Launch launch;
        launch.scenes = [](eng::World& t_World) {
            RegisterPlaceholderScene(t_World);
            t_World.RegisterScene(
                "Shaped", [](eng::World& t_Scene) { t_Scene.CreateObject("Layout").AddComponent<AnyShapeLayout>(); });
        };
        // Scene and window size are both in the name because the cases share one folder; with a
        // common name, a case that wrote nothing could be judged by the picture before it.
        const std::string shot = tmp.File(std::string(c.scene) + c.window + ".png");
        ASSERT_EQ(launch.Run({"--headless", "--scene", c.scene, "--window", c.window, "--frames", "3", "--screenshot",
                              shot, "--data-dir", tmp.Path().string()}),
                  0)
            << launch.err.str();
        const eng::Image png = eng::ReadPng(shot);
        EXPECT_EQ(png.width, c.width) << c.scene << " " << c.window;
        EXPECT_EQ(png.height, c.height) << c.scene << " " << c.window;
    }
    // Without --headless the window hook is called. It records the size and then refuses, hence
    // the status 1.
    Launch windowed;
    EXPECT_EQ(windowed.Run({"--window", "540x960", "--frames", "1"}), 1);
    EXPECT_EQ(windowed.window.windowWidth, 540);
    EXPECT_EQ(windowed.window.windowHeight, 960);
}

TEST(GameLauncher, RunTimeFailuresExitWith1AndSayWhy) {
    TempFolder tmp;
    {
        Launch launch;
        EXPECT_EQ(launch.Run({"--frames", "3", "--scale", "2", "--fullscreen"}), 1);
        EXPECT_EQ(launch.err.str(),
                  "quellmoor: no display found (SDL: test); run with --headless to play without a window\n");
        EXPECT_EQ(launch.window.scale, 2) << "the window is asked for with the options";
        EXPECT_TRUE(launch.window.fullscreen);
        // No option sets this: the picture keeps its 384 pixels, and --scale is passed on
        // separately.
        EXPECT_EQ(launch.window.pictureWidth, 384);
    }
    {
        Launch launch;
        EXPECT_EQ(launch.Run({"--headless", "--input", tmp.File("nope.txt")}), 1);
        EXPECT_NE(launch.err.str().find("nope.txt"), std::string::npos) << launch.err.str();
    }
    {
        Launch launch;
        // /dev/zero exists and can be opened, so checking for a missing file would not be enough.
        EXPECT_EQ(launch.Run({"--headless", "--input", "/dev/zero"}), 1) << "read for ever, it would never start";
        EXPECT_NE(launch.err.str().find("not a regular file"), std::string::npos) << launch.err.str();
    }
    {
        Launch launch;
        EXPECT_EQ(launch.Run({"--headless", "--frames", "1", "--wav", tmp.File("no/such/dir/x.wav")}), 1);
        EXPECT_NE(launch.err.str().find("x.wav"), std::string::npos);
    }
}

TEST(GameLauncher, UnknownSceneIsABadCommandLine) {
    Launch launch;
    // The parser takes any scene name that is not empty, as it knows no scenes. Only the launcher
    // can compare the name with the registered ones, yet the status is 2, as for other bad command
    // lines, and not the 1 of a run-time failure.
    EXPECT_EQ(launch.Run({"--headless", "--frames", "1", "--scene", "Nowhere"}), 2);
    EXPECT_EQ(launch.err.str(), "quellmoor: unknown scene 'Nowhere'; the scenes are: 'Placeholder'\n");
}

TEST(GameLauncher, ScriptWithABadLineStillRunsAndNamesTheLine) {
    TempFolder tmp;
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the launch reads it.
    std::ofstream(tmp.File("in.txt")) << "1 key down Up\n2 key dwn Up\n";
    Launch launch;
    eng::LogCapture cap;
    EXPECT_EQ(
        launch.Run({"--headless", "--frames", "3", "--input", tmp.File("in.txt"), "--data-dir", tmp.Path().string()}),
        0);
    // Script lines are counted from 1: the misspelt "dwn" is on the second line, so the warning
    // holds the file name followed by ":2:".
    EXPECT_TRUE(cap.contains(eng::LogLevel::Warning, tmp.File("in.txt") + ":2:"));
}

TEST(GameLauncher, HelpAndVersionGoToStandardOutput) {
    Launch help;
    EXPECT_EQ(help.Run({"--help"}), 0);
    EXPECT_NE(help.out.str().find("--screenshot FILE"), std::string::npos);
    Launch version;
    EXPECT_EQ(version.Run({"--version"}), 0);
    EXPECT_EQ(version.out.str(), "quellmoor 0.1.0\n");
}

// A browser's loop keeps the application after the launcher has returned and steps it from its
// own callback: everything a frame needs must still be alive then.
TEST(GameLauncher, ALoopHookOwnsTheApplicationBeyondTheLaunch) {
    TempFolder tmp;
    // Declared after tmp and therefore destroyed before it, so the application is gone before its
    // data folder's owner.
    std::unique_ptr<eng::Application> kept;
    LaunchHooks hooks;
    hooks.registerScenes = RegisterPlaceholderScene;
    hooks.firstScene = kPlaceholderSceneName;
    // Takes over the application and returns at once without running a frame, as a browser's loop
    // would.
    hooks.runLoop = [&kept](std::unique_ptr<eng::Application> t_App, LoopEnded) {
        kept = std::move(t_App);
        return 0;
    };
    std::ostringstream out, err;
    // A named string, because args only holds a view of it and is used in a later statement; a
    // temporary would be gone by then.
    const std::string folder = tmp.Path().string();
    const std::vector<std::string_view> args{"--headless", "--seed", "3", "--data-dir", folder};
    ASSERT_EQ(RunGame(args, hooks, out, err), 0) << err.str();
    eng::Log::SetMinimumLevel(eng::LogLevel::Info);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->FramesRun(), 0) << "the hook runs the loop, not the launcher";
    // No --frames limit was given, so each step reports that the application goes on.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(kept->Step());
    EXPECT_EQ(kept->FramesRun(), 3);
    EXPECT_EQ(kept->Finish(), 0);
}

// The program opens at its first scene; asking for a run on the command line goes into the game
// at once, and a named scene wins over both.
TEST(GameLauncher, ARunAskedForOnTheCommandLineSkipsTheFirstScene) {
    // What counts is that an option asks for a run, not its value: "--start-day 1" skips the front
    // scene just as day 8 does. --touch asks for no run and so stays at the front.
    const struct {
        std::vector<std::string_view> args;
        const char* opened;
    } cases[] = {
        {{}, "Front"},
        {{"--class", "HUNTER"}, "Run"},
        {{"--start-day", "8"}, "Run"},
        {{"--start-day", "1"}, "Run"},
        {{"--autoplay"}, "Run"},
        {{"--touch"}, "Front"},
        {{"--class", "ASSAULT", "--scene", "Front"}, "Front"},
    };
    for (const auto& c : cases) {
        TempFolder tmp;
        std::vector<std::string> opened;
        LaunchHooks hooks;
        // The scenes do nothing but note their name when built. The name is captured by value,
        // since the loop variable is gone by the time a scene opens, while opened is shared by
        // reference and outlives RunGame.
        hooks.registerScenes = [&opened](eng::World& t_World) {
            for (const char* name : {"Front", "Run"})
                t_World.RegisterScene(name, [&opened, name](eng::World&) { opened.push_back(name); });
        };
        hooks.firstScene = "Front";
        hooks.runScene = "Run";
        std::vector<std::string_view> args{"--headless", "--frames", "1", "--quiet", "--data-dir"};
        const std::string data = tmp.Path().string();
        // Has to follow directly, as the list ends with --data-dir, which takes the next argument
        // as its value. The case's own options come after it.
        args.push_back(data);
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunGame(args, hooks, out, err), 0) << err.str();
        eng::Log::SetMinimumLevel(eng::LogLevel::Info);
        // Comparing the whole list also shows that just one scene was built: a run that passed
        // through Front on its way to Run would leave two names.
        EXPECT_EQ(opened, std::vector<std::string>{c.opened}) << (c.args.empty() ? "no options" : c.args.front());
    }
}
