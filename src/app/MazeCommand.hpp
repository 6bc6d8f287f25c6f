#pragma once
// `quellmoor maze --seed S --day D [--json]`: builds, without a window, the maze a new run seeded
// with S would have on day D and prints it, for checking levels by eye, for bug reports and for
// scripts. How it gets there:
//   1. the rules' random stream is seeded once with S;
//   2. the level order is drawn exactly as a new run draws it (one level of each family, the
//      cyclic shuffles, the city last);
//   3. the calendar is advanced day by day from a new run to day D (day 1 sized twice, as the
//      first level start does); none of this draws random numbers, so the maze of any day is
//      made from the draws that follow the level order;
//   4. the week's level gets the week's enemy weights, and the maze of day D (its size, enemy
//      count and item boxes as the run has them that day) is generated and populated, the
//      placements being recorded instead of spawning items, enemies and a player.
// For day 1 this is the maze a new run with seed S starts on.

#include <ostream>
#include <string>
#include <vector>

namespace qm {

// t_Args are the arguments after "maze" (a leading "maze" is skipped too). Prints one JSON
// object (--json) or the grid as text to standard output; a bad or missing value prints a
// message to standard error and returns 2.
int RunMazeCommand(const std::vector<std::string>& t_Args);
int RunMazeCommand(const std::vector<std::string>& t_Args, std::ostream& t_Out, std::ostream& t_Err);

}  // namespace qm
