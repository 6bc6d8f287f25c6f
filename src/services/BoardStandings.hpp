#pragma once
// The best run of each of the eight boards on the leaderboard service the player named, fetched
// in the background for the title's Leaderboards screen (GET /api/boards, one board after the
// other) so the screen opens at once and fills in when the answers come. Every fetch has its own
// shared state, so a screen closed before the answers come leaves nothing waiting on it: the
// desktop's thread is detached and finishes its requests into state nobody reads any more, and
// the browser's fetch answers find it the same way.
//
// ReadStandings is the reading of one board's answer, kept apart so that it is plain to test.

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "services/AchievementNames.hpp"

namespace qm {

struct BoardTop {
    std::string name;
    std::int64_t value = 0;
};

// The first entry of a board's answer; nullopt for an empty board, and t_Error set (a sentence)
// for an answer that is not a board.
std::optional<BoardTop> ReadStandings(std::string_view t_Body, std::string& t_Error);

class BoardStandings {
public:
    enum class State { Fetching, Ready, Unreachable };

    // Starts fetching from t_Address ("http://host:port").
    explicit BoardStandings(const std::string& t_Address);

    State GetState() const;
    // The best of each board, in AllLeaderboards' order (nullopt: no run there yet).
    std::array<std::optional<BoardTop>, kLeaderboardCount> Tops() const;
    // Why the service could not be read, once Unreachable.
    std::string Problem() const;

private:
    struct Shared {
        mutable std::mutex mutex;
        State state = State::Fetching;
        std::array<std::optional<BoardTop>, kLeaderboardCount> tops{};
        std::string problem;
        int answered = 0;
    };
    std::shared_ptr<Shared> m_Shared = std::make_shared<Shared>();
};

}  // namespace qm
