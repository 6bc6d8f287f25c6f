/*
 * Tests save points, where several files change together or not at all, even if the process is
 * killed midway. CommitTogether takes cached copies, deletions and values stamped into the files,
 * and a journal in the folder describes unfinished work. Constructing a SaveStore finishes or
 * drops what such a journal describes, so the tests lay out a folder as a kill would leave it and
 * then open a new store on it. The file "Save" plays the profile, which must come through
 * untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../support/TempFolder.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"

using eng::Location;
using eng::SaveStore;

namespace {

// The old set: A and B of save point 1, and the profile beside them.
void WriteOldSet(SaveStore& t_Store) {
    for (const char* file : {"A", "B"}) {
        t_Store.Write("Point", 1, file);
        t_Store.Write("Name", std::string(file) + "1", file);
    }
    // Named in none of the save points below, so a change to it would show that a commit reached
    // too far.
    t_Store.Write("Unlocked", true, "Save");
}

}  // namespace

TEST(SaveStoreCommit, ASavePointReplacesDeletesAndRestampsTogetherAndLeavesOtherFilesAlone) {
    qmtest::TempFolder folder;
    SaveStore store(folder.Path());
    WriteOldSet(store);
    // Three situations meet in one commit: C is stored and about to be deleted, A has a newer
    // cached copy, and B has no cached copy at all.
    store.Write("Name", "C1", "C");
    store.Write("Name", "A2", "A", Location::Cache);
    // The first list names the files of the save point, the second those to delete, the third the
    // values stamped into the files that remain. C is in both lists and ends up deleted.
    ASSERT_TRUE(store.CommitTogether({"A", "B", "C"}, {"C"}, {{"Point", eng::SaveValue(2)}}));

    // A new store has no cache, so these reads show what reached the disk.
    SaveStore fresh(folder.Path());
    EXPECT_EQ(fresh.Read<std::string>("Name", "A"), "A2");
    EXPECT_EQ(fresh.Read<std::string>("Name", "B"), "B1") << "kept";
    EXPECT_EQ(fresh.Read<int>("Point", "A"), 2);
    EXPECT_EQ(fresh.Read<int>("Point", "B"), 2) << "a kept file names the new save point too";
    EXPECT_FALSE(fresh.FileExists("C"));
    EXPECT_TRUE(fresh.Read<bool>("Unlocked", "Save"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "SavePoint.journal"));
}

TEST(SaveStoreCommit, AStartWritesAgainWhatAJournalHoldsAndTheFilesDoNot) {
    // Killed while the files were being written: A torn, B not yet deleted, the profile untouched.
    qmtest::TempFolder folder;
    {
        SaveStore old(folder.Path());
        WriteOldSet(old);
        old.Write("Name", "A2", "A", Location::Cache);
        old.Write("Point", 2, "A", Location::Cache);
        // A real commit produces the text of the new A, which is then used as the journal's
        // content.
        ASSERT_TRUE(old.CommitTogether({"A"}, {}));
    }
    const std::string newA = [&] {
        std::ifstream in(folder.Path() / "A.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Half of the text is a file torn in the middle of writing; it can only be repaired from the
    // journal.
    std::ofstream(folder.Path() / "A.json") << newA.substr(0, newA.size() / 2);
    // This format carries the full text of each file. In the JSON library a braced list of
    // string-led pairs becomes an object, so "files" maps A to its text, while {"B"} becomes an
    // array of one name.
    nlohmann::json journal{{"format", 2}, {"files", {{"A", newA}}}, {"deleted", {"B"}}};
    std::ofstream(folder.Path() / "SavePoint.journal") << journal.dump();

    // Recovery runs in the constructor, so the log must be captured before the store is made.
    eng::LogCapture log;
    SaveStore next(folder.Path());
    EXPECT_EQ(next.Read<std::string>("Name", "A"), "A2");
    EXPECT_EQ(next.Read<int>("Point", "A"), 2);
    EXPECT_FALSE(next.FileExists("B"));
    EXPECT_TRUE(next.Read<bool>("Unlocked", "Save"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "SavePoint.journal"));
    EXPECT_TRUE(log.contains("Finished a save point that was interrupted"));
}

// The journals of earlier builds name staged files beside the old ones.
TEST(SaveStoreCommit, AStartFinishesASavePointWhoseJournalWasWrittenAndDropsOneThatWasNot) {
    // The journal decides the outcome: with it the save point is completed, without it the staged
    // copy is discarded.
    struct Case {
        const char* name;
        bool journal;
        const char* expectedA;
    };
    for (const Case c :
         {Case{"killed after the journal", true, "A2"}, Case{"killed before the journal", false, "A1"}}) {
        SCOPED_TRACE(c.name);
        qmtest::TempFolder folder;
        {
            SaveStore store(folder.Path());
            WriteOldSet(store);
        }
        // The folder as a kill leaves it: A's new copy staged, B's deletion planned.
        std::ofstream(folder.Path() / "A.json.staged")
            << R"({"format": 1, "values": {"Name": {"type": "string", "value": "A2"}}})";
        // A half-written temporary file must be cleared away in both cases and its content used in
        // neither.
        std::ofstream(folder.Path() / "A.json.staged.tmp") << "half";
        if (c.journal) std::ofstream(folder.Path() / "SavePoint.journal") << R"({"replaced": ["A"], "deleted": ["B"]})";

        eng::LogCapture log;
        SaveStore next(folder.Path());
        EXPECT_EQ(next.Read<std::string>("Name", "A"), c.expectedA);
        // B's deletion was planned in the journal alone, so B survives exactly when there is none.
        EXPECT_EQ(next.FileExists("B"), !c.journal);
        EXPECT_TRUE(next.Read<bool>("Unlocked", "Save")) << "the profile is never part of a save point";
        for (const char* stray : {"A.json.staged", "A.json.staged.tmp", "SavePoint.journal"})
            EXPECT_FALSE(std::filesystem::exists(folder.Path() / stray)) << stray;
    }
}

TEST(SaveStoreCommit, AnUnreadableJournalIsDroppedAndTheFilesAsTheyAreStand) {
    qmtest::TempFolder folder;
    {
        SaveStore store(folder.Path());
        WriteOldSet(store);
    }
    // This is valid JSON, but the name leads out of the save folder. The journal is then rejected
    // as a whole and A keeps its old value.
    std::ofstream(folder.Path() / "SavePoint.journal") << R"({"replaced": ["../elsewhere"]})";
    eng::LogCapture log;
    SaveStore next(folder.Path());
    EXPECT_TRUE(log.contains("cannot be read"));
    EXPECT_EQ(next.Read<std::string>("Name", "A"), "A1");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "SavePoint.journal"));
}
