#include <gtest/gtest.h>

#include "core/PreferenceKeys.hpp"
#include "device/GraphicsController.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "ui/options/GUIOptionControls.hpp"

namespace {

struct GraphicsControllerTest : ::testing::Test {
    eng::World world;
    eng::PreferenceStore& preferences = world.GetService<eng::Storage>().Preferences();

    qm::GraphicsController& Make() {
        return world.CreateObject("Graphics Controller").AddComponent<qm::GraphicsController>();
    }
    void TearDown() override { qm::GraphicsController::m_Instance = nullptr; }
};

// Every rate asked for is clamped to 30 ... 120, paces the loop and is remembered.
TEST_F(GraphicsControllerTest, RatesAreClampedAppliedAndStored) {
    qm::GraphicsController& graphics = Make();
    struct Case {
        int asked;
        int kept;
    };
    for (const Case c : {Case{144, 120}, Case{120, 120}, Case{60, 60}, Case{30, 30}, Case{0, 30}, Case{-5, 30}}) {
        graphics.SetFrameRate(c.asked);
        EXPECT_EQ(graphics.GetFrameRate(), c.kept) << c.asked;
        EXPECT_EQ(world.GetService<eng::Device>().PacingFrameRate(), c.kept) << c.asked;
        EXPECT_EQ(preferences.GetInt(qm::PreferenceKeys::kFrameRate, -1), c.kept) << c.asked;
    }
}

// The stored rate is the one the next session starts with; one outside the range is written
// back clamped. A second controller leaves the first in charge.
TEST_F(GraphicsControllerTest, TheStoredRateIsAppliedAtStartAndASecondControllerStandsDown) {
    preferences.SetInt(qm::PreferenceKeys::kFrameRate, 500);
    qm::GraphicsController& first = Make();
    EXPECT_EQ(first.GetFrameRate(), 120);
    EXPECT_EQ(preferences.GetInt(qm::PreferenceKeys::kFrameRate, -1), 120);

    first.SetFrameRate(60);
    Make();
    EXPECT_EQ(qm::GraphicsController::m_Instance, &first);
    EXPECT_EQ(world.GetService<eng::Device>().PacingFrameRate(), 60);
}

// Until the player chooses, the game runs at the display's rate and stores nothing, so a later
// session on another display gets that display's rate.
TEST_F(GraphicsControllerTest, WithoutAStoredRateTheDisplaysRateIsUsedAndNotStored) {
    eng::HeadlessSettings settings;
    settings.refreshRate = 75;
    eng::HeadlessPlatform platform(settings);
    eng::Device& device = world.GetService<eng::Device>();
    device.Attach(&platform);
    qm::GraphicsController& graphics = Make();
    EXPECT_EQ(graphics.GetFrameRate(), 75);
    EXPECT_EQ(device.PacingFrameRate(), 75);
    EXPECT_FALSE(preferences.HasKey(qm::PreferenceKeys::kFrameRate));

    graphics.SetFrameRate(120);
    EXPECT_EQ(preferences.GetInt(qm::PreferenceKeys::kFrameRate, -1), 120) << "120 stays a choice";
    graphics.LoadState();
    EXPECT_EQ(device.PacingFrameRate(), 120);
    device.Attach(nullptr);
}

// A frame-rate button with a value outside the range sets the clamped rate but shows itself,
// and only itself, as the chosen one.
TEST_F(GraphicsControllerTest, AnOutOfRangeButtonSetsTheClampedRateAndHighlightsItsOwnValue) {
    qm::GraphicsController& graphics = Make();
    eng::GameObject& group = world.CreateObject("Frame Rate Options");
    auto& options = group.AddComponent<qm::GUIFrameRateOptions>();
    qm::GUIFrameRateButton* buttons[3] = {};
    const int values[3] = {120, 144, 60};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = &world.CreateObject("Rate", &group).AddComponent<qm::GUIFrameRateButton>();
        buttons[i]->m_FrameRateValue = values[i];
        buttons[i]->m_FrameRateOptions = &options;
        buttons[i]->m_GraphicsController = graphics;
        options.m_FrameRateButtons.push_back(buttons[i]);
    }
    buttons[1]->RequestFrameRate();
    EXPECT_EQ(graphics.GetFrameRate(), 120);
    EXPECT_FALSE(buttons[0]->Active());
    EXPECT_TRUE(buttons[1]->Active());
    EXPECT_FALSE(buttons[2]->Active());
}

}  // namespace
