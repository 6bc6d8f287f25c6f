/*
 * Checks how a content file's path becomes the name it is looked up by, first on plain strings
 * that need no files, then on paths that a real folder listing returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/TempFolder.hpp"
#include "engine/base/ContentFiles.hpp"

using eng::ContentName;

TEST(ContentFiles, AFilesNameIsItsPathBelowTheFolderWithoutTheExtension) {
    struct Case {
        const char* file;
        const char* folder;
        const char* name;
    };
    for (const Case& c : {
             // Only the last extension goes, so car.sprite.json keeps its inner dot. A trailing
             // slash on the folder makes no difference, and a file outside the folder is named by
             // its bare file name.
             Case{"assets/audio/sfx/step.json", "assets/audio", "sfx/step"},
             Case{"assets/audio/sfx/step.json", "assets/audio/", "sfx/step"},
             Case{"./assets/sprites/car.sprite.json", "./assets/sprites", "car.sprite"},
             Case{"/opt/q/share/quellmoor/fx/smoke.json", "/opt/q/share/quellmoor/fx", "smoke"},
             Case{"elsewhere/odd.json", "assets/fx", "odd"},
         }) {
        EXPECT_EQ(ContentName(c.file, c.folder), c.name) << c.file << " below " << c.folder;
    }
}

TEST(ContentFiles, TheListingsPathsNameTheFilesBelowTheFolder) {
    qmtest::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "music");
    // Each stream is a temporary that closes at the end of its line, so the files are complete
    // before they are listed.
    std::ofstream(folder.Path() / "music" / "week1.json") << "{}";
    std::ofstream(folder.Path() / "step.json") << "{}";
    std::ofstream(folder.Path() / "notes.txt") << "";
    std::string error;
    std::vector<std::string> names;
    for (const std::filesystem::path& file : eng::ListContentFiles(folder.Path(), ".json", error))
        names.push_back(ContentName(file, folder.Path()));
    EXPECT_TRUE(error.empty()) << error;
    // Comparing whole vectors also fixes the order and shows that notes.txt was left out.
    EXPECT_EQ(names, (std::vector<std::string>{"music/week1", "step"}));
}
