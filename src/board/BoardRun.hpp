#pragma once
// The plain values the leaderboard service speaks: an accepted run as it is stored, an entry of a
// board as it is served, and what a board is asked for. The storage door and the HTTP side
// share them, so neither knows the other.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::board {

// The eight boards the game reports to (in the game's own order), then the daily one.
enum class BoardKind {
    SURVIVOR_TIME,
    ASSAULT_TIME,
    HUNTER_TIME,
    ENEMIES_DEFEATED,
    KNIFE_KILLS,
    ROAD_KILLS,
    HEALTH_USED,
    SHOTS_FIRED,
    DAILY
};
constexpr int kScoreBoards = 8;

// An accepted run: what its replay gave, never what the client claimed.
struct StoredRun {
    std::string name;
    std::string playerClass;  // SURVIVOR, ASSAULT, HUNTER
    std::string result;       // win, dead
    int days = 0;
    std::string rank;  // S, A, B, C or NONE
    double gameSeconds = 0.0;
    std::string date;  // YYYY-MM-DD for a daily run, else empty
    // One value per score board, in BoardKind order; unset where the run does not enter that
    // board (a lost run enters none of the eight, a won run only its own class's time board).
    std::array<std::optional<std::int64_t>, kScoreBoards> values{};
    std::string resultLine;  // the replayed result line, kept as the replay printed it
    std::string recording;
};

struct BoardQuery {
    BoardKind board = BoardKind::DAILY;
    std::string date;         // DAILY: the date asked for (required); other boards: ignored
    std::string playerClass;  // empty: every class
    int limit = 100;
};

struct BoardEntry {
    int pos = 0;
    std::int64_t id = 0;
    std::string name;
    std::string playerClass;
    std::string result;
    int days = 0;
    std::string rank;
    double gameSeconds = 0.0;
    std::int64_t value = 0;
};

}  // namespace qm::board
