#pragma once
// How the program asked the machine to take part in a run, from its command line: whether the
// built-in player plays, at which day's save point to stop (to test a resume), and how long a
// run may go without progress before it counts as stuck. A world service, set before the game
// scene opens; the scene builds the built-in player and the run watcher from it.

#include "engine/scene/World.hpp"

namespace qm {

// The kinds of save point a run makes besides its level starts, for a test to stop the program
// at (--quit-at): before the upgrade menu opens, at its close, and at the first death.
enum class SaveMoment { None, UpgradeMenu, UpgradeChoice, FirstDeath };

class AutoplayOptions : public eng::Service {
public:
    bool m_Autoplay = false;
    // Watch the run and report its end.
    bool m_WatchRun = false;
    // End the program at the save point of the first level start on this day or later; 0: never.
    int m_QuitAfterDay = 0;
    // End the program at the first save point of this kind the run makes; None: never.
    SaveMoment m_QuitAt = SaveMoment::None;
    // End the program once the run has ended (headless); a window stays open on the results.
    bool m_QuitAtEnd = true;
    // Frames, and rounds, without progress (RunWatcher), outside the upgrade menu, after which
    // the run counts as stuck: five minutes of game time, far beyond the longest level sequence,
    // and far more rounds than any level takes to cross.
    long m_StallFrames = 5L * 60L * 60L;
    long m_StallRounds = 600;
};

}  // namespace qm
