// A browser keeps the save folder in memory and copies it to lasting storage when told that
// it changed. Any change to the folder that goes untold is lost with the tab, and a save point
// told before it is whole would be copied half-made; changes that never reach the folder need
// no copy.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TempFolder.hpp"
#include "engine/store/DataPaths.hpp"
#include "engine/store/Storage.hpp"

using namespace eng;
using qmtest::TempFolder;

namespace {

struct Case {
    const char* what;
    std::function<void(Storage&)> change;
    int expectedCalls;
};

TEST(StorageWrittenHook, EveryChangeToTheFoldersIsReportedAndNothingElse) {
    const Case cases[] = {
        {"a key written to the stored file", [](Storage& s) { s.Save().Write("Day", 3, "Game"); }, 1},
        {"a key written to the cache only", [](Storage& s) { s.Save().Write("Day", 3, "Game", Location::Cache); }, 0},
        {"a committed file",
         [](Storage& s) {
             s.Save().Write("Day", 3, "Game", Location::Cache);
             s.Save().Commit("Game");
         },
         1},
        {"a save point of two files",
         [](Storage& s) {
             s.Save().Write("Day", 3, "Game", Location::Cache);
             s.Save().Write("Seed", 9, "Maze", Location::Cache);
             s.Save().CommitTogether({"Game", "Maze"}, {});
         },
         1},
        {"a deleted file", [](Storage& s) { s.Save().DeleteFile("Game"); }, 1},
        {"a changed setting", [](Storage& s) { s.Preferences().SetInt("Screenshake", 0); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        Storage storage;
        int calls = 0;
        storage.SetOnWritten([&calls] { ++calls; });
        storage.Open(DataPaths{folder / "saves", folder / "settings"});
        c.change(storage);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST(StorageWrittenHook, ASavePointIsReportedOnlyOnceItIsWhole) {
    TempFolder folder;
    Storage storage;
    storage.Open(DataPaths{folder / "saves", folder / "settings"});
    storage.Save().Write("Day", 4, "Game", Location::Cache);
    storage.Save().Write("Seed", 9, "Maze", Location::Cache);
    int calls = 0;
    bool wholeWhenTold = true;
    storage.SetOnWritten([&] {
        ++calls;
        wholeWhenTold = wholeWhenTold && std::filesystem::exists(storage.Save().PathOf("Game")) &&
                        std::filesystem::exists(storage.Save().PathOf("Maze")) &&
                        !std::filesystem::exists(storage.Save().Folder() / std::string(SaveStore::kJournalName));
    });
    ASSERT_TRUE(storage.Save().CommitTogether({"Game", "Maze"}, {}));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(wholeWhenTold);
}

}  // namespace
