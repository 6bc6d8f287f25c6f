#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../support/GameLaunch.hpp"
#include "../support/TempFolder.hpp"
#include "app/CommandLine.hpp"
#include "app/GameLauncher.hpp"
#include "app/RunRecorder.hpp"
#include "app/RunRecording.hpp"
#include "core/SceneNames.hpp"
#include "engine/app/Application.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/store/PreferenceStore.hpp"
#include "input/PlayerSettings.hpp"
#include "scenes/GameScenes.hpp"
#include "services/DailyRun.hpp"
#include "services/LocalDate.hpp"

using namespace qm;

namespace {

using Result = qmtest::LaunchResult;

// A window whose keys come from a script.
class Window : public eng::HeadlessPlatform {
public:
    explicit Window(const std::string& t_Script) { SetScript(eng::InputScript::Parse(t_Script, "window")); }
    bool Headless() const override { return false; }
};
using qmtest::WithoutCpu;

// The program as shipped: it opens at the title, and a run asked for opens the game scene.
LaunchHooks GameHooks() {
    LaunchHooks hooks;
    hooks.registerScenes = RegisterGameScenes;
    hooks.firstScene = kTitleScreenScene;
    hooks.runScene = kMainScenePC;
    hooks.applyOptions = [](const Options&, eng::Application& t_App) { ApplyPlayerSettings(t_App.GetWorld()); };
    return hooks;
}

Result Launch(const std::vector<std::string>& t_Args) { return qmtest::LaunchGame(t_Args, GameHooks()); }

std::string Read(const std::filesystem::path& t_Path) {
    std::ifstream file(t_Path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The recordings the data folder keeps.
std::vector<std::filesystem::path> Recordings(const std::filesystem::path& t_DataFolder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(t_DataFolder / RunRecorder::kFolder, error))
        files.push_back(entry.path());
    return files;
}

// The run's result line as its recording ends on it.
std::string ResultNote(const std::string& t_Text) {
    const std::size_t at = t_Text.rfind("\n# result ");
    if (at == std::string::npos) return {};
    const std::size_t start = at + 10;
    return t_Text.substr(start, t_Text.find('\n', start) - start) + "\n";
}

// From a fresh profile: the splash, the tutorial closed, New game, the first class, the intro
// skipped. The built-in player plays the run the title opened.
const std::string kTitleToRun =
    "100 key down Return\n102 key up Return\n300 key down Escape\n302 key up Escape\n"
    "500 key down Return\n502 key up Return\n800 key down Return\n802 key up Return\n"
    "1400 key down Escape\n1402 key up Escape\n";

}  // namespace

// Whatever opened the run, its recording is kept in recordings/ under a name of the game's own,
// starts at the run's own start and ends on the run's result line, and replays headless to it.
TEST(EveryRun, IsRecordedInTheDataFolderAndReplaysToItsOwnResultLine) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* header;  // a line the header holds
    } cases[] = {
        {"a run the title opened by scripted input",
         {"--scene", kTitleScreenScene, "--start-day", "25", "--seed", "44", "--input", "title.txt"},
         "# class SURVIVOR\n"},
        {"a daily run from the command line", {"--daily", "--date", "2027-01-04"}, "# daily 2027-01-04\n"},
    };
    for (const auto& c : cases) {
        qmtest::TempFolder folder;
        std::ofstream(folder / "title.txt") << kTitleToRun;
        std::vector<std::string> args{"--headless", "--autoplay", "--quiet", "--data-dir", folder.File("data")};
        for (const std::string& arg : c.args) args.push_back(arg == "title.txt" ? folder.File(arg) : arg);
        const Result run = Launch(args);
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        ASSERT_NE(run.out.find("\"result\":\"dead\""), std::string::npos) << c.name << ": " << run.out;

        const auto files = Recordings(folder / "data");
        ASSERT_EQ(files.size(), 1u) << c.name;
        const std::string name = files.front().filename().string();
        EXPECT_TRUE(std::regex_match(name, std::regex(R"(\d{8}-\d{6}-[A-Z]+-\d+\.qmrec)"))) << name;
        const std::string text = Read(files.front());
        EXPECT_EQ(text.rfind("# quellmoor recording\n", 0), 0u) << text;
        EXPECT_NE(text.find("# scene " + std::string(kMainScenePC) + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find(c.header), std::string::npos) << c.name << ": " << text;
        EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n# started \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\n)"))) << text;
        EXPECT_EQ(WithoutCpu(ResultNote(text)), WithoutCpu(run.out)) << c.name;

        const Result replay = Launch({"--headless", "--quiet", "--replay", files.front().string()});
        ASSERT_EQ(replay.status, 0) << c.name << ": " << replay.err;
        EXPECT_EQ(WithoutCpu(replay.out), WithoutCpu(run.out)) << c.name;
    }
}

// One sitting in a window, run after run (the results left, New game on the title, the class
// chosen, all by Return): each run gets a file of its own, named by its own seed, and each that
// ended replays to the line it ended on.
TEST(EveryRun, EachRunOfOneSittingInAWindowGetsItsOwnFile) {
    qmtest::TempFolder folder;
    std::string keys;
    for (int frame = 100; frame < 14000; frame += 97)
        keys += std::to_string(frame) + " key down Return\n" + std::to_string(frame + 2) + " key up Return\n";
    LaunchHooks hooks = GameHooks();
    hooks.openWindow = [&keys](const eng::WindowOptions&, std::string&) -> std::unique_ptr<eng::Platform> {
        return std::make_unique<Window>(keys);
    };
    const Result sitting = qmtest::LaunchGame({"--autoplay", "--class", "SURVIVOR", "--start-day", "28", "--seed", "7",
                                               "--frames", "14000", "--quiet", "--data-dir", folder.File("data")},
                                              hooks);
    ASSERT_EQ(sitting.status, 0) << sitting.err;
    int ended = 0;
    bool first = false;
    for (const auto& file : Recordings(folder / "data")) {
        first = first || file.filename().string().ends_with("-SURVIVOR-7.qmrec");
        const std::string line = WithoutCpu(ResultNote(Read(file)));
        if (line.empty()) continue;
        ++ended;
        const Result replay = Launch({"--headless", "--quiet", "--replay", file.string()});
        ASSERT_EQ(replay.status, 0) << file << ": " << replay.err;
        EXPECT_EQ(WithoutCpu(replay.out), line) << file;
    }
    EXPECT_TRUE(first) << "the sitting's first run is not named by the seed it was given";
    EXPECT_GE(ended, 2);
}

// Two runs into one data folder keep a file each, each ending on its own run's line.
TEST(EveryRun, TwoRunsIntoOneFolderKeepAFileEach) {
    qmtest::TempFolder folder;
    const Result run = Launch({"--headless", "--autoplay", "--quiet", "--runs", "2", "--seed", "7", "--start-day", "26",
                               "--data-dir", folder.File("data")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto files = Recordings(folder / "data");
    ASSERT_EQ(files.size(), 2u);
    for (const auto& file : files) {
        const std::string line = WithoutCpu(ResultNote(Read(file)));
        ASSERT_FALSE(line.empty()) << file;
        EXPECT_NE(WithoutCpu(run.out).find(line), std::string::npos) << line;
        const Result replay = Launch({"--headless", "--quiet", "--replay", file.string()});
        ASSERT_EQ(replay.status, 0) << replay.err;
        EXPECT_EQ(WithoutCpu(replay.out), line);
    }
}

// The folder is pruned as each run's recording ends: past twenty runs, the oldest go, but the best
// run of the class stays.
TEST(EveryRun, TheFolderIsPrunedAsEachRunEnds) {
    qmtest::TempFolder folder;
    const Result runs = Launch({"--headless", "--autoplay", "--quiet", "--runs", "23", "--seed", "40", "--class",
                                "SURVIVOR", "--start-day", "28", "--data-dir", folder.File("data")});
    ASSERT_EQ(runs.status, 0) << runs.err;
    const std::size_t kept = Recordings(folder / "data").size();
    EXPECT_GE(kept, 20u);
    EXPECT_LE(kept, 21u);
}

// Only names the recorder gives are used when a run file names its recording: never a path.
TEST(EveryRun, OnlyARecordingNameOfTheGamesOwnIsTakenFromARunFile) {
    const struct {
        const char* name;
        bool taken;
    } cases[] = {
        {"20270103-184005-SURVIVOR-5.qmrec", true},
        {"20270103-184005-HUNTER-5-2.qmrec", true},
        {"../20270103-184005-SURVIVOR-5.qmrec", false},
        {"/tmp/20270103-184005-SURVIVOR-5.qmrec", false},
        {"20270103-184005-SURVIVOR-5.qmrec/x", false},
        {"20270103-184005-survivor-5.qmrec", false},
        {"", false},
        {"notes.txt", false},
    };
    for (const auto& c : cases) EXPECT_EQ(RunRecorder::IsRecordingName(c.name), c.taken) << c.name;
}

// The player's keys change what a recorded press does: the header carries them, and a replay
// sets them in its own settings before the run; no other setting is ever written.
TEST(EveryRun, TheKeysThePlayerChoseTravelInTheHeader) {
    qmtest::TempFolder folder;
    {
        eng::PreferenceStore preferences(folder / "data");
        preferences.SetString("Key_Skip_1", "K");
        preferences.SetInt("Fire_Button", 2);
        preferences.SetFloat("Game_Volume", 0.25f);
    }
    const Result run = Launch(
        {"--headless", "--autoplay", "--quiet", "--seed", "9", "--start-day", "27", "--data-dir", folder.File("data")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto files = Recordings(folder / "data");
    ASSERT_EQ(files.size(), 1u);
    const std::string text = Read(files.front());
    EXPECT_NE(text.find("# setting Key_Skip_1 K\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# setting Fire_Button 2\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Game_Volume"), std::string::npos) << text;

    std::string why;
    const auto header = RecordingHeader::Read(text, why);
    ASSERT_TRUE(header) << why;
    eng::PreferenceStore scratch(folder / "scratch");
    ApplyRecordedSettings(scratch, header->settings);
    EXPECT_EQ(scratch.GetString("Key_Skip_1"), "K");
    EXPECT_EQ(scratch.GetInt("Fire_Button"), 2);

    const std::string base = "# quellmoor recording\n# version 1\n# seed 4\n";
    for (const char* bad : {"# setting Game_Volume 1\n", "# setting Fire_Button left\n", "# setting ../x 1\n"}) {
        EXPECT_FALSE(RecordingHeader::Read(base + bad, why)) << bad;
        EXPECT_NE(why.find("bad setting"), std::string::npos) << why;
    }
}

// The screen's size travels in the header, so that the replay lays the game out alike (the
// camera, the on-screen controls and where a tap lands follow it); a size no screen has is bad.
TEST(EveryRun, TheScreensSizeTravelsInTheHeader) {
    qmtest::TempFolder folder;
    const Result run = Launch({"--headless", "--autoplay", "--quiet", "--seed", "9", "--start-day", "28", "--window",
                               "648x1152", "--data-dir", folder.File("data")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto files = Recordings(folder / "data");
    ASSERT_EQ(files.size(), 1u);
    const std::string text = Read(files.front());
    EXPECT_NE(text.find("\n# screen 648x1152\n"), std::string::npos) << text;
    const Result replay = Launch({"--headless", "--quiet", "--replay", files.front().string()});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(WithoutCpu(replay.out), WithoutCpu(run.out));

    std::string why;
    const std::string base = "# quellmoor recording\n# version 1\n# seed 4\n";
    const auto header = RecordingHeader::Read(base + "# screen 648x1152\n", why);
    ASSERT_TRUE(header) << why;
    EXPECT_EQ(header->screenWidth, 648);
    EXPECT_EQ(header->screenHeight, 1152);
    for (const char* bad : {"# screen 0x0\n", "# screen 648\n", "# screen 99999x5\n", "# screen -5x10\n"})
        EXPECT_FALSE(RecordingHeader::Read(base + bad, why)) << bad;
}
