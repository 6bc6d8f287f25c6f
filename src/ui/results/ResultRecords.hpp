#pragma once
// What a completed run leaves in the player's profile (the Save file): the class's best rank and
// best completion time, and the next class unlocked. Both are written straight into the stored
// file, never through the run's cache, because the run's own files are already gone when the
// results screen opens.

#include "doors/GameTypes.hpp"
#include "doors/RunStatistics.hpp"

namespace eng {
class SaveStore;
}

namespace qm {

// Best rank and best time of t_PlayerClass, each kept on its own: the stored rank stays when it
// is better than t_Rank (an equal or worse one is rewritten), and the stored time stays unless
// the run's play time is strictly shorter. A stored record that cannot be read is logged and
// replaced by this run's. A class without records (NONE) writes nothing.
void SaveHighscore(eng::SaveStore& t_Store, PlayerClass t_PlayerClass, GameRank t_Rank, const RunStatistics& t_Stats);

// The class a completion unlocks: SURVIVOR opens ASSAULT, ASSAULT opens HUNTER; HUNTER (and any
// other value) opens nothing. t_PlayerClass is the class the run was played with.
void UnlockCharacters(eng::SaveStore& t_Store, PlayerClass t_PlayerClass);

}  // namespace qm
