#pragma once
// Which input path steers the player in this world: the on-screen controls or the keyboard and
// gamepad. The game scene sets m_PreferTouch from the command line (--touch) when it is built;
// the controls read TouchActive, which is also true on any touch device. It lives in the world,
// not in the process, so two worlds (a test beside a scene) never see each other's choice.

#include "engine/platform/Device.hpp"
#include "engine/scene/World.hpp"

namespace qm {

class InputMode : public eng::Service {
public:
    // The on-screen controls were asked for: they act even on a desktop, played with the mouse.
    bool m_PreferTouch = false;

    bool TouchActive(const eng::Device& t_Device) const { return m_PreferTouch || t_Device.TouchDevice(); }
};

}  // namespace qm
