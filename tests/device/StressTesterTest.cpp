/*
 * Runs the stress tester in an empty world and checks its two products: the frame rates it sets
 * while running, and the report of pictures that did not follow the window. Time is counted in
 * frames, so the tests step exactly to the switch they want to look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/AnyShapeLayout.hpp"
#include "device/AspectRatioWatcher.hpp"
#include "device/StressTester.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/World.hpp"

using namespace qm;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Frames(eng::World& t_World, int t_Count) {
    for (int i = 0; i < t_Count; ++i) t_World.Frame(kFrame);
}

}  // namespace

TEST(StressTester, StartsAt90ThenPacesTheProcessAtEachRateUnclampedAndLeavesTheStoredChoice) {
    eng::World world;
    eng::Device& device = world.GetService<eng::Device>();
    // 60 differs from each pacing rate expected below, so the game's own setting cannot be
    // mistaken for one of the tester's.
    device.SetTargetFrameRate(60);
    // Eight switches are ordered but only four are run, so the tester is still at work at the last
    // check.
    StressTester::Install(world, 8);
    Frames(world, 1);
    EXPECT_EQ(device.PacingFrameRate(), StressTester::kStartFrameRate);
    // The second switch uncaps, the fourth sets the lowest rate.
    Frames(world, 2 * StressTester::kFramesPerSwitch);
    EXPECT_EQ(device.PacingFrameRate(), 0);
    Frames(world, 2 * StressTester::kFramesPerSwitch);
    EXPECT_EQ(device.PacingFrameRate(), 30);
    EXPECT_EQ(device.TargetFrameRate(), 60) << "the game's own setting stays";
}

// The first switch turns the window upright; a frame after it and after every later switch the
// picture must be upright too.
TEST(StressTester, APictureThatDoesNotFollowTheWindowIsReported) {
    const struct {
        const char* name;
        bool sizer;
        std::vector<std::string> faults;
    } cases[] = {
        {"with the picture sizer", true, {}},
        {"without it",
         false,
         {"frame 21: the picture is 384x216 on a screen of 540x960, not 216x480",
          "frame 41: the picture is 384x216 on a screen of 540x960, not 216x480"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World world;
        world.GetService<AnyShapeLayouts>().m_Count = 1;
        if (c.sizer) AspectRatioWatcher::Install(world);
        StressTester::Install(world, 2);
        // The faults at frames 21 and 41 are each one frame after a switch, which puts the
        // switches 20 frames apart. The extra frame is needed to reach the check after the last
        // one.
        Frames(world, 2 * StressTester::kFramesPerSwitch + 1);
        const StressReport& report = world.GetService<StressReport>();
        EXPECT_EQ(report.m_Faults, c.faults);
        EXPECT_EQ(report.Passed(), c.faults.empty());
        EXPECT_TRUE(world.QuitRequested()) << "the tester ends the program after its last switch";
    }
}
