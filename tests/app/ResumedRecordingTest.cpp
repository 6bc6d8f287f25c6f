#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/GameLaunch.hpp"
#include "../support/TempFolder.hpp"
#include "app/GameLauncher.hpp"
#include "app/RunRecorder.hpp"
#include "app/RunRecording.hpp"
#include "board/ReplayWorker.hpp"
#include "core/SaveVersions.hpp"
#include "engine/app/Application.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/ResultScenes.hpp"

using namespace qm;

namespace {

using Result = qmtest::LaunchResult;
using qmtest::WithoutCpu;

// A window whose frames last unevenly long, the built-in player at its keys.
class Window : public eng::HeadlessPlatform {
public:
    bool Headless() const override { return false; }
    float NextFrameDelta() override {
        HeadlessPlatform::NextFrameDelta();
        return (++m_Frames % 4 == 0) ? 0.05f : 0.011f;
    }

private:
    int m_Frames = 0;
};

LaunchHooks GameHooks() {
    LaunchHooks hooks;
    hooks.registerScenes = [](eng::World& t_World) {
        RegisterMainScene(t_World);
        RegisterResultScenes(t_World);
    };
    hooks.firstScene = kMainScenePC;
    hooks.openWindow = [](const eng::WindowOptions&, std::string&) -> std::unique_ptr<eng::Platform> {
        return std::make_unique<Window>();
    };
    return hooks;
}

std::string Read(const std::filesystem::path& t_Path) {
    std::ifstream file(t_Path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int Count(const std::string& t_Text, const std::string& t_Part) {
    int count = 0;
    for (std::size_t at = t_Text.find(t_Part); at != std::string::npos; at = t_Text.find(t_Part, at + 1)) ++count;
    return count;
}

std::vector<std::filesystem::path> Recordings(const std::filesystem::path& t_Data) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(t_Data / RunRecorder::kFolder, error))
        files.push_back(entry.path());
    return files;
}

// The recording a data folder keeps, once there is one.
std::filesystem::path TheRecordingOrNone(const std::filesystem::path& t_Data) {
    const auto files = Recordings(t_Data);
    return files.empty() ? std::filesystem::path() : files.front();
}

// The one recording a data folder keeps.
std::filesystem::path TheRecording(const std::filesystem::path& t_Data) {
    EXPECT_EQ(Recordings(t_Data).size(), 1u);
    return TheRecordingOrNone(t_Data);
}

// The rest of the stored run, played headless by the built-in player: it prints its line.
Result Resume(const std::string& t_Data) {
    return qmtest::LaunchGame({"--headless", "--autoplay", "--quiet", "--data-dir", t_Data}, GameHooks());
}

}  // namespace

// A run left at a level start, in a window, or killed a little after a save point (its recording
// then stops at the last flush), and resumed by another process: the resumed process goes on in
// the same file, and the file replays, segment by segment, to the resumed run's own line, in
// this program and in the leaderboard service's worker.
TEST(ResumedRun, GoesOnInItsRecordingWhichReplaysToTheResumedRunsLine) {
    const struct {
        const char* name;
        bool killed;
    } cases[] = {{"quit in a window at a level start", false}, {"killed after a save point", true}};
    for (const auto& c : cases) {
        qmtest::TempFolder folder;
        const std::string data = folder.File("data");
        LaunchHooks first = GameHooks();
        std::vector<std::string> args{"--autoplay", "--quiet", "--seed", "12", "--start-day", "26", "--data-dir", data};
        if (c.killed) {
            // Stopped 30 frames after the third save point's flush, as a kill would stop it.
            args.insert(args.begin(), "--headless");
            first.killAtStop = true;
            first.stopEarly = [&data, after = 0]() mutable {
                const std::filesystem::path file = TheRecordingOrNone(data);
                if (after == 0 && !file.empty() && Count(Read(file), "\n# frame ") >= 3) after = 1;
                return after > 0 && ++after > 30;
            };
        } else {
            args.insert(args.end(), {"--quit-after-day", "27"});
        }
        static_cast<void>(qmtest::LaunchGame(args, first));
        const std::filesystem::path file = TheRecording(data);
        const std::string cut = Read(file);
        ASSERT_EQ(Count(cut, "\n# result "), 0) << c.name << ": " << cut;
        EXPECT_EQ(Count(cut, " quit\n"), c.killed ? 0 : 1) << c.name << ": " << cut;

        const Result resumed = Resume(data);
        ASSERT_EQ(resumed.status, 0) << c.name << ": " << resumed.err;
        ASSERT_NE(resumed.out.find("\"resumes\":1,"), std::string::npos) << c.name << ": " << resumed.out;
        ASSERT_EQ(TheRecording(data), file) << c.name;
        const std::string text = Read(file);
        EXPECT_EQ(text.rfind(cut, 0), 0u) << c.name << ": the first process's segment was changed";
        EXPECT_EQ(Count(text, "\n# resume\n"), 1) << c.name;
        EXPECT_EQ(Count(text, "\n# result "), 1) << c.name;

        const Result replay = qmtest::LaunchGame({"--headless", "--quiet", "--replay", file.string()}, GameHooks());
        ASSERT_EQ(replay.status, 0) << c.name << ": " << replay.err;
        EXPECT_EQ(WithoutCpu(replay.out), WithoutCpu(resumed.out)) << c.name;

        std::istringstream in(text);
        std::ostringstream out;
        ASSERT_EQ(board::RunReplayWorker(10'000'000, in, out), 0);
        const board::ReplayVerdict verdict = board::ReadWorkerLine(out.str());
        ASSERT_EQ(verdict.kind, board::ReplayVerdict::Kind::Ended) << c.name << ": " << verdict.error;
        EXPECT_EQ(WithoutCpu(verdict.resultLine + "\n"), WithoutCpu(resumed.out)) << c.name;
    }
}

// Segments that no process could have played are a bad recording, refused with the reason.
TEST(ResumedRun, ARecordingWhoseSegmentsCannotBePlayedIsRefused) {
    const std::string header = "# quellmoor recording\n# version " + RecordingHeader::CurrentVersion() +
                               "\n# seed 4\n# class SURVIVOR\n# scene " + kMainScenePC + "\n";
    const std::string resume = "# resume\n# scene " + std::string(kMainScenePC) + "\n";
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"a resume first", header + resume + "5 quit\n", "the run's start was not recorded"},
        {"no frame where the first process stopped", header + "5 key down Up\n" + resume + "9 quit\n",
         "segment 1 does not say at which frame"},
        {"a run that ended before its resume", header + "# frame 9\n# result {}\n" + resume + "9 quit\n",
         "segment 1 ends the run"},
        {"a resume without its scene", header + "# frame 9\n# resume\n9 quit\n", "segment 2 names no scene"},
    };
    for (const auto& c : cases) {
        const ReplayOutcome outcome = ReplayRecording(c.text, {.maxFrames = 1000}, GameHooks());
        EXPECT_EQ(outcome.end, ReplayOutcome::End::Refused) << c.name;
        EXPECT_NE(outcome.error.find(c.says), std::string::npos) << c.name << ": " << outcome.error;
        EXPECT_NE(outcome.error.find("bad recording"), std::string::npos) << c.name << ": " << outcome.error;
    }
}

// A run stored before run files named their recording resumes into a recording of its own, which
// says it begins at a resume and is refused as a replay of the whole run.
TEST(ResumedRun, ARunStoredWithoutItsRecordingsNameStartsARecordingOfItsOwn) {
    qmtest::TempFolder folder;
    const std::string data = folder.File("data");
    ASSERT_EQ(qmtest::LaunchGame({"--headless", "--autoplay", "--quiet", "--seed", "12", "--start-day", "26",
                                  "--quit-after-day", "27", "--data-dir", data},
                                 GameHooks())
                  .status,
              0);
    // The save as the version before named no recording.
    const auto edit = [&data](const std::string& t_File, const auto& t_Change) {
        const std::filesystem::path path = std::filesystem::path(data) / t_File;
        nlohmann::json json = nlohmann::json::parse(Read(path));
        t_Change(json["values"]);
        std::ofstream(path, std::ios::trunc) << json.dump(1, '\t');
    };
    edit("Run.json", [](nlohmann::json& t_Values) { t_Values.erase("Recording"); });
    edit("Game.json", [](nlohmann::json& t_Values) {
        t_Values["Save_Version"]["value"] = static_cast<int>(RunSaveVersion::SAVE_FILES);
    });
    const std::filesystem::path first = TheRecording(data);

    const Result resumed = Resume(data);
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    ASSERT_NE(resumed.out.find("\"resumes\":1,"), std::string::npos) << resumed.out;
    const auto files = Recordings(data);
    ASSERT_EQ(files.size(), 2u);
    const std::filesystem::path second = files[0] == first ? files[1] : files[0];
    const std::string text = Read(second);
    EXPECT_NE(text.find("# resume\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n# result "), std::string::npos) << text;
    EXPECT_EQ(Count(Read(first), "# resume"), 0) << "the first process's file was changed";

    const Result replay = qmtest::LaunchGame({"--headless", "--quiet", "--replay", second.string()}, GameHooks());
    EXPECT_EQ(replay.status, 2);
    EXPECT_NE(replay.err.find("the run's start was not recorded"), std::string::npos) << replay.err;
}

// A page's loop has no stop at a frame: a sitting that stopped without a quit is refused there
// with its reason, not played on for ever.
TEST(ResumedRun, APageRefusesARecordingWithASittingThatStoppedWithoutAQuit) {
    qmtest::TempFolder folder;
    const std::string text = "# quellmoor recording\n# version " + RecordingHeader::CurrentVersion() +
                             "\n# seed 4\n# class SURVIVOR\n# scene " + kMainScenePC +
                             "\n# frame 9\n# resume\n# scene " + kMainScenePC + "\n9 quit\n";
    const std::string file = folder.Write("crashed.qmrec", text);
    LaunchHooks hooks = GameHooks();
    bool looped = false;
    hooks.runLoop = [&looped](std::unique_ptr<eng::Application>, LoopEnded) {
        looped = true;
        return 0;
    };
    const Result replay = qmtest::LaunchGame({"--quiet", "--replay", file}, hooks);
    EXPECT_EQ(replay.status, 2);
    EXPECT_FALSE(looped);
    EXPECT_NE(replay.err.find("sitting 1 stopped without a quit"), std::string::npos) << replay.err;
}
