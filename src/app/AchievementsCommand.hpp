#pragma once
// `quellmoor achievements [--data-dir DIR] [--json]`: prints what the player's profile holds,
// without opening the game: the achievements unlocked, the best value of every leaderboard with
// its date, and per class whether it can be chosen, its best rank and best time. With --json it
// prints one object on one line:
//   {"achievements":["SURVIVALIST_I",...],"leaderboards":{"ENEMIES_DEFEATED":N,...},
//    "classes":{"SURVIVOR":{"unlocked":true,"rank":"B"|null,"time":"00:21:13"|null},...}}
// (time boards in milliseconds). It only reads: a profile that does not exist yet prints as a
// fresh one, and a damaged one prints as a fresh one too, with a message and exit status 1, and
// is left where it is for the game's own recovery.

#include <ostream>
#include <string>
#include <vector>

namespace qm {

// t_Args are the arguments after "achievements" (a leading "achievements" is skipped too). A bad
// option prints the usage to standard error and returns 2.
int RunAchievementsCommand(const std::vector<std::string>& t_Args);
int RunAchievementsCommand(const std::vector<std::string>& t_Args, std::ostream& t_Out, std::ostream& t_Err);

}  // namespace qm
