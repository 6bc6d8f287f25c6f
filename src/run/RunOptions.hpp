#pragma once
// How the program was asked to open a run, from its command line: the class to play when no
// class was chosen on the title screen, a day to begin a new run on (a developer's way to
// look at later weeks without playing through them), and whether to show the on-screen controls
// on a desktop (played with the mouse), and the date of a daily run. Set before the first scene opens; the run
// controller reads it when a new run starts.

#include <optional>
#include <string>

#include "doors/GameTypes.hpp"
#include "engine/scene/World.hpp"

namespace qm {

class RunOptions : public eng::Service {
public:
    PlayerClass m_PlayerClass = PlayerClass::NONE;  // NONE: the run's own choice
    int m_StartDay = 1;                             // 1 to 28
    bool m_TouchControls = false;                   // on-screen controls even without a touch screen
    // A class or a start day was asked for: a new run begins even when a stored run exists. The
    // run controller sets it too when a broken stored run cannot be deleted.
    bool m_NewRun = false;
    bool m_Effects = true;  // false: the camera only (comparisons, measurements)
    // The date ("2027-01-04") of the daily run to start; empty for another run. The next new run
    // takes it (and clears it), seeded with the date's seed (services/DailyRun.hpp).
    std::string m_DailyDate;
    // Whether the attempt is practice, when the launcher knew it (a recording names it, and a
    // replay plays it so); otherwise the profile says whether the date was attempted before.
    // Taken (and cleared) by the run it was meant for.
    std::optional<bool> m_DailyPractice;
    // New runs begun in this process: the first plays the seed the program was given, each
    // later one a seed drawn from it, so that two runs of one sitting meet different mazes.
    int m_RunsStarted = 0;
};

}  // namespace qm
