#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "../support/TempFolder.hpp"
#include "board/ProcessReplayer.hpp"

using namespace qm::board;

namespace {

// A stand-in for the worker program: a shell script that behaves as t_Body says.
std::string Worker(const qmtest::TempFolder& t_Folder, const std::string& t_Name, const std::string& t_Body) {
    const std::string path = t_Folder.Write(t_Name, "#!/bin/sh\n" + t_Body + "\n");
    chmod(path.c_str(), 0755);
    return path;
}

ReplayLimits Limits(int t_Workers, int t_Queue, double t_Seconds) {
    ReplayLimits limits;
    limits.workers = t_Workers;
    limits.queue = t_Queue;
    limits.seconds = t_Seconds;
    return limits;
}

}  // namespace

TEST(ProcessReplayer, TheWorkersAnswerIsTheVerdictAndABrokenWorkerIsTheServicesFault) {
    const qmtest::TempFolder folder;
    // Reads the recording to its end, as the real worker does, then answers.
    const std::string ended = Worker(folder, "ended.sh",
                                     "cat > /dev/null\necho '{\"result\":{\"result\":\"win\"},\"values\":[1,null,null,"
                                     "2,3,4,5,6]}'");
    const ReplayVerdict verdict = ProcessReplayer(ended, Limits(1, 0, 30)).Replay(std::string(300000, 'x'));
    ASSERT_EQ(verdict.kind, ReplayVerdict::Kind::Ended) << verdict.error;
    EXPECT_EQ(verdict.resultLine, R"({"result":"win"})");
    EXPECT_EQ(verdict.values[0], 1);
    EXPECT_FALSE(verdict.values[1]);

    // A worker that leaves without reading breaks the pipe under a long recording: a failed
    // replay, not the end of the service.
    const std::string leaves = Worker(folder, "leaves.sh", "exit 0");
    EXPECT_EQ(ProcessReplayer(leaves, Limits(1, 0, 30)).Replay(std::string(1 << 20, 'x')).kind,
              ReplayVerdict::Kind::Failed);

    const std::string crashes = Worker(folder, "crashes.sh", "kill -SEGV $$");
    EXPECT_EQ(ProcessReplayer(crashes, Limits(1, 0, 30)).Replay("run").kind, ReplayVerdict::Kind::Failed);
    EXPECT_EQ(ProcessReplayer(folder.File("missing"), Limits(1, 0, 30)).Replay("run").kind,
              ReplayVerdict::Kind::Failed);
}

TEST(ProcessReplayer, AReplayPastTheTimeCapIsStoppedAndTheFullPoolAnswersBusy) {
    const qmtest::TempFolder folder;
    // Marks that it began, then never ends.
    const std::string started = folder.File("started");
    const std::string endless = Worker(folder, "endless.sh", "touch '" + started + "'\nexec sleep 600");
    ProcessReplayer replayer(endless, Limits(1, 0, 1.0));
    auto first = std::async(std::launch::async, [&replayer] { return replayer.Replay("run"); });
    while (!std::filesystem::exists(started)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(replayer.Replay("run").kind, ReplayVerdict::Kind::Busy) << "one worker, no queue";
    const ReplayVerdict stopped = first.get();
    EXPECT_EQ(stopped.kind, ReplayVerdict::Kind::TimedOut) << stopped.error;
    EXPECT_NE(stopped.error.find("longer than 1"), std::string::npos) << stopped.error;
    // The stopped worker gave its place back.
    std::filesystem::remove(started);
    EXPECT_EQ(replayer.Replay("run").kind, ReplayVerdict::Kind::TimedOut);
}
