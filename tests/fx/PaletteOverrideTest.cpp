#include <gtest/gtest.h>

#include "core/PreferenceKeys.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/Palette.hpp"
#include "engine/render/PaletteLibrary.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "fx/PaletteSwapper.hpp"

namespace {

eng::Palette Named(const char* t_Name, eng::Color t_Light) {
    eng::Palette palette = eng::Palette::TwoTone(eng::Color::Black(), t_Light);
    palette.SetName(t_Name);
    return palette;
}

struct PaletteOverrideTest : ::testing::Test {
    eng::World world;
    eng::Palette week = Named("swamp", eng::Color{40, 160, 60, 255});
    eng::Palette nextWeek = Named("tundra", eng::Color{200, 220, 255, 255});

    void SetUp() override { world.GetService<eng::PaletteLibrary>().Add(Named("contrast", eng::Color::White())); }
    std::string Shown() { return world.GetService<eng::Renderer>().GetPalette().Name(); }
    qm::PaletteSwapper& MakeSwapper() {
        return world.CreateObject("Palette Swapper").AddComponent<qm::PaletteSwapper>();
    }
};

// The player's palette wins over every swap the run makes; clearing it shows the palette the run
// asked for last, and the choice is read back when the next scene's swapper wakes.
TEST_F(PaletteOverrideTest, TheChosenPaletteReplacesEveryWeeksUntilCleared) {
    qm::PaletteSwapper& swapper = MakeSwapper();
    swapper.SetPalette(&week);
    swapper.SetOverridePalette("contrast");
    EXPECT_EQ(Shown(), "contrast");
    swapper.SetPalette(&nextWeek);
    EXPECT_EQ(Shown(), "contrast");

    world.GetService<eng::Renderer>().SetPalette(week);
    qm::PaletteSwapper& later = MakeSwapper();
    EXPECT_EQ(later.OverridePalette(), "contrast");
    EXPECT_EQ(Shown(), "contrast");

    swapper.SetOverridePalette("");
    EXPECT_EQ(Shown(), "tundra");
    EXPECT_EQ(world.GetService<eng::Storage>().Preferences().GetString(qm::PreferenceKeys::kPalette, "?"), "");
}

// A stored name the content lacks (a palette file removed) is logged and the week's shows.
TEST_F(PaletteOverrideTest, AnUnknownStoredPaletteIsLoggedAndTheWeeksShows) {
    world.GetService<eng::Storage>().Preferences().SetString(qm::PreferenceKeys::kPalette, "neon");
    eng::LogCapture log;
    qm::PaletteSwapper& swapper = MakeSwapper();
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "No palette named \"neon\""));
    swapper.SetPalette(&week);
    EXPECT_EQ(Shown(), "swamp");
    EXPECT_EQ(swapper.OverridePalette(), "");
}

}  // namespace
