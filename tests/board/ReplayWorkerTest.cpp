/*
 * Records a real headless game played by the built-in player, then replays the recording through
 * the worker's own function in the same process. RecordLastDay yields the result line and the
 * recording, and Work feeds a recording in through string streams and decodes the line that comes
 * out. The tests compare the two result lines and check how unplayable input is reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../support/GameLaunch.hpp"
#include "../support/TempFolder.hpp"
#include "board/ReplayWorker.hpp"
#include "scenes/MainScene.hpp"

using namespace qm::board;

namespace {

// The last day of a run played by the built-in player, recorded: its result line and the file.
struct Recorded {
    // The first line the game printed, without its line break.
    std::string line;
    std::string recording;
};

// The data directory lies in the temporary folder, which keeps the game's files together with the
// recording. A failed launch is only noted here, since gtest's ASSERT macros need a void function.
Recorded RecordLastDay(const qmtest::TempFolder& t_Folder) {
    qm::LaunchHooks hooks;
    hooks.registerScenes = qm::RegisterMainScene;
    hooks.firstScene = qm::kMainScenePC;
    const std::string file = t_Folder.File("run.rec");
    const auto run = qmtest::LaunchGame({"--headless", "--quiet", "--autoplay", "--seed", "7", "--start-day", "28",
                                         "--record", file, "--data-dir", t_Folder.File("data")},
                                        hooks);
    EXPECT_EQ(run.status, 0) << run.err;
    // Binary mode keeps the bytes as the game wrote them.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return {run.out.substr(0, run.out.find('\n')), text.str()};
}

// The worker returns 0 even for a recording it cannot play; the verdict travels in the text it
// writes, not in its status.
ReplayVerdict Work(const std::string& t_Recording, long t_Frames) {
    std::istringstream in(t_Recording);
    std::ostringstream out;
    EXPECT_EQ(RunReplayWorker(t_Frames, in, out), 0);
    return ReadWorkerLine(out.str());
}

}  // namespace

TEST(ReplayWorker, ARecordingReplaysInProcessToItsRunsLineAndBoardValues) {
    const qmtest::TempFolder folder;
    const Recorded recorded = RecordLastDay(folder);
    ASSERT_FALSE(recorded.line.empty());
    const ReplayVerdict verdict = Work(recorded.recording, 1'000'000);
    ASSERT_EQ(verdict.kind, ReplayVerdict::Kind::Ended) << verdict.error;
    auto replayed = nlohmann::json::parse(verdict.resultLine);
    auto played = nlohmann::json::parse(recorded.line);
    // Processor time differs from run to run, so it is dropped from both sides; the other fields
    // must match exactly.
    replayed.erase("cpu_seconds");
    played.erase("cpu_seconds");
    EXPECT_EQ(replayed, played);
    // The test does not presume that the built-in player wins. It takes the outcome from the
    // recorded line and expects a survivor time only after a win.
    const bool won = played["result"] == "win";
    EXPECT_EQ(verdict.values[static_cast<std::size_t>(BoardKind::SURVIVOR_TIME)].has_value(), won);
    EXPECT_EQ(verdict.values[static_cast<std::size_t>(BoardKind::HUNTER_TIME)].has_value(), false);
    if (won) {
        EXPECT_EQ(verdict.values[static_cast<std::size_t>(BoardKind::ENEMIES_DEFEATED)], played["kills"].get<int>());
    }
}

TEST(ReplayWorker, ARunPastTheFrameCapOrNoRecordingAtAllIsUnplayable) {
    const qmtest::TempFolder folder;
    const Recorded recorded = RecordLastDay(folder);
    // Far fewer frames than the run needs, and the error must name the cap.
    const ReplayVerdict capped = Work(recorded.recording, 100);
    EXPECT_EQ(capped.kind, ReplayVerdict::Kind::Unplayable);
    EXPECT_NE(capped.error.find("100 frames"), std::string::npos) << capped.error;

    const ReplayVerdict garbage = Work("\x01\x02 not a recording", 1000);
    EXPECT_EQ(garbage.kind, ReplayVerdict::Kind::Unplayable);
    EXPECT_NE(garbage.error.find("no recording"), std::string::npos) << garbage.error;

    EXPECT_EQ(ReadWorkerLine("").kind, ReplayVerdict::Kind::Failed);
    // Readable JSON, but with one board value only. An incomplete answer counts as a failed
    // worker, not as an unplayable recording.
    EXPECT_EQ(ReadWorkerLine(R"({"result":{},"values":[1]})").kind, ReplayVerdict::Kind::Failed);
}
