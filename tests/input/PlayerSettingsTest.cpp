#include <gtest/gtest.h>

#include "core/ControlBindings.hpp"
#include "core/PreferenceKeys.hpp"
#include "device/GraphicsController.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "input/PlayerSettings.hpp"

namespace {

// The program starts with the player's keys, frame rate and full screen; a scene applying them
// again does not undo what the player switched since (F11).
TEST(PlayerSettings, StoredSettingsApplyAtStartAndOnlyOnce) {
    eng::World world;
    eng::PreferenceStore& preferences = world.GetService<eng::Storage>().Preferences();
    preferences.SetInt(qm::PreferenceKeys::kFullscreen, 1);
    preferences.SetInt(qm::PreferenceKeys::kFrameRate, 45);
    preferences.SetString(qm::ControlBindings::PreferenceKey(qm::ControlAction::FIRE, 1), "F");

    qm::GraphicsController& graphics = qm::ApplyPlayerSettings(world);
    eng::Device& device = world.GetService<eng::Device>();
    EXPECT_TRUE(device.FullScreen());
    EXPECT_EQ(graphics.GetFrameRate(), 45);
    EXPECT_EQ(device.PacingFrameRate(), 45);
    EXPECT_EQ(world.GetService<qm::ControlBindings>().ActionOf(eng::Key::F), qm::ControlAction::FIRE);

    device.SetFullScreen(false);
    EXPECT_EQ(&qm::ApplyPlayerSettings(world), &graphics);
    EXPECT_FALSE(device.FullScreen());
    qm::GraphicsController::m_Instance = nullptr;
}

}  // namespace
