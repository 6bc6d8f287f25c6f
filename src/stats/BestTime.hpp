#pragma once
// A class's best time in the profile. It is one key, "<Class>_Best_Time", holding the whole time
// in seconds, so one write keeps it or leaves the old one: a time kept as parts could mix the
// parts of two times when a write failed half way (1:05:10 once read 0:05:50). Profiles from
// before keep it as three keys ("_Hours", "_Minutes", "_Seconds"); they are still read, and the
// next best time replaces them. The results screen writes it; the title and the profile summary
// read it through here, so all three agree.

#include <optional>
#include <string>

#include "doors/GameTypes.hpp"

namespace eng {
class SaveStore;
}

namespace qm {

// The best time of t_PlayerClass in seconds, as stored; none when the profile holds none. A
// stored value of the wrong type throws eng::SaveError; the caller judges whether it is sane.
std::optional<double> ReadBestTime(const eng::SaveStore& t_Store, PlayerClass t_PlayerClass);

// Stores t_Seconds as the best time of t_PlayerClass, in one write. False when it failed.
bool WriteBestTime(eng::SaveStore& t_Store, PlayerClass t_PlayerClass, double t_Seconds);

// Takes a profile of an older version up to the current one, in one write: each class's best
// time kept in parts gets its one value. Nothing happens to a current profile or none.
void UpgradeProfile(eng::SaveStore& t_Store);

// "HH:MM:SS" of a time in seconds, as FormatPlaytime writes it.
std::string FormatSeconds(double t_Seconds);

}  // namespace qm
