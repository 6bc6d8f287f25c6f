/*
 * Tests the run store on a real database file in a temporary folder: ranking, filters, stored text
 * and reopening. MakeRun builds the runs, and the fixture's Board reduces a query to player names,
 * so that a test can state a whole ranking as one list. The order of the Add calls is part of each
 * test, because arrival decides ties.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "../support/TempFolder.hpp"
#include "board/SqliteRunStore.hpp"

using namespace qm::board;

namespace {

// A run without t_Kills has no value for ENEMIES_DEFEATED and so stays off that board; it does not
// enter it with zero.
StoredRun MakeRun(std::string t_Name, std::string t_Class, std::string t_Result, double t_Seconds, int t_Days,
                  std::optional<std::int64_t> t_Kills = std::nullopt, std::string t_Date = "") {
    StoredRun run;
    run.name = std::move(t_Name);
    run.playerClass = std::move(t_Class);
    run.result = std::move(t_Result);
    run.gameSeconds = t_Seconds;
    run.days = t_Days;
    run.rank = "B";
    run.date = std::move(t_Date);
    run.values[static_cast<std::size_t>(BoardKind::ENEMIES_DEFEATED)] = t_Kills;
    // A win of any class gets a survivor time here, in milliseconds: 600 seconds become 600000.
    // Other results get none.
    if (run.result == "win")
        run.values[static_cast<std::size_t>(BoardKind::SURVIVOR_TIME)] = static_cast<std::int64_t>(t_Seconds * 1000);
    // Holds the name, so a test can tell whose recording came back.
    run.recording = "# quellmoor recording of " + run.name + "\n";
    return run;
}

std::vector<std::string> Names(const std::vector<BoardEntry>& t_Entries) {
    std::vector<std::string> names;
    for (const BoardEntry& entry : t_Entries) names.push_back(entry.name);
    return names;
}

class SqliteRunStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_Store = SqliteRunStore::Open(m_Folder.File("board.db"), error);
        ASSERT_TRUE(m_Store) << error;
    }
    // A test that names no class gets the runs of more than one: the daily ranking below mixes a
    // hunter with survivors.
    std::vector<std::string> Board(BoardKind t_Board, std::string t_Date = "", std::string t_Class = "") {
        BoardQuery query;
        query.board = t_Board;
        query.date = std::move(t_Date);
        query.playerClass = std::move(t_Class);
        return Names(m_Store->Board(query));
    }

    // Must stay above m_Store: members are destroyed in reverse order, so the store is gone before
    // its folder.
    qmtest::TempFolder m_Folder;
    std::unique_ptr<SqliteRunStore> m_Store;
};

}  // namespace

TEST_F(SqliteRunStoreTest, TimesRankShortestFirstAndCountsLargestFirstTiesByArrival) {
    ASSERT_TRUE(m_Store->Add(MakeRun("slow", "SURVIVOR", "win", 900, 29, 10)));
    ASSERT_TRUE(m_Store->Add(MakeRun("fast", "SURVIVOR", "win", 600, 29, 30)));
    ASSERT_TRUE(m_Store->Add(MakeRun("tie", "SURVIVOR", "win", 600, 29, 10)));
    ASSERT_TRUE(m_Store->Add(MakeRun("lost", "SURVIVOR", "dead", 100, 4)));
    // "fast" and "tie" both took 600 seconds, and "fast" came first. On the next board "slow" and
    // "tie" share 10 kills, and "slow" came first. "lost" would lead with its 100 seconds, but it
    // has neither a time nor a kill count and appears on neither board.
    EXPECT_EQ(Board(BoardKind::SURVIVOR_TIME), (std::vector<std::string>{"fast", "tie", "slow"}));
    EXPECT_EQ(Board(BoardKind::ENEMIES_DEFEATED), (std::vector<std::string>{"fast", "slow", "tie"}));
    EXPECT_TRUE(Board(BoardKind::ASSAULT_TIME).empty());

    BoardQuery query;
    query.board = BoardKind::SURVIVOR_TIME;
    const auto entries = m_Store->Board(query);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].pos, 1);
    EXPECT_EQ(entries[2].pos, 3);
    // The value comes back in milliseconds, as it was stored.
    EXPECT_EQ(entries[0].value, 600000);
    query.limit = 1;
    EXPECT_EQ(m_Store->Board(query).size(), 1u);
}

TEST_F(SqliteRunStoreTest, TheDailyBoardPutsAWinFirstThenFewerSecondsThenMoreDays) {
    ASSERT_TRUE(m_Store->Add(MakeRun("died late", "SURVIVOR", "dead", 300, 20, {}, "2027-01-04")));
    ASSERT_TRUE(m_Store->Add(MakeRun("slow win", "HUNTER", "win", 2000, 29, {}, "2027-01-04")));
    ASSERT_TRUE(m_Store->Add(MakeRun("died sooner", "SURVIVOR", "dead", 200, 10, {}, "2027-01-04")));
    ASSERT_TRUE(m_Store->Add(MakeRun("died sooner, more days", "SURVIVOR", "dead", 200, 12, {}, "2027-01-04")));
    ASSERT_TRUE(m_Store->Add(MakeRun("fast win", "SURVIVOR", "win", 1500, 29, {}, "2027-01-04")));
    // This run and the next won in 10 seconds, so either would lead the ranking if the date filter
    // let it through.
    ASSERT_TRUE(m_Store->Add(MakeRun("other day", "SURVIVOR", "win", 10, 29, {}, "2027-01-05")));
    ASSERT_TRUE(m_Store->Add(MakeRun("no day", "SURVIVOR", "win", 10, 29)));
    // The wins come first, 1500 before 2000 seconds. Among the dead, 200 seconds beat 300 even
    // though that run lasted 20 days, and the two at 200 are parted by 12 days against 10.
    EXPECT_EQ(Board(BoardKind::DAILY, "2027-01-04"),
              (std::vector<std::string>{"fast win", "slow win", "died sooner, more days", "died sooner", "died late"}));
    EXPECT_EQ(Board(BoardKind::DAILY, "2027-01-04", "HUNTER"), (std::vector<std::string>{"slow win"}));
    EXPECT_TRUE(Board(BoardKind::DAILY, "2027-01-06").empty());
}

TEST_F(SqliteRunStoreTest, WhatARequestSaysIsStoredAsTextNeverAsSql) {
    // Pasted into a statement, this name would end the text and drop the table. It must come back
    // unchanged in the board and in the recording.
    const std::string name = "x'); DROP TABLE runs; --";
    const auto id = m_Store->Add(MakeRun(name, "SURVIVOR", "win", 600, 29, 1));
    ASSERT_TRUE(id);
    EXPECT_EQ(Board(BoardKind::SURVIVOR_TIME), (std::vector<std::string>{name}));
    // The class filter is bound as text as well: this one matches no class, where pasted SQL would
    // match each row.
    EXPECT_TRUE(Board(BoardKind::SURVIVOR_TIME, "", "' OR 1=1 --").empty());
    EXPECT_EQ(m_Store->Recording(*id), "# quellmoor recording of " + name + "\n");
    EXPECT_FALSE(m_Store->Recording(*id + 1));
}

TEST_F(SqliteRunStoreTest, RunsOutliveTheServiceAndANewerDatabaseIsRefused) {
    ASSERT_TRUE(m_Store->Add(MakeRun("kept", "SURVIVOR", "win", 600, 29, 1)));
    // Destroys the store before the file is opened again, so the run found afterwards can only
    // come from the disk.
    m_Store.reset();
    std::string error;
    m_Store = SqliteRunStore::Open(m_Folder.File("board.db"), error);
    ASSERT_TRUE(m_Store) << error;
    EXPECT_EQ(Board(BoardKind::SURVIVOR_TIME), (std::vector<std::string>{"kept"}));
    m_Store.reset();

    // A later service marks its schema in the file's user_version.
    sqlite3* db = nullptr;
    // A plain SQLite handle, used to change the file without the store. It is closed again before
    // the store tries to open the file.
    ASSERT_EQ(sqlite3_open(m_Folder.File("board.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // A schema number above the store's own is refused with a reason, so an older service does not
    // work on tables it does not know.
    EXPECT_FALSE(SqliteRunStore::Open(m_Folder.File("board.db"), error));
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
    EXPECT_FALSE(SqliteRunStore::Open(m_Folder.Path().string(), error)) << "a folder is no database";
}
