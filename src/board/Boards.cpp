/*
 * Holds the ranking rules and text checks that the service uses: names to board kinds and back,
 * the direction of each ranking, the values a run earns, and the clock, date and class formats.
 * The functions depend on their arguments and constant tables alone, so they can be called from
 * several threads in any order. Scores travel as optional integers, where an empty one means the
 * run does not enter that board.
 */
#include "board/Boards.hpp"

#include <array>
#include <cmath>
#include <cstdio>

namespace qm::board {

namespace {

// Position is meaning: BoardName indexes this table with the enum value and ParseBoard casts the
// position back. A new board needs its name at the same place as its enumerator, with DAILY at
// index kScoreBoards.
constexpr std::array<std::string_view, kScoreBoards + 1> kNames{
    "SURVIVOR_TIME", "ASSAULT_TIME", "HUNTER_TIME", "ENEMIES_DEFEATED", "KNIFE_KILLS", "ROAD_KILLS",
    "HEALTH_USED",   "SHOTS_FIRED",  "DAILY",
};

bool Digits(std::string_view t_Text) {
    for (const char c : t_Text)
        if (c < '0' || c > '9') return false;
    // Empty text has no wrong character but is still not a number.
    return !t_Text.empty();
}

// Expects text that Digits has accepted; it does not check characters or overflow. IsDate passes
// at most four digits.
int Number(std::string_view t_Text) {
    int value = 0;
    for (const char c : t_Text) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

std::string_view BoardName(BoardKind t_Board) { return kNames[static_cast<std::size_t>(t_Board)]; }

// The match is exact, case included, so "daily" gives nullopt.
std::optional<BoardKind> ParseBoard(std::string_view t_Name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == t_Name) return static_cast<BoardKind>(i);
    return std::nullopt;
}

bool LowerIsBetter(BoardKind t_Board) {
    return t_Board == BoardKind::SURVIVOR_TIME || t_Board == BoardKind::ASSAULT_TIME ||
           t_Board == BoardKind::HUNTER_TIME || t_Board == BoardKind::DAILY;
}

std::int64_t CompletionMilliseconds(float t_Hours, float t_Minutes, float t_Seconds) {
    const float whole = std::floor(t_Seconds);
    return static_cast<std::int64_t>(t_Hours * 3600000.0f) + static_cast<std::int64_t>(t_Minutes * 60000.0f) +
           static_cast<std::int64_t>(static_cast<std::int32_t>(whole) * 1000) +
           static_cast<std::int64_t>((t_Seconds - whole) * 1000.0f);
}

std::array<std::optional<std::int64_t>, kScoreBoards> ScoreValues(const RunStatistics& t_Stats, bool t_Won) {
    std::array<std::optional<std::int64_t>, kScoreBoards> values{};
    if (!t_Won) return values;
    const auto at = [&values](BoardKind t_Board) -> std::optional<std::int64_t>& {
        return values[static_cast<std::size_t>(t_Board)];
    };
    const std::int64_t time =
        CompletionMilliseconds(t_Stats.m_PlaytimeHours, t_Stats.m_PlaytimeMinutes, t_Stats.m_PlaytimeSeconds);
    // A run enters the time board of its own class and leaves the other two empty. With class NONE
    // it enters no time board, yet the counts below are still set.
    switch (t_Stats.m_PlayerClass) {
        case PlayerClass::SURVIVOR: at(BoardKind::SURVIVOR_TIME) = time; break;
        case PlayerClass::ASSAULT: at(BoardKind::ASSAULT_TIME) = time; break;
        case PlayerClass::HUNTER: at(BoardKind::HUNTER_TIME) = time; break;
        case PlayerClass::NONE: break;
    }
    at(BoardKind::ENEMIES_DEFEATED) = t_Stats.m_EnemiesDefeated;
    at(BoardKind::KNIFE_KILLS) = t_Stats.m_KnifeKills;
    at(BoardKind::ROAD_KILLS) = t_Stats.m_RoadKills;
    at(BoardKind::HEALTH_USED) = t_Stats.m_HealthItemsUsed;
    at(BoardKind::SHOTS_FIRED) = t_Stats.m_ShotsFired;
    return values;
}

// Fractions are dropped: 3725.9 becomes 3725 and prints 01:02:05. Zero, negative and NaN input all
// print 00:00:00, as none of them is greater than 0.
std::string ClockText(double t_Seconds) {
    const long total = t_Seconds > 0 ? static_cast<long>(t_Seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

bool IsDate(std::string_view t_Text) {
    // The length is tested first, so the indexing and the substr calls below stay inside the text.
    if (t_Text.size() != 10 || t_Text[4] != '-' || t_Text[7] != '-') return false;
    const auto year = t_Text.substr(0, 4), month = t_Text.substr(5, 2), day = t_Text.substr(8, 2);
    if (!Digits(year) || !Digits(month) || !Digits(day)) return false;
    const int y = Number(year), m = Number(month), d = Number(day);
    if (m < 1 || m > 12 || d < 1) return false;
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The extra day applies to February alone: 2024-02-29 passes with 28 + 1, while 1900-02-29
    // fails, as 1900 divides by 100 but not by 400.
    return d <= kDays[static_cast<std::size_t>(m - 1)] + (m == 2 && leap ? 1 : 0);
}

bool IsPlayerClassName(std::string_view t_Text) {
    return t_Text == "SURVIVOR" || t_Text == "ASSAULT" || t_Text == "HUNTER";
}

}  // namespace qm::board
