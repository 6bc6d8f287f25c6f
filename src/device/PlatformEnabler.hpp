#pragma once
// Keeps an object only where it belongs: the on-screen pad and buttons on a phone or tablet,
// the keyboard's helpers (the screenshot key, key hints) on a desktop. The object is switched
// off when the enabler wakes, before its first frame, so nothing of it ever shows on the
// other kind of device.

#include "engine/scene/Component.hpp"

namespace eng {
class World;
}

namespace qm {

enum class PlatformMode : int { MOBILE = 0, DESKTOP = 1 };

// A touch screen counts as the mobile platform; everything else as the desktop. Any other mode
// value (a bad scene setting) leaves the object as it is.
class PlatformEnabler : public eng::Component {
public:
    PlatformMode m_EnabledPlatform = PlatformMode::DESKTOP;

    // The kind of device the world runs on.
    static PlatformMode RunningPlatform(eng::World& t_World);
    // Whether an object meant for t_Mode stays active on t_Running.
    static bool KeepsActive(PlatformMode t_Mode, PlatformMode t_Running);

    void Awake() override;
};

}  // namespace qm
