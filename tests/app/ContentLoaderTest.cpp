#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/TempFolder.hpp"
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
    for (const eng::LogLine& line : capture.Lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    EXPECT_GT(world.GetService<eng::SpriteLibrary>().size(), 0u);
}

// A number too large for a double used to escape the JSON library as an exception and abort the
// start. In every kind of content file it is now that file's error: the file is named, the rest
// of the content loads, and the loader's usual fallback takes the damaged file's place.
TEST(ContentLoader, ANumberTooLargeForADoubleInAnyKindOfFileIsReportedNotFatal) {
    namespace fs = std::filesystem;
    qmtest::TempFolder copy;
    fs::copy(QM_SOURCE_ASSETS, copy.Path(), fs::copy_options::recursive);
    const std::vector<std::string> kinds = {"palettes",  "anim/players", "tweens", "particles",
                                            "audio/sfx", "weapons",      "players"};
    std::vector<std::string> damaged;
    for (const std::string& kind : kinds) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(copy / kind))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        ASSERT_FALSE(files.empty()) << kind;
        std::sort(files.begin(), files.end());
        // One more field holding 1e400 at the top; everything else in the file stays valid.
        const std::string text = qmtest::ReadText(files.front());
        const std::size_t brace = text.find('{');
        ASSERT_NE(brace, std::string::npos) << files.front();
        qmtest::WriteText(files.front(), text.substr(0, brace + 1) + "\"weight\": 1e400, " + text.substr(brace + 1));
        damaged.push_back(files.front().filename().string());
    }

    eng::World world;
    world.GetService<eng::ContentFolder>().SetRoot(copy.Path());
    eng::LogCapture capture;
    int failures = 0;
    EXPECT_NO_THROW(failures = qm::LoadContent(world));
    EXPECT_GE(failures, static_cast<int>(kinds.size()));
    for (const std::string& name : damaged) {
        const bool named = std::any_of(capture.Lines().begin(), capture.Lines().end(), [&](const eng::LogLine& l) {
            return l.level != eng::LogLevel::Info && l.text.find(name) != std::string::npos &&
                   l.text.find("not valid JSON") != std::string::npos;
        });
        EXPECT_TRUE(named) << name << " is not reported as damaged";
    }
    EXPECT_GT(world.GetService<eng::SpriteLibrary>().size(), 0u) << "the undamaged content still loads";
}

TEST(ContentFolder, FoundBesideTheProgramInstalledOrOneFolderUp) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("qm-content-" + std::to_string(::getpid()));
    fs::create_directories(base / "build");
    fs::create_directories(base / "assets" / "sprites");
    EXPECT_EQ(eng::ContentFolder::Locate(base / "build" / "quellmoor"), fs::weakly_canonical(base / "assets"));
    fs::create_directories(base / "build" / "assets" / "sprites");
    EXPECT_EQ(eng::ContentFolder::Locate(base / "build" / "quellmoor"),
              fs::weakly_canonical(base / "build" / "assets"));
    fs::create_directories(base / "usr" / "bin");
    fs::create_directories(base / "usr" / "share" / "quellmoor" / "sprites");
    EXPECT_EQ(eng::ContentFolder::Locate(base / "usr" / "bin" / "quellmoor"),
              fs::weakly_canonical(base / "usr" / "share" / "quellmoor"));
    fs::remove_all(base);
    EXPECT_EQ(eng::ContentFolder::Locate(base / "nowhere" / "quellmoor"), fs::path(QM_SOURCE_ASSETS));
}
