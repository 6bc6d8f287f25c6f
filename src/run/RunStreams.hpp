#pragma once
// The parts of a run that depend on its seed alone. The order of the weeks' levels and each
// day's maze with its population (car, gas can, player, item boxes, enemies) draw from streams
// of their own, derived from the run's seed, so two players of one seed meet the same 28 mazes
// however they play, and `quellmoor maze --seed S --day D` shows the maze of day D. Fights, drops
// and decisions stay on the rules' stream.

#include <cstdint>

namespace qm {

// The seed of the stream the run's level order is drawn from.
std::uint64_t LevelOrderSeed(std::uint64_t t_RunSeed);
// The seed of the stream the maze of day t_Day (1 to 28) is generated from.
std::uint64_t DayMazeSeed(std::uint64_t t_RunSeed, int t_Day);
// The seed of the fresh maze a continue restarts day t_Day in: another maze than the day's first,
// the same for every player of the seed who continues on that day.
std::uint64_t RestartMazeSeed(std::uint64_t t_RunSeed, int t_Day);

}  // namespace qm
