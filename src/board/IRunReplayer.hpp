#pragma once
// The door from the leaderboard service to the game's replay code: a recording's text goes in,
// what the game's own code made of it comes out. The service never computes a score itself;
// everything it stores comes through here. Called from the HTTP threads, several at once; an
// implementation bounds how many replays run together and how long each may take, and answers
// Busy rather than queueing without end.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "board/BoardRun.hpp"

namespace qm::board {

struct ReplayVerdict {
    enum class Kind {
        Ended,       // the run ended: resultLine and values hold what the replay gave
        Unplayable,  // the game could not play it (a bad header, no end within the frame cap)
        TimedOut,    // the replay ran past the time cap and was stopped
        Busy,        // every worker is taken and the queue is full: try again later
        Failed       // the replay itself broke (the worker crashed); the service's fault, not the run's
    };
    Kind kind = Kind::Failed;
    std::string resultLine;
    std::array<std::optional<std::int64_t>, kScoreBoards> values{};
    std::string error;  // a whole sentence, for everything but Ended
};

class IRunReplayer {
public:
    virtual ~IRunReplayer() = default;
    static IRunReplayer& Null();
    virtual ReplayVerdict Replay(const std::string& t_Recording) = 0;
};

class NullRunReplayer final : public IRunReplayer {
public:
    ReplayVerdict Replay(const std::string&) override {
        return {ReplayVerdict::Kind::Busy, {}, {}, "this service replays nothing"};
    }
};

inline IRunReplayer& IRunReplayer::Null() {
    static NullRunReplayer s_Null;
    return s_Null;
}

}  // namespace qm::board
