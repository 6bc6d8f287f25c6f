#include <gtest/gtest.h>

#include "../support/TempFolder.hpp"
#include "app/FullscreenPreference.hpp"
#include "core/PreferenceKeys.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"

namespace {

struct FullscreenPreferenceTest : ::testing::Test {
    eng::World world;
    qmtest::TempFolder folder;

    void SetUp() override {
        world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
        world.RegisterScene("Next", [](eng::World&) {});
    }
    eng::Device& Window() { return world.GetService<eng::Device>(); }
    int Stored() { return world.GetService<eng::Storage>().Preferences().GetInt(qm::PreferenceKeys::kFullscreen, -1); }
    void Frame() { world.Frame(1.0f / 60.0f); }
};

// The window switched behind the game's back (F11, Alt+Enter) is kept as the player's choice,
// in every scene; the state the program opened in is not.
TEST_F(FullscreenPreferenceTest, ASwitchOfTheWindowIsKeptButTheOpeningStateIsNot) {
    world.GetService<eng::Storage>().Preferences().SetInt(qm::PreferenceKeys::kFullscreen, 0);
    Window().SetFullScreen(true);  // --fullscreen, for this session only
    qm::InstallFullscreenPreference(world);
    Frame();
    EXPECT_EQ(Stored(), 0) << "the command line's full screen is not the player's choice";

    Window().SetFullScreen(false);
    Frame();
    EXPECT_EQ(Stored(), 0);
    ASSERT_TRUE(world.LoadSceneNow("Next"));
    Window().SetFullScreen(true);
    Frame();
    EXPECT_EQ(Stored(), 1) << "kept across scene loads";
    Window().SetFullScreen(false);
    Frame();
    EXPECT_EQ(Stored(), 0);
}

}  // namespace
