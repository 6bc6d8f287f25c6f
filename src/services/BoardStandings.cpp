/*
 * Asks the service for the top entry of each board and gathers the answers in a Shared block that
 * the requests co-own with the object. The constructor starts the requests; each answer goes
 * through take, which reads it with ReadStandings and moves the state from Fetching to Ready after
 * the last board, or to Unreachable at the first problem. The getters copy out under the same
 * mutex, so they can be polled from another thread.
 */
#include "services/BoardStandings.hpp"

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/net/HttpClient.hpp"

namespace qm {

namespace {

constexpr int kTimeoutMilliseconds = 4000;

std::string BoardPath(LeaderboardType t_Board) { return "/api/boards?board=" + std::string(ToString(t_Board)); }

}  // namespace

// An empty board and a bad answer both give nullopt; only t_Error tells them apart, and it is left
// untouched for an empty board, so the caller must pass in an empty string.
std::optional<BoardTop> ReadStandings(std::string_view t_Body, std::string& t_Error) {
    const nlohmann::json answer = nlohmann::json::parse(t_Body, nullptr, false);
    if (!answer.is_object() || !answer.contains("entries") || !answer["entries"].is_array()) {
        t_Error = "its answer is not a board";
        return std::nullopt;
    }
    const nlohmann::json& entries = answer["entries"];
    if (entries.empty()) return std::nullopt;
    const nlohmann::json& first = entries.front();
    if (!first.is_object() || !first.contains("name") || !first["name"].is_string() || !first.contains("value") ||
        !first["value"].is_number_integer()) {
        t_Error = "its board's first entry has no name or value";
        return std::nullopt;
    }
    return BoardTop{first["name"].get<std::string>(), first["value"].get<std::int64_t>()};
}

BoardStandings::BoardStandings(const std::string& t_Address) {
    std::string error;
    const auto address = eng::HttpAddress::Parse(t_Address, error);
    if (!address) {
        // No lock is needed here, since no request has been given m_Shared yet.
        m_Shared->state = State::Unreachable;
        m_Shared->problem = error;
        return;
    }
    // One board's answer into the shared state; false once the service is known unreachable.
    const auto take = [](Shared& t_Shared, std::size_t t_Index, const eng::HttpAnswer& t_Answer) {
        const std::lock_guard lock(t_Shared.mutex);
        // Browser requests are all started without waiting for each other, so answers can still
        // come after a failure; they are dropped and the first problem stays.
        if (t_Shared.state != State::Fetching) return false;
        std::string problem;
        if (t_Answer.status == 200) {
            t_Shared.tops[t_Index] = ReadStandings(t_Answer.body, problem);
        } else {
            problem = t_Answer.status == 0 ? t_Answer.error : "it answered " + std::to_string(t_Answer.status);
        }
        if (!problem.empty()) {
            t_Shared.state = State::Unreachable;
            t_Shared.problem = problem;
            return false;
        }
        // An empty board counts as answered too, so Ready means that each board has replied, not
        // that each has a run.
        if (++t_Shared.answered == kLeaderboardCount) t_Shared.state = State::Ready;
        return true;
    };
#if defined(__EMSCRIPTEN__)
    const auto boards = AllLeaderboards();
    for (std::size_t i = 0; i < boards.size(); ++i)
        eng::HttpRequestAsync(*address, "GET", BoardPath(boards[i]), "", kTimeoutMilliseconds,
                              [shared = m_Shared, i, take](eng::HttpAnswer t_Answer) { take(*shared, i, t_Answer); });
#else
    // The thread captures copies and never this, because it may outlive the object. It stops at
    // the first failure, so a dead service costs one timeout instead of one per board.
    std::thread([shared = m_Shared, address = *address, take] {
        const auto boards = AllLeaderboards();
        for (std::size_t i = 0; i < boards.size(); ++i) {
            const eng::HttpAnswer answer =
                eng::HttpRequest(address, "GET", BoardPath(boards[i]), "", kTimeoutMilliseconds);
            if (!take(*shared, i, answer)) return;
        }
    }).detach();
#endif
}

BoardStandings::State BoardStandings::GetState() const {
    const std::lock_guard lock(m_Shared->mutex);
    return m_Shared->state;
}

// While the state is Fetching this may be partly filled. Ready is set under the same lock as the
// last entry, so a caller that has seen Ready gets the full set.
std::array<std::optional<BoardTop>, kLeaderboardCount> BoardStandings::Tops() const {
    const std::lock_guard lock(m_Shared->mutex);
    return m_Shared->tops;
}

std::string BoardStandings::Problem() const {
    const std::lock_guard lock(m_Shared->mutex);
    return m_Shared->problem;
}

}  // namespace qm
