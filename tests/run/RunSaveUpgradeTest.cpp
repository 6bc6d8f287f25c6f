/*
 * Feeds handwritten Game files to RunSaveUpgrade and checks how it judges their version. Each test
 * writes the file first, then opens a SaveStore on that folder and runs the upgrade, which reports
 * a result and, when broken, a reason.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../support/TempFolder.hpp"
#include "engine/store/SaveStore.hpp"
#include "run/GameMaster.hpp"
#include "run/RunSaveUpgrade.hpp"

using namespace qm;

namespace {

// A stored Game file as a given build left it, written straight onto disk.
void WriteGameFile(const std::filesystem::path& t_Folder, const std::string& t_Values) {
    // An ofstream creates no folders. The temporary stream closes at the end of its statement, so
    // the file is complete before a store opens it.
    std::filesystem::create_directories(t_Folder);
    std::ofstream(t_Folder / "Game.json") << "{\"format\": 1, \"values\": {" << t_Values << "}}";
}

// Carries no Save_Version, which is what marks a save as the first version.
constexpr const char* kDay = "\"Day\": {\"type\": \"int\", \"value\": 10}";

}  // namespace

TEST(RunSaveUpgrade, ARunOfTheFirstVersionIsReadAsItIsAndNamedTheCurrentVersion) {
    qmtest::TempFolder folder;
    WriteGameFile(folder.Path(), kDay);
    eng::SaveStore store(folder.Path());
    ASSERT_EQ(RunSaveUpgrade::StoredVersion(store), static_cast<int>(RunSaveVersion::ORIGINAL));

    std::string why;
    EXPECT_EQ(RunSaveUpgrade::Upgrade(store, why), RunSaveUpgrade::Result::Ready) << why;
    EXPECT_EQ(RunSaveUpgrade::StoredVersion(store), static_cast<int>(kCurrentRunSave));
    // The upgrade must leave the run's own values as they were.
    EXPECT_EQ(store.Read<int>("Day", "Game"), 10);
}

TEST(RunSaveUpgrade, UnreadableVersionsGoToTheBrokenSaveRecovery) {
    struct Case {
        const char* name;
        std::string values;
    };
    const Case cases[] = {
        {"from a newer build", std::string(kDay) + ", \"Save_Version\": {\"type\": \"int\", \"value\": 99}"},
        {"a version that never existed", std::string(kDay) + ", \"Save_Version\": {\"type\": \"int\", \"value\": 0}"},
        {"a version of the wrong type",
         std::string(kDay) + ", \"Save_Version\": {\"type\": \"string\", \"value\": \"2\"}"},
        {"a damaged Game file", "\"Day\": {\"type\": \"int\", \"value\": \"ten\"}"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps one case's file from reaching the next.
        qmtest::TempFolder folder;
        WriteGameFile(folder.Path(), c.values);
        eng::SaveStore store(folder.Path());
        std::string why;
        EXPECT_EQ(RunSaveUpgrade::Upgrade(store, why), RunSaveUpgrade::Result::Broken) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}
