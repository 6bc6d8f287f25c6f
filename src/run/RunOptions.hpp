#pragma once
// How the program was asked to open a run, from its command line: the class to play when no
// class was chosen on the title screen, a day to begin a new run on (a developer's way to
// look at later weeks without playing through them), and whether to show the on-screen controls
// on a desktop (played with the mouse). Set before the first scene opens; the run
// controller reads it when a new run starts.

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
};

}  // namespace qm
