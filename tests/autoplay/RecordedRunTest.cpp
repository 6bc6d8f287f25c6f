/*
 * Plays whole runs of the game with --record, plays the recording back with --replay, and demands
 * the same result line from both. Launch is the way in for the command-line tests: it fills the
 * LaunchHooks, hands a scripted Window to the launcher when it opens one, and returns status,
 * output and errors. Later tests feed hand-written recordings that must be refused, call
 * ReplayRecording directly with limits, and replay a recording that lacks its quit. A recording
 * has to be complete before its replay starts, so each test lets one launch return before the next
 * begins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/GameLaunch.hpp"
#include "../support/TempFolder.hpp"
#include "app/GameLauncher.hpp"
#include "app/RunRecording.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "scenes/IntroScene.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/TitleScene.hpp"
#include "services/DailyRun.hpp"
#include "services/LocalDate.hpp"

using namespace qm;

namespace {

// A window whose player presses what the script says, and whose frames last unevenly long.
class Window : public eng::HeadlessPlatform {
public:
    // The script goes to the base class, which plays it as input; this class changes only how the
    // platform describes itself and how long its frames last.
    explicit Window(const std::string& t_Script) { SetScript(eng::InputScript::Parse(t_Script, "player")); }
    // Answers false although the base class is the headless platform, so code that asks is told it
    // has a window and no real display is needed.
    bool Headless() const override { return false; }
    // The base method is called for its effects and its own frame length is dropped. The uneven
    // lengths make the later comparison depend on recorded frame times as well as on keys: a
    // replay with one constant step would pass through other game times.
    float NextFrameDelta() override {
        HeadlessPlatform::NextFrameDelta();
        // The count rises before the test, so frames 1 to 3 last 0.011 s and frame 4 lasts 0.05 s:
        // four frames make 0.083 s.
        return (++m_Frames % 4 == 0) ? 0.05f : 0.011f;
    }

private:
    int m_Frames = 0;
};

using Result = qmtest::LaunchResult;
using qmtest::WithoutCpu;

// The program as shipped opens at the title (t_FromTitle); the game scene alone is quicker.
Result Launch(std::vector<std::string> t_Args, const std::string& t_WindowInput = "", bool t_FromTitle = false) {
    LaunchHooks hooks;
    hooks.registerScenes = RegisterMainScene;
    hooks.firstScene = kMainScenePC;
    if (t_FromTitle) {
        // Replaces the single registration above: the game scene is registered here again, since
        // starting at the title still has to lead into it.
        hooks.registerScenes = [](eng::World& t_World) {
            RegisterMainScene(t_World);
            RegisterIntroScene(t_World);
            RegisterTitleScene(t_World);
        };
        hooks.firstScene = kTitleScreenScene;
        hooks.runScene = kMainScenePC;
    }
    // The script is captured by reference. That holds because the hooks are used during
    // LaunchGame, and t_WindowInput lives until Launch returns.
    hooks.openWindow = [&t_WindowInput](const eng::WindowOptions&, std::string&) -> std::unique_ptr<eng::Platform> {
        return std::make_unique<Window>(t_WindowInput);
    };
    return qmtest::LaunchGame(t_Args, hooks);
}

// A file that cannot be opened gives an empty string, not an error, so the callers' checks on the
// text are what notice it.
std::string Read(const std::filesystem::path& t_Path) {
    std::ifstream file(t_Path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A person's moves, the knife and a shot of the first day.
const std::string kPlayer =
    "150 key down Right\n160 key up Right\n170 key down Up\n175 key up Up\n190 key down Left\n191 key up Left\n"
    "220 key down Space\n226 key up Space\n240 key down Down\n241 key up Down\n260 pointer down 40 40\n"
    "262 pointer up\n300 key down F\n301 key up F\n";

}  // namespace

// In a window, with a person at the keys and the built-in player, and headless from a script:
// the replay of each recording ends with the run's own result line.
TEST(RecordedRun, EveryRecordingReplaysToTheLineOfItsRun) {
    // Seeds and frame counts belong together: each run has to be still going when --frames stops
    // it. A person's case gets its keys through the window, the headless one through a file
    // written below.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string windowInput;
    } cases[] = {
        {"a window played by a person", {"--frames", "700", "--seed", "31"}, kPlayer},
        {"a window played by the built-in player", {"--autoplay", "--frames", "1500", "--seed", "32"}, ""},
        {"headless from a script", {"--headless", "--frames", "700", "--seed", "33", "--class", "HUNTER"}, ""},
    };
    for (const auto& c : cases) {
        qmtest::TempFolder folder;
        const std::string recording = (folder.Path() / "run.txt").string();
        std::vector<std::string> args = c.args;
        // Shared by the cases: --record names the file which the second launch then reads.
        args.insert(args.end(), {"--quiet", "--record", recording});
        // The name is more than a label here: if the text in the table changes without this one,
        // the headless case runs without its input file.
        if (std::string(c.name) == "headless from a script") {
            // The unnamed stream is closed at the end of this statement, so the script is fully on
            // disk before the launch reads it.
            std::ofstream(folder.Path() / "input.txt") << kPlayer;
            args.insert(args.end(), {"--input", (folder.Path() / "input.txt").string()});
        }
        const Result run = Launch(args, c.windowInput);
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        // A run that was won or lost before its frame limit would show another result, so a seed
        // that no longer fits its case fails here and not in the comparison.
        ASSERT_NE(run.out.find("\"result\":\"quit\""), std::string::npos) << c.name << ": " << run.out;
        const std::string text = Read(recording);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for a prefix.
        EXPECT_EQ(text.rfind("# quellmoor recording\n# version ", 0), 0u) << text;

        // Neither seed, class nor frame count is given again: for the third case, HUNTER and 33
        // have to come out of the recording. The replay is headless for the window cases too.
        const Result replay = Launch({"--headless", "--quiet", "--replay", recording});
        ASSERT_EQ(replay.status, 0) << c.name << ": " << replay.err;
        // The line also carries the processor time used, a measured value that differs between two
        // equal runs, so both sides pass through WithoutCpu first.
        EXPECT_EQ(WithoutCpu(replay.out), WithoutCpu(run.out)) << c.name;
    }
}

// A person who starts at the title picks the run there: the recording names the scene it began
// in and no class, so its replay goes through the same menus and into the same run.
TEST(RecordedRun, ARunBegunAtTheTitleReplaysThroughTheTitle) {
    qmtest::TempFolder folder;
    const std::string recording = (folder.Path() / "run.txt").string();
    // The presses sit at fixed frames. If a menu took longer to appear than its press allows, the
    // launch would not get into the run, which the check on the frame count below reports. The
    // last moves, at 1900 and 1950, lie inside the 2200 frames of the launch.
    const std::string menus =
        "100 key down Return\n102 key up Return\n400 key down Return\n402 key up Return\n"
        "800 key down Return\n802 key up Return\n1400 key down Escape\n1402 key up Escape\n"
        "1900 key down Right\n1902 key up Right\n1950 key down Up\n1952 key up Up\n";
    std::ofstream(folder.Path() / "input.txt") << menus;
    // Recording and replay get separate data directories, so nothing the first launch saved can
    // alter the menus the replay passes through.
    const Result run = Launch(
        {"--headless", "--quiet", "--frames", "2200", "--seed", "34", "--data-dir", (folder.Path() / "played").string(),
         "--input", (folder.Path() / "input.txt").string(), "--record", recording},
        "", true);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.out.find("\"result\":\"quit\""), std::string::npos) << run.out;
    ASSERT_EQ(run.out.find("\"frames\":0,"), std::string::npos) << "the run was never reached: " << run.out;
    const std::string text = Read(recording);
    EXPECT_NE(text.find("# scene Title Screen\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("# class "), std::string::npos) << text;

    // Starts from the title setup again, because the recording names the title as its first scene
    // and the quicker setup does not register it.
    const Result replay =
        Launch({"--headless", "--quiet", "--data-dir", (folder.Path() / "replayed").string(), "--replay", recording},
               "", true);
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(WithoutCpu(replay.out), WithoutCpu(run.out));
}

// Two kinds of refusal are told apart by exit status: 2 for a recording whose content is not
// accepted, 1 for a path that cannot be read as a file. The message must name the reason in both.
TEST(RecordedRun, ARecordingThatCannotBePlayedIsRefusedWithTheReason) {
    qmtest::TempFolder folder;
    // Writes the file and returns its path, so the table below can create its recordings while it
    // is being built.
    const auto write = [&folder](const std::string& t_Name, const std::string& t_Text) {
        std::ofstream(folder.Path() / t_Name) << t_Text;
        return (folder.Path() / t_Name).string();
    };
    // Has the version and seed lines a header needs, so in the cases built on it the appended
    // class or day is what gets reported.
    const std::string header = "# quellmoor recording\n# version 0.1.0\n# seed 4\n";
    const struct {
        std::string path;
        int status;
        const char* says;
    } cases[] = {
        {write("old.txt", "# quellmoor recording\n# version 0.0.1\n# seed 4\n5 quit\n"), 2, "version 0.0.1"},
        // The same game version under older run rules plays other mazes.
        {write("rules.txt", "# quellmoor recording\n# version " QM_VERSION "\n# seed 4\n5 quit\n"), 2,
         "made by version " QM_VERSION " of the game"},
        {write("script.txt", "5 key down Up\n"), 2, "does not begin with"},
        {write("noseed.txt", "# quellmoor recording\n# version 0.1.0\n"), 2, "names no seed"},
        {write("class.txt", header + "# class NONE\n"), 2, "bad class"},
        {write("day.txt", header + "# start-day 40\n"), 2, "bad start-day"},
        {(folder.Path() / "missing.txt").string(), 1, "cannot read"},
        {folder.Path().string(), 1, "not a regular file"},
        {"/dev/zero", 1, "not a regular file"},
    };
    // A folder and /dev/zero have to be turned away by their kind, before any reading: /dev/zero
    // has no end, so reading it whole would never finish.
    for (const auto& c : cases) {
        const Result replay = Launch({"--headless", "--replay", c.path});
        EXPECT_EQ(replay.status, c.status) << c.path;
        EXPECT_NE(replay.err.find(c.says), std::string::npos) << replay.err;
    }
    // This recording would give status 2 for its old version anyway, so the status alone shows
    // little; the text proves that the extra --seed is the reason given.
    const Result clash = Launch({"--headless", "--replay", cases[0].path, "--seed", "3"});
    EXPECT_EQ(clash.status, 2);
    EXPECT_NE(clash.err.find("leave out --seed"), std::string::npos) << clash.err;
}

// The replay a program linking the game calls: the recording's text in, the result line out, or
// why not; its limits stop a replay that would run on.
TEST(RecordedRun, ARecordingsTextReplaysInProcessToItsLineWithinItsLimits) {
    qmtest::TempFolder folder;
    const std::string recording = (folder.Path() / "run.txt").string();
    // No --frames here: the built-in player goes on from day 27 until the run ends by itself.
    const Result run =
        Launch({"--headless", "--autoplay", "--seed", "6", "--start-day", "27", "--quiet", "--record", recording});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = Read(recording);
    LaunchHooks hooks;
    hooks.registerScenes = RegisterMainScene;
    hooks.firstScene = kMainScenePC;

    // Both limits are far above what this run needs, so it is the recording that ends the replay.
    // The returned line has no line break while the program's output ends in one, hence the "\n"
    // added below.
    const ReplayOutcome played = ReplayRecording(text, {.maxFrames = 1000000, .maxCpuSeconds = 600.0}, hooks);
    ASSERT_EQ(played.end, ReplayOutcome::End::Played) << played.error;
    EXPECT_EQ(WithoutCpu(played.line + "\n"), WithoutCpu(run.out));

    // 200 frames end well before the run does. The line stays empty then, so a replay cut off
    // halfway cannot pass for a result.
    const ReplayOutcome capped = ReplayRecording(text, {.maxFrames = 200}, hooks);
    EXPECT_EQ(capped.end, ReplayOutcome::End::OverLimit);
    EXPECT_TRUE(capped.line.empty());
    // A billionth of a second is used up before a run can finish, which tests the time limit
    // without waiting for it.
    const ReplayOutcome slow = ReplayRecording(text, {.maxCpuSeconds = 1e-9}, hooks);
    EXPECT_EQ(slow.end, ReplayOutcome::End::OverLimit);

    // The last two recordings claim a daily run. The first has seed 4 instead of the day's seed;
    // the second has the right seed but starts on day 8, and is refused with the same words. A
    // matching seed alone is therefore not enough.
    const struct {
        std::string text;
        const char* says;
    } refused[] = {
        {"garbage", "does not begin with"},
        {"# quellmoor recording\n# version 0.0.1\n# seed 4\n5 quit\n", "version 0.0.1"},
        {"# quellmoor recording\n# version " + RecordingHeader::CurrentVersion() +
             "\n# seed 4\n# daily 2027-01-04\n# practice false\n5 quit\n",
         "names the daily run of 2027-01-04 but not its seed"},
        {"# quellmoor recording\n# version " + RecordingHeader::CurrentVersion() + "\n# seed " +
             std::to_string(DailySeed(*LocalDate::Parse("2027-01-04"))) +
             "\n# start-day 8\n# daily 2027-01-04\n# practice false\n5 quit\n",
         "names the daily run of 2027-01-04 but not its seed"},
    };
    for (const auto& r : refused) {
        const ReplayOutcome outcome = ReplayRecording(r.text, {}, hooks);
        EXPECT_EQ(outcome.end, ReplayOutcome::End::Refused);
        EXPECT_NE(outcome.error.find(r.says), std::string::npos) << outcome.error;
    }
}

// A recording whose run crashed has no quit at its end: the replay stops after its last input
// instead of idling for ever.
// A frame number beyond any run is a bad line, not the recording's end.
TEST(RecordedRun, ARecordingCutShortStopsAfterItsLastInput) {
    qmtest::TempFolder folder;
    // The first ending is an ordinary input at frame 210. The second uses 2^63 - 1, the largest
    // signed 64-bit number: waiting for that frame would never end, and adding to it would
    // overflow.
    for (const char* last : {"210 key up Right", "9223372036854775807 key up Right"}) {
        const auto path = folder.Path() / "cut.txt";
        // No line break follows the last input, as in a file whose writing stopped there. The
        // version comes from CurrentVersion, so the replay is not refused before it reaches the
        // inputs.
        std::ofstream(path) << "# quellmoor recording\n# version " << RecordingHeader::CurrentVersion()
                            << "\n# seed 4\n1 delta 0.0166666675\n"
                            << "200 key down Right\n"
                            << last;
        const Result replay = Launch({"--headless", "--quiet", "--replay", path.string()});
        EXPECT_EQ(replay.status, 0) << last << ": " << replay.err;
        EXPECT_NE(replay.out.find("\"result\":\"quit\""), std::string::npos) << last << ": " << replay.out;
    }
}
