#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/GameLaunch.hpp"
#include "../support/TempFolder.hpp"
#include "app/GameLauncher.hpp"
#include "app/RunRecording.hpp"
#include "core/SceneNames.hpp"
#include "engine/app/Application.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/scene/World.hpp"
#include "input/PlayerSettings.hpp"
#include "scenes/GameScenes.hpp"

using namespace qm;

namespace {

// The program as main builds it, counting the applications the session opened.
LaunchHooks GameHooks(int& t_Worlds) {
    LaunchHooks hooks;
    hooks.registerScenes = [&t_Worlds](eng::World& t_World) {
        ++t_Worlds;
        RegisterGameScenes(t_World);
    };
    hooks.firstScene = kTitleScreenScene;
    hooks.runScene = kMainScenePC;
    hooks.applyOptions = [](const Options&, eng::Application& t_App) { ApplyPlayerSettings(t_App.GetWorld()); };
    return hooks;
}

// Every file below t_Folder with its bytes, the recordings aside.
std::map<std::string, std::string> Files(const std::filesystem::path& t_Folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(t_Folder)) {
        const std::string name = std::filesystem::relative(entry.path(), t_Folder).string();
        if (!entry.is_regular_file() || name.starts_with("recordings")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[name] = bytes.str();
    }
    return files;
}

// A person's short run, recorded with --record as the recorder keeps it in recordings/: its
// start note after the header, and its result line at the end.
std::string RecordedRun(const qmtest::TempFolder& t_Tmp) {
    int worlds = 0;
    const std::string play = t_Tmp.Write("play.txt", "150 key down Right\n160 key up Right\n900 quit\n");
    const std::string file = t_Tmp.File("run.qmrec");
    const auto recorded = qmtest::LaunchGame({"--headless", "--class", "SURVIVOR", "--seed", "5", "--input", play,
                                              "--record", file, "--data-dir", t_Tmp.File("recording-run")},
                                             GameHooks(worlds));
    EXPECT_EQ(recorded.status, 0) << recorded.err;
    std::ifstream in(file);
    std::string text, line;
    bool noted = false;
    while (std::getline(in, line)) {
        if (!noted && !line.starts_with("#")) {
            text += "# started 2027-01-03T18:40:05Z\n";
            noted = true;
        }
        text += line + "\n";
    }
    return text + "# result {\"seed\":5,\"class\":\"SURVIVOR\",\"result\":\"dead\",\"days\":1,\"game_seconds\":9.0}\n";
}

// The title on a first start: the splash, the tutorial closed at once, then the main menu.
const std::string kToMainMenu = "30 key down Return\n31 key up Return\n60 key down Escape\n61 key up Escape\n";
// Then down to Replays, into the list, and its newest row chosen.
const std::string kToFirstReplay = kToMainMenu +
                                   "90 key down Down\n91 key up Down\n100 key down Down\n101 key up Down\n"
                                   "110 key down Return\n111 key up Return\n140 key down Return\n141 key up Return\n";

}  // namespace

// Replays, then the newest row: the recording plays in the viewer on the same platform, Escape
// at its end opens the title again, and the player's own folder ends as a session without the
// replay leaves it.
TEST(InGameReplay, ARowOfTheReplaysListPlaysAndTheTitleComesBack) {
    qmtest::TempFolder tmp;
    const std::string recording = RecordedRun(tmp);
    const std::filesystem::path watched = tmp / "watched";
    const std::filesystem::path untouched = tmp / "untouched";
    for (const auto& folder : {watched, untouched})
        tmp.Write(std::filesystem::relative(folder / "recordings" / "20270103-184005-SURVIVOR-5.qmrec", tmp.Path()),
                  recording);

    int worlds = 0;
    const std::string watch =
        tmp.Write("watch.txt", kToFirstReplay + "1200 key down Escape\n1201 key up Escape\n1300 quit\n");
    const auto session =
        qmtest::LaunchGame({"--headless", "--data-dir", watched.string(), "--input", watch}, GameHooks(worlds));
    EXPECT_EQ(session.status, 0) << session.err;
    EXPECT_EQ(worlds, 3) << "the title, the replay, the title again";

    int plainWorlds = 0;
    const std::string plain = tmp.Write("plain.txt", kToMainMenu + "1300 quit\n");
    qmtest::LaunchGame({"--headless", "--data-dir", untouched.string(), "--input", plain}, GameHooks(plainWorlds));
    EXPECT_EQ(plainWorlds, 1);
    EXPECT_EQ(Files(watched), Files(untouched)) << "the replay kept its saves in a scratch profile";
}

// A window whose input comes from a script, counting the windows the session opened.
class ScriptedWindow : public eng::HeadlessPlatform {
public:
    explicit ScriptedWindow(const std::string& t_Script) { SetScript(eng::InputScript::Parse(t_Script, "window")); }
    bool Headless() const override { return false; }
};

// In a window the same: the viewer plays on the one window the game opened, and the title comes
// back on it.
TEST(InGameReplay, TheReplayPlaysInTheGamesOwnWindow) {
    qmtest::TempFolder tmp;
    tmp.Write("data/recordings/20270103-184005-SURVIVOR-5.qmrec", RecordedRun(tmp));
    int worlds = 0;
    int windows = 0;
    LaunchHooks hooks = GameHooks(worlds);
    const std::string input = kToFirstReplay + "1200 key down Escape\n1201 key up Escape\n1300 quit\n";
    hooks.openWindow = [&windows, &input](const eng::WindowOptions&, std::string&) -> std::unique_ptr<eng::Platform> {
        ++windows;
        return std::make_unique<ScriptedWindow>(input);
    };
    const auto session = qmtest::LaunchGame({"--data-dir", tmp.File("data")}, hooks);
    EXPECT_EQ(session.status, 0) << session.err;
    EXPECT_EQ(worlds, 3) << "the title, the replay, the title again";
    EXPECT_EQ(windows, 1);
}

// Closing the window while the replay plays ends the game there: no title opens behind it.
TEST(InGameReplay, AWindowClosedDuringTheReplayEndsTheGame) {
    qmtest::TempFolder tmp;
    tmp.Write("data/recordings/20270103-184005-SURVIVOR-5.qmrec", RecordedRun(tmp));
    int worlds = 0;
    const std::string watch = tmp.Write("watch.txt", kToFirstReplay + "400 quit\n");
    const auto session =
        qmtest::LaunchGame({"--headless", "--data-dir", tmp.File("data"), "--input", watch}, GameHooks(worlds));
    EXPECT_EQ(session.status, 0) << session.err;
    EXPECT_EQ(worlds, 2) << "the title and the replay";
}

// The recorded player pressed Return on the results and the title opened in the replay: the
// replay ends there, and the session's own title follows without an Escape.
TEST(InGameReplay, TheRecordedReturnFromTheResultsEndsTheReplay) {
    qmtest::TempFolder tmp;
    tmp.Write("data/recordings/20270103-184005-SURVIVOR-5.qmrec",
              "# quellmoor recording\n# version " + RecordingHeader::CurrentVersion() + "\n# seed 5\n# scene " +
                  kGameOverScene +
                  "\n# start-day 1\n# touch false\n# autoplay false\n# started 2027-01-03T18:40:05Z\n"
                  "1 delta 0.0166666675\n60 key down Return\n61 key up Return\n700 quit\n"
                  "# result {\"class\":\"SURVIVOR\",\"result\":\"dead\",\"days\":1}\n");
    int worlds = 0;
    const std::string watch = tmp.Write("watch.txt", kToFirstReplay + "600 quit\n");
    const auto session =
        qmtest::LaunchGame({"--headless", "--data-dir", tmp.File("data"), "--input", watch}, GameHooks(worlds));
    EXPECT_EQ(session.status, 0) << session.err;
    EXPECT_EQ(worlds, 3) << "the title, the replay up to its title, the session's title";
}

// A recording another version made cannot play: the title opens again and nothing else happens.
TEST(InGameReplay, ARecordingThatCannotPlayLeadsBackToTheTitle) {
    qmtest::TempFolder tmp;
    tmp.Write(
        "data/recordings/20270103-184005-SURVIVOR-5.qmrec",
        "# quellmoor recording\n# version 0.0.1+1\n# seed 5\n# class SURVIVOR\n"
        "# started 2027-01-03T18:40:05Z\n10 quit\n# result {\"class\":\"SURVIVOR\",\"result\":\"win\",\"days\":28}\n");
    int worlds = 0;
    const std::string watch = tmp.Write("watch.txt", kToFirstReplay + "300 quit\n");
    const auto session =
        qmtest::LaunchGame({"--headless", "--data-dir", tmp.File("data"), "--input", watch}, GameHooks(worlds));
    EXPECT_EQ(session.status, 0);
    EXPECT_EQ(worlds, 2) << "the title, and the title again";
    EXPECT_NE(session.err.find("was made by version 0.0.1+1"), std::string::npos) << session.err;
}

// In a page the loop is the page's: choosing a row hands the recording's text to the page (which
// starts afresh to play it) and the game goes on at the title, in the same world.
TEST(InGameReplay, InAPageTheChosenRecordingIsHandedToThePage) {
    qmtest::TempFolder tmp;
    const std::string recording = RecordedRun(tmp);
    const std::filesystem::path folder = tmp / "page";
    tmp.Write(std::filesystem::relative(folder / "recordings" / "20270103-184005-SURVIVOR-5.qmrec", tmp.Path()),
              recording);

    int worlds = 0;
    LaunchHooks hooks = GameHooks(worlds);
    std::vector<std::string> handed;
    hooks.watchInPage = [&handed](const std::string& t_Recording) {
        handed.push_back(t_Recording);
        return true;
    };
    std::string sceneAfter;
    hooks.runLoop = [&sceneAfter](std::unique_ptr<eng::Application> t_App, LoopEnded) {
        for (int frame = 0; frame < 400 && t_App->Step(); ++frame) {}
        sceneAfter = t_App->GetWorld().ActiveSceneName();
        return t_App->Finish();
    };
    const std::string watch = tmp.Write("watch.txt", kToFirstReplay);
    const auto session = qmtest::LaunchGame({"--headless", "--data-dir", folder.string(), "--input", watch}, hooks);
    EXPECT_EQ(session.status, 0) << session.err;
    EXPECT_EQ(worlds, 1) << "the page plays the recording, not this world";
    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(handed.front(), recording);
    EXPECT_EQ(sceneAfter, kTitleScreenScene);
}
