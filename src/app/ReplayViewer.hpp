#pragma once
// Connects the replay viewer (eng::ReplayPlatform, which knows nothing of the game) to the game
// it shows: the plate's font, and the round counter its round step watches, read from the run
// controller as the built-in player's watcher reads it. Where the loop outlives the launcher (a
// page, whose loop the browser drives), the launcher never gets to print the run's result line
// after the loop, so the viewer prints it when the recording has played to its end.

#include <functional>
#include <iosfwd>

namespace eng {
class ReplayPlatform;
class World;
}  // namespace eng

namespace qm {

// t_ResultOut: where to print the result line at the recording's end, or null to leave it to the
// launcher; t_CpuSeconds gives the processor time the line reports.
void ConnectReplayViewer(eng::ReplayPlatform& t_Viewer, eng::World& t_World, std::ostream* t_ResultOut,
                         std::function<double()> t_CpuSeconds);

}  // namespace qm
