#pragma once
// The names of the run's save files, defined once: every owner of entries in a file names it
// from here, so no two spellings of one file can exist.

namespace qm::SaveFiles {

inline constexpr const char* kGame = "Game";
inline constexpr const char* kMaze = "Maze";
inline constexpr const char* kItems = "Items";
inline constexpr const char* kActors = "Actors";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kUpgrades = "Upgrades";
// The profile: class unlocks, best ranks and times, achievements; never part of a run's save.
inline constexpr const char* kProfile = "Save";

}  // namespace qm::SaveFiles
