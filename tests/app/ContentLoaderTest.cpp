#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/ContentLoader.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/World.hpp"

// Every content file that ships loads without a fault: a broken sprite, palette, font,
// animation, tween, particle or sound file fails here rather than showing a placeholder in play.
TEST(ContentLoader, EveryShippedFileLoadsCleanly) {
    eng::World world;
    eng::LogCapture capture;
    EXPECT_EQ(qm::LoadContent(world), 0);
    for (const eng::LogLine& line : capture.lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    EXPECT_GT(world.service<eng::SpriteLibrary>().size(), 0u);
}

TEST(ContentFolder, FoundBesideTheProgramOrOneFolderUp) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("qm-content-" + std::to_string(::getpid()));
    fs::create_directories(base / "build");
    fs::create_directories(base / "assets" / "sprites");
    EXPECT_EQ(eng::ContentFolder::Locate(base / "build" / "quellmoor"), fs::weakly_canonical(base / "assets"));
    fs::create_directories(base / "build" / "assets" / "sprites");
    EXPECT_EQ(eng::ContentFolder::Locate(base / "build" / "quellmoor"), fs::weakly_canonical(base / "build" / "assets"));
    fs::remove_all(base);
    EXPECT_EQ(eng::ContentFolder::Locate(base / "nowhere" / "quellmoor"), fs::path(QM_SOURCE_ASSETS));
}
