#pragma once
// What each board ranks and how: its name on the wire, the value a run brings to it, and the
// rules shared by the HTTP side and the page (the time shown for an entry, the dates and
// classes a query may name). Kept apart from the storage so every store ranks alike.

#include <optional>
#include <string>
#include <string_view>

#include "board/BoardRun.hpp"
#include "doors/RunStatistics.hpp"

namespace qm::board {

std::string_view BoardName(BoardKind t_Board);
std::optional<BoardKind> ParseBoard(std::string_view t_Name);
// Lower is better on the three time boards and on the daily one; higher on the counts.
bool LowerIsBetter(BoardKind t_Board);

// The values a finished run brings to the eight score boards: only a won run enters them, as
// the game reports only a completed run; a time board takes the play time in milliseconds.
std::array<std::optional<std::int64_t>, kScoreBoards> ScoreValues(const RunStatistics& t_Stats, bool t_Won);
// The game's completion time in milliseconds from its three play-time parts.
std::int64_t CompletionMilliseconds(float t_Hours, float t_Minutes, float t_Seconds);

// "HH:MM:SS" of a run's game seconds (hours may take more digits).
std::string ClockText(double t_Seconds);
bool IsDate(std::string_view t_Text);  // YYYY-MM-DD with a real month and day
bool IsPlayerClassName(std::string_view t_Text);

}  // namespace qm::board
