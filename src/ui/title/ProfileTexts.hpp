#pragma once
// What the achievements and leaderboards screens say: each achievement's title and how it is
// earned, each board's title, and a board's best value as the player reads it (a time board's
// milliseconds as "HH:MM:SS", a count as its number).

#include <cstdint>
#include <string>

#include "doors/IAchievementMaster.hpp"

namespace qm {

std::string AchievementTitle(AchievmentType t_Achievement);
std::string AchievementDescription(AchievmentType t_Achievement);
std::string LeaderboardTitle(LeaderboardType t_Leaderboard);
std::string LeaderboardValueText(LeaderboardType t_Leaderboard, std::int64_t t_Best);

}  // namespace qm
