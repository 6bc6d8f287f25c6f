#pragma once
// A listener that hands the class to a layout function of another folder: the camera's offset,
// the HUD's placements and the touch controls live below or beside the device folder and so
// cannot derive from OrientationChangeEvent themselves; each gets one of these on its object.

#include <functional>

#include "device/OrientationChangeEvent.hpp"

namespace qm {

// Calls m_Apply with the game's class on every change and each time it becomes active. Set
// m_Apply before the object wakes (inside the scene's construction) to lay out from the start.
class OrientationCallback : public OrientationChangeEvent {
public:
    std::function<void(OrientationMode)> m_Apply;

    void OnOrientationChange() override {
        if (m_Apply) m_Apply(GameOrientation());
    }
};

}  // namespace qm
