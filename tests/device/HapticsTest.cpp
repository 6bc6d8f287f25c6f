/*
 * Checks which buzzes reach the device, first through the Haptics component with its stored
 * setting, then on a bare Device that is handed odd values. The device keeps a list of accepted
 * buzzes, and the tests compare strength, length and order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/PreferenceKeys.hpp"
#include "device/Haptics.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"

using namespace qm;
using Vibration = eng::Device::Vibration;

// A world without a platform: no touch screen, and the device keeps what it was asked to buzz.
TEST(Haptics, BuzzesShortForAHitAndLongForADeathOnlyWhileTheSettingIsOn) {
    eng::World world;
    Haptics& haptics = world.CreateObject("Haptics").AddComponent<Haptics>();
    eng::Device& device = world.GetService<eng::Device>();
    eng::PreferenceStore& preferences = world.GetService<eng::Storage>().Preferences();

    haptics.PlayerHit();
    EXPECT_TRUE(device.Vibrations().empty()) << "off by default away from a touch screen";

    // The component already exists when the setting changes, and the next hit has to obey it
    // without a restart.
    preferences.SetInt(PreferenceKeys::kVibration, 1);
    haptics.PlayerHit();
    haptics.PlayerDied();
    const std::vector<Vibration> expected = {{Haptics::kHitStrength, Haptics::kHitMilliseconds},
                                             {Haptics::kDeathStrength, Haptics::kDeathMilliseconds}};
    EXPECT_EQ(device.Vibrations(), expected);

    preferences.SetInt(PreferenceKeys::kVibration, 0);
    haptics.PlayerDied();
    // Still the two earlier entries: the second death added none.
    EXPECT_EQ(device.Vibrations().size(), 2u) << "switched off in the options";
}

TEST(Haptics, ADeviceClampsTheStrengthAndIgnoresAnEmptyBuzz) {
    eng::Device device;
    // Strength is held to 0 ... 1, so 3 becomes 1 and -1 becomes 0. The zero-strength buzz is
    // still recorded; only the one lasting 0 milliseconds is dropped.
    device.Vibrate(3.0f, 10);
    device.Vibrate(-1.0f, 10);
    device.Vibrate(1.0f, 0);
    EXPECT_EQ(device.Vibrations(), (std::vector<Vibration>{{1.0f, 10}, {0.0f, 10}}));
}
