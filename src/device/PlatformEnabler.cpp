/*
 * Compares the mode an object is meant for with the device's touch support as the component wakes,
 * and switches the whole object off on a mismatch. Nothing here switches it on again.
 */
#include "device/PlatformEnabler.hpp"

#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace qm {

PlatformMode PlatformEnabler::RunningPlatform(eng::World& t_World) {
    return t_World.GetService<eng::Device>().TouchDevice() ? PlatformMode::MOBILE : PlatformMode::DESKTOP;
}

bool PlatformEnabler::KeepsActive(PlatformMode t_Mode, PlatformMode t_Running) {
    switch (t_Mode) {
        case PlatformMode::MOBILE:
        case PlatformMode::DESKTOP: return t_Mode == t_Running;
    }
    // A number cast to PlatformMode that matches neither case, such as 2, ends here.
    return true;
}

void PlatformEnabler::Awake() {
    if (!KeepsActive(m_EnabledPlatform, RunningPlatform(GetWorld()))) GetGameObject().SetActive(false);
}

}  // namespace qm
