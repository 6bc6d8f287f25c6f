/*
 * Gates each buzz on the player's setting, then hands strength and length unchanged to the device.
 */
#include "device/Haptics.hpp"

#include "core/VibrationSetting.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/World.hpp"

namespace qm {

void Haptics::Buzz(float t_Strength, int t_Milliseconds) {
    if (!VibrationEnabled(GetWorld())) return;
    GetWorld().GetService<eng::Device>().Vibrate(t_Strength, t_Milliseconds);
}

}  // namespace qm
