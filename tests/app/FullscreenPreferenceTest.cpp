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
        world.service<eng::Storage>().Open({folder.path() / "saves", folder.path() / "settings"});
        world.RegisterScene("Next", [](eng::World&) {});
    }
    eng::Device& Window() { return world.service<eng::Device>(); }
    int Stored() { return world.service<eng::Storage>().preferences().GetInt(qm::PreferenceKeys::kFullscreen, -1); }
    void Frame() { world.Frame(1.0f / 60.0f); }
};

// The window switched behind the game's back (F11, Alt+Enter) is kept as the player's choice,
// in every scene; the state the program opened in is not.
TEST_F(FullscreenPreferenceTest, ASwitchOfTheWindowIsKeptButTheOpeningStateIsNot) {
    world.service<eng::Storage>().preferences().SetInt(qm::PreferenceKeys::kFullscreen, 0);
    Window().setFullScreen(true);  // --fullscreen, for this session only
    qm::InstallFullscreenPreference(world);
    Frame();
    EXPECT_EQ(Stored(), 0) << "the command line's full screen is not the player's choice";

    Window().setFullScreen(false);
    Frame();
    EXPECT_EQ(Stored(), 0);
    ASSERT_TRUE(world.LoadSceneNow("Next"));
    Window().setFullScreen(true);
    Frame();
    EXPECT_EQ(Stored(), 1) << "kept across scene loads";
    Window().setFullScreen(false);
    Frame();
    EXPECT_EQ(Stored(), 0);
}

}  // namespace
