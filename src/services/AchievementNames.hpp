#pragma once
// The names of the achievements and leaderboards (as log lines, the profile and the achievements
// command spell them), which class completes which achievement and times which board, and the
// conversion of a play time into a board's milliseconds.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "doors/GameTypes.hpp"
#include "doors/IAchievementMaster.hpp"

namespace qm {

inline constexpr int kAchievementCount = 16;
inline constexpr int kLeaderboardCount = 8;

// Empty for a value outside the enumeration.
std::string_view ToString(AchievmentType t_Achievement);
std::string_view ToString(LeaderboardType t_Leaderboard);

// Every achievement and every board, in the order of their numbers.
std::array<AchievmentType, kAchievementCount> AllAchievements();
std::array<LeaderboardType, kLeaderboardCount> AllLeaderboards();

// SURVIVOR, ASSAULT and HUNTER have one each; any other class has none.
std::optional<AchievmentType> CompletionAchievement(PlayerClass t_PlayerClass);
std::optional<LeaderboardType> CompletionTimeLeaderboard(PlayerClass t_PlayerClass);

// The time boards keep the shortest time; the count boards the largest count.
bool LowerIsBetter(LeaderboardType t_Leaderboard);

// Milliseconds of a play time, computed as the service expects it: in 32-bit floats, each part
// cut toward zero, the seconds split into whole seconds and their fraction. 0 h 0 min 59.999 s
// gives 59999. None for a part that is negative, not finite, or too large to count.
std::optional<std::int64_t> CompletionTimeMilliseconds(float t_Hours, float t_Minutes, float t_Seconds);

}  // namespace qm
