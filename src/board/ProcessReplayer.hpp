#pragma once
// Replays each submitted recording in a worker process of its own (this program started again
// with --replay-worker), at most a fixed number at once, with a frame cap the worker keeps and a
// time cap this side keeps by killing a worker that runs past it. Callers beyond the workers
// wait in a queue of bounded length; past it they get Busy at once, so a flood of submissions
// never ties up every HTTP thread and the boards keep answering.

#include <condition_variable>
#include <mutex>
#include <string>

#include "board/IRunReplayer.hpp"

namespace qm::board {

struct ReplayLimits {
    int workers = 2;
    int queue = 8;
    long frames = 1'000'000;
    double seconds = 60.0;
};

class ProcessReplayer final : public IRunReplayer {
public:
    // t_Program: this program's own file, started with fixed arguments; nothing of a request
    // becomes part of the command.
    ProcessReplayer(std::string t_Program, const ReplayLimits& t_Limits);
    ReplayVerdict Replay(const std::string& t_Recording) override;

private:
    ReplayVerdict RunWorker(const std::string& t_Recording) const;

    std::string m_Program;
    ReplayLimits m_Limits;
    std::mutex m_Mutex;
    std::condition_variable m_Free;
    int m_Running = 0;
    int m_Waiting = 0;
};

}  // namespace qm::board
