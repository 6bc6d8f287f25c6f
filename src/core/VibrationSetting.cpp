/*
 * Reads and writes the vibration choice as a whole-number preference, with a default worked out
 * from the device on each read.
 */
#include "core/VibrationSetting.hpp"

#include "core/PreferenceKeys.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"

namespace qm {

bool VibrationEnabled(eng::World& t_World) {
    const int byDefault = t_World.GetService<eng::Device>().TouchDevice() ? 1 : 0;
    // Any positive number counts as on; zero and negatives are off.
    return t_World.GetService<eng::Storage>().Preferences().GetInt(PreferenceKeys::kVibration, byDefault) > 0;
}

void SetVibrationEnabled(eng::World& t_World, bool t_Enabled) {
    t_World.GetService<eng::Storage>().Preferences().SetInt(PreferenceKeys::kVibration, t_Enabled ? 1 : 0);
}

}  // namespace qm
