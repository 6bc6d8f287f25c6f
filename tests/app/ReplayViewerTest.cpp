#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../support/GameLaunch.hpp"
#include "../support/TempFolder.hpp"
#include "app/GameLauncher.hpp"
#include "engine/app/Application.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/ResultScenes.hpp"

using namespace qm;

namespace {

// A window whose viewer keys come from a script, counting the frames it paced (the shown ones,
// and the held ones of a pause or of the end) and keeping the last picture it showed.
class Window : public eng::HeadlessPlatform {
public:
    Window(const std::string& t_Script, int& t_Paced, eng::Image* t_Last = nullptr) : m_Paced(t_Paced), m_Last(t_Last) {
        SetScript(eng::InputScript::Parse(t_Script, "viewer"));
    }
    bool Headless() const override { return false; }
    void Present(const eng::Image& t_Picture) override {
        if (m_Last) *m_Last = t_Picture;
        HeadlessPlatform::Present(t_Picture);
    }
    void WaitForNextFrame(int t_FrameRate) override {
        ++m_Paced;
        HeadlessPlatform::WaitForNextFrame(t_FrameRate);
    }

private:
    int& m_Paced;
    eng::Image* m_Last;
};

qmtest::LaunchResult Launch(std::vector<std::string> t_Args, const std::string& t_WindowInput, int& t_Paced,
                            eng::Image* t_Last = nullptr) {
    LaunchHooks hooks;
    hooks.registerScenes = RegisterMainScene;
    hooks.firstScene = kMainScenePC;
    hooks.openWindow = [&](const eng::WindowOptions&, std::string&) -> std::unique_ptr<eng::Platform> {
        return std::make_unique<Window>(t_WindowInput, t_Paced, t_Last);
    };
    return qmtest::LaunchGame(t_Args, hooks);
}

// A person's moves, the knife (Space) and steps (Right): the keys the viewer also uses, so a
// viewer key that reached the game would change the run.
const std::string kPlayer =
    "150 key down Right\n160 key up Right\n170 key down Up\n175 key up Up\n220 key down Space\n226 key up Space\n"
    "240 key down Down\n241 key up Down\n300 key down F\n301 key up F\n";

// Leaves the end of the replay: pressed before the recording ends, it is kept for its end.
const std::string kLeave = "720 key down Escape\n721 key up Escape\n2000 quit\n";

}  // namespace

// However the replay is watched (fast, paused, stepped), the recording alone drives the run:
// the viewer's keys never reach the game and the replay ends on the run's own result line.
TEST(ReplayViewer, EverySpeedPauseAndStepGivesTheRecordedRun) {
    qmtest::TempFolder folder;
    const std::string recording = (folder.Path() / "run.txt").string();
    int paced = 0;
    const auto run = Launch({"--quiet", "--frames", "700", "--seed", "41", "--record", recording}, kPlayer, paced);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.out.find("\"result\":\"quit\""), std::string::npos) << run.out;

    const struct {
        const char* name;
        std::string keys;
    } cases[] = {
        {"at 1x", ""},
        {"at 4x", "5 key down Num2\n6 key up Num2\n"},
        {"at 16x", "5 key down Num3\n6 key up Num3\n"},
        {"paused, stepped and sped up",
         "100 key down Space\n101 key up Space\n110 key down Right\n111 key up Right\n120 key down Right\n"
         "121 key up Right\n130 key down Space\n131 key up Space\n140 key down Num3\n141 key up Num3\n"
         "150 key down Num1\n151 key up Num1\n220 key down Space\n221 key up Space\n260 key down Space\n"
         "261 key up Space\n"},
        {"paused and stepped a round at a time",
         "100 key down Space\n101 key up Space\n110 key down Down\n111 key up Down\n200 key down Down\n"
         "201 key up Down\n300 key down LeftShift\n300 key down Right\n301 key up Right\n301 key up LeftShift\n"
         "310 key down Num2\n311 key up Num2\n320 key down Down\n321 key up Down\n400 key down Space\n"
         "401 key up Space\n"},
    };
    int pacedAtOne = 0;
    for (const auto& c : cases) {
        int paced = 0;
        const auto replay = Launch({"--quiet", "--replay", recording}, c.keys + kLeave, paced);
        ASSERT_EQ(replay.status, 0) << c.name << ": " << replay.err;
        EXPECT_EQ(qmtest::WithoutCpu(replay.out), qmtest::WithoutCpu(run.out)) << c.name;
        if (std::string(c.name) == "at 1x") pacedAtOne = paced;
        if (std::string(c.name) == "at 16x") {
            EXPECT_LT(paced * 4, pacedAtOne) << "16x paced every step";
        }
        // A paused viewer keeps showing its held frame while the game waits.
        if (std::string(c.name) == "paused, stepped and sped up") {
            EXPECT_GT(paced, pacedAtOne) << "the pauses held nothing";
        }
    }
}

// At its end the viewer stays on the run's last picture, under its plate, until the window is
// closed: the end of a person's recording, and a run the built-in player ends by itself.
TEST(ReplayViewer, TheEndOfTheRunHoldsUntilTheWindowCloses) {
    const struct {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"a person's recording", {"--frames", "300", "--seed", "42"}},
        {"the built-in player's whole run",
         {"--headless", "--autoplay", "--seed", "3", "--class", "SURVIVOR", "--start-day", "28"}},
    };
    for (const auto& c : cases) {
        qmtest::TempFolder folder;
        const std::string recording = (folder.Path() / "run.txt").string();
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--quiet", "--record", recording});
        int paced = 0;
        const auto run = Launch(args, kPlayer, paced);
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        int pacedOfReplay = 0;
        eng::Image last;
        const auto replay = Launch({"--quiet", "--replay", recording}, "4000 quit\n", pacedOfReplay, &last);
        ASSERT_EQ(replay.status, 0) << c.name << ": " << replay.err;
        EXPECT_EQ(qmtest::WithoutCpu(replay.out), qmtest::WithoutCpu(run.out)) << c.name;
        EXPECT_GE(pacedOfReplay, 3999) << c.name << ": the viewer left before the window was closed";
        ASSERT_GT(last.height, 10) << c.name;
        // The plate's frame in the bottom left corner, in the picture's ink, and its inside in paper.
        EXPECT_NE(last.At(2, last.height - 3), last.At(0, 0)) << c.name;
        EXPECT_EQ(last.At(3, last.height - 4), last.At(0, 0)) << c.name;
    }
}

namespace {

// The frames of play of a replay's result line.
long FramesOf(const std::string& t_Line) {
    const std::size_t at = t_Line.find("\"frames\":");
    return at == std::string::npos ? -1 : std::stol(t_Line.substr(at + 9));
}

}  // namespace

// A round step runs the paused replay on to the game's next round and holds it there: a window
// closed long after shows the run stopped a little further on with each round step, far short of
// its end.
TEST(ReplayViewer, ARoundStepStopsAtTheGamesNextRound) {
    qmtest::TempFolder folder;
    const std::string recording = (folder.Path() / "run.txt").string();
    int paced = 0;
    const auto run = Launch({"--headless", "--autoplay", "--seed", "3", "--class", "SURVIVOR", "--start-day", "28",
                             "--quiet", "--record", recording},
                            "", paced);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string pause = "400 key down Space\n401 key up Space\n";
    const std::string close = "1500 quit\n";
    long before = 0;
    std::string rounds;
    for (const int press : {0, 410, 460, 510}) {
        if (press > 0)
            rounds += std::to_string(press) + " key down Down\n" + std::to_string(press + 1) + " key up Down\n";
        const auto replay = Launch({"--quiet", "--replay", recording}, pause + rounds + close, paced);
        ASSERT_EQ(replay.status, 0) << replay.err;
        ASSERT_NE(replay.out.find("\"result\":\"quit\""), std::string::npos) << replay.out;
        const long frames = FramesOf(replay.out);
        if (press > 0) {
            EXPECT_GT(frames, before) << rounds << replay.out;
        }
        EXPECT_LT(frames, FramesOf(run.out) - 100) << rounds << ": the round step ran past its round";
        before = frames;
    }
}

// A run played over two sittings is watched as it was played: the first sitting's segment, then
// the resumed one in a viewer of its own, which alone holds at the end; the line is the resumed
// run's own.
TEST(ReplayViewer, ARunResumedInASecondSittingIsWatchedSegmentAfterSegment) {
    qmtest::TempFolder folder;
    const std::string data = folder.File("data");
    int paced = 0;
    const std::vector<std::string> first{"--headless", "--autoplay",       "--quiet", "--seed",     "12", "--start-day",
                                         "26",         "--quit-after-day", "27",      "--data-dir", data};
    ASSERT_EQ(Launch(first, "", paced).status, 0);
    const auto resumed = Launch({"--headless", "--autoplay", "--quiet", "--data-dir", data}, "", paced);
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    ASSERT_NE(resumed.out.find("\"resumes\":1,"), std::string::npos) << resumed.out;
    const auto recording = std::filesystem::directory_iterator(std::filesystem::path(data) / "recordings")->path();

    LaunchHooks hooks;
    hooks.registerScenes = RegisterMainScene;
    hooks.firstScene = kMainScenePC;
    int windows = 0;
    int pacedOfLast = 0;
    hooks.openWindow = [&](const eng::WindowOptions&, std::string&) -> std::unique_ptr<eng::Platform> {
        ++windows;
        pacedOfLast = 0;
        return std::make_unique<Window>(windows == 1 ? "" : "9000 quit\n", pacedOfLast);
    };
    const auto replay = qmtest::LaunchGame({"--quiet", "--replay", recording.string()}, hooks);
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(qmtest::WithoutCpu(replay.out), qmtest::WithoutCpu(resumed.out));
    EXPECT_EQ(windows, 2);
    EXPECT_GE(pacedOfLast, 8999) << "the last segment's viewer left before its window was closed";

    // Where a page owns the loop, the launch returns before any segment has played: each loop
    // runs from a later call, hands its application back, and the next segment starts there.
    // The last one's viewer prints the same line, as the run's results open (so they are there).
    windows = 0;
    hooks.registerScenes = [](eng::World& t_World) {
        RegisterMainScene(t_World);
        RegisterResultScenes(t_World);
    };
    std::vector<std::pair<std::unique_ptr<eng::Application>, LoopEnded>> pageLoops;
    hooks.runLoop = [&pageLoops](std::unique_ptr<eng::Application> t_App, LoopEnded t_Ended) {
        pageLoops.emplace_back(std::move(t_App), std::move(t_Ended));
        return 0;
    };
    // The streams outlive the launch, as a page's console does; so must the saves' folder the
    // launcher made, which the second segment resumes from.
    std::ostringstream pageOut, pageErr;
    const std::string file = recording.string();
    const std::vector<std::string_view> pageArgs{"--quiet", "--replay", file};
    ASSERT_EQ(RunGame(pageArgs, hooks, pageOut, pageErr), 0) << pageErr.str();
    eng::Log::SetMinimumLevel(eng::LogLevel::Info);
    EXPECT_EQ(pageOut.str(), "") << "the page's loop has not run yet";
    for (std::size_t loop = 0; loop < pageLoops.size(); ++loop) {
        auto [app, ended] = std::move(pageLoops[loop]);
        const int segmentWindows = windows;
        while (app->Step()) {}
        const int status = app->Finish();
        ASSERT_TRUE(ended) << "segment " << loop + 1 << " kept by the page";
        ended(std::move(app), status);
        EXPECT_EQ(windows, segmentWindows + (loop == 0 ? 1 : 0)) << "the next segment opened from the hand-back";
    }
    EXPECT_EQ(pageLoops.size(), 2U);
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(pageErr.str(), "");
    EXPECT_EQ(qmtest::WithoutCpu(pageOut.str()), qmtest::WithoutCpu(resumed.out));
}
