/*
 * Saves finished runs into a profile on disk and checks which unlocks, best rank and best time end
 * up there. The tests put an earlier record into the "Save" file, call UnlockCharacters or
 * SaveHighscore, and read the result back by key or through ReadBestTime. A best time has two
 * stored forms, the older three keys and one key in seconds, so several tests start from the older
 * form. gtest builds a new fixture for each test, so no record carries over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../../support/TempFolder.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "stats/BestTime.hpp"
#include "ui/results/ResultRecords.hpp"

using namespace qm;

namespace {

class Profile : public ::testing::Test {
protected:
    qmtest::TempFolder folder;
    // Declared after folder because members are built in order and the path comes from it; the
    // store is also destroyed before the folder.
    eng::SaveStore store{folder / "saves"};

    bool Has(const std::string& t_Key) const { return store.KeyExists(t_Key, "Save"); }
    void StoreTime(const char* t_Class, float t_Hours, float t_Minutes, float t_Seconds) {
        const std::string playerClass = t_Class;
        store.Write(playerClass + "_Hours", t_Hours, "Save");
        store.Write(playerClass + "_Minutes", t_Minutes, "Save");
        store.Write(playerClass + "_Seconds", t_Seconds, "Save");
    }
    // The best time as the title reads it (the one key, or an older profile's three).
    std::string Time(const char* t_Class) const {
        PlayerClass named = PlayerClass::NONE;
        for (const PlayerClass c : {PlayerClass::SURVIVOR, PlayerClass::ASSAULT, PlayerClass::HUNTER})
            if (ToString(c) == t_Class) named = c;
        // The fraction is cut and the parts are not padded: 1273.5 s becomes 1273, read as
        // 0:21:13. With no stored time the total is -1, giving 0:0:-1, which matches no expected
        // text.
        const int total = static_cast<int>(ReadBestTime(store, named).value_or(-1.0));
        return std::to_string(total / 3600) + ":" + std::to_string(total / 60 % 60) + ":" + std::to_string(total % 60);
    }
};

RunStatistics CompletedIn(float t_Hours, float t_Minutes, float t_Seconds) {
    RunStatistics stats;
    // 29 is the day count of a run that reached the end; the share text still reads 28 as a death.
    stats.m_DaysSurvived = 29;
    stats.m_PlaytimeHours = t_Hours;
    stats.m_PlaytimeMinutes = t_Minutes;
    stats.m_PlaytimeSeconds = t_Seconds;
    return stats;
}

}  // namespace

TEST_F(Profile, CompletingWithAClassUnlocksTheNextOne) {
    const struct {
        PlayerClass played;
        bool assault;
        bool hunter;
    } cases[] = {
        {PlayerClass::SURVIVOR, true, false},
        {PlayerClass::ASSAULT, false, true},
        {PlayerClass::HUNTER, false, false},
        {PlayerClass::NONE, false, false},
    };
    for (const auto& c : cases) {
        // Without this the ASSAULT_Unlocked key from the first row would still be there for the
        // second, which expects it absent.
        store.DeleteFile("Save", eng::Location::File);
        UnlockCharacters(store, c.played);
        EXPECT_EQ(Has("ASSAULT_Unlocked"), c.assault) << ToString(c.played);
        EXPECT_EQ(Has("HUNTER_Unlocked"), c.hunter) << ToString(c.played);
        if (c.assault) {
            EXPECT_TRUE(store.Read<bool>("ASSAULT_Unlocked", "Save"));
        }
    }
}

TEST_F(Profile, TheFirstCompletionSetsBothRecords) {
    SaveHighscore(store, PlayerClass::SURVIVOR, GameRank::B, CompletedIn(0, 21, 13.5f));
    EXPECT_EQ(store.ReadEnum<GameRank>("SURVIVOR_Rank", "Save"), GameRank::B);
    EXPECT_EQ(Time("SURVIVOR"), "0:21:13");
    EXPECT_FLOAT_EQ(store.Read<float>("SURVIVOR_Best_Time", "Save"), 21 * 60 + 13.5f);
    EXPECT_FALSE(Has("SURVIVOR_Seconds")) << "one key holds the whole time";
    EXPECT_FALSE(Has("ASSAULT_Rank")) << "only the run's class";
}

// The disk refuses every write from the n-th change of the folder on (a temporary file's name
// taken by a folder): a best time is the old one or the new one, never parts of both.
TEST_F(Profile, ABestTimeIsWrittenWholeOrNotAtAll) {
    for (const int refusedFrom : {1, 2, 3}) {
        SCOPED_TRACE(refusedFrom);
        qmtest::TempFolder other;
        eng::SaveStore profile{other / "saves"};
        profile.Write("SURVIVOR_Hours", 1.0f, "Save");
        profile.Write("SURVIVOR_Minutes", 5.0f, "Save");
        profile.Write("SURVIVOR_Seconds", 10.0f, "Save");
        int changes = 0;
        profile.SetOnWritten([&] {
            if (++changes == refusedFrom - 1 || refusedFrom == 1)
                std::filesystem::create_directories(other / "saves" / "Save.json.tmp");
        });
        eng::LogCapture quiet;
        // The old time is 1:05:10 and the new one 0:05:50, so a mix of their parts would read
        // 00:05:10 or 01:05:50, and neither is accepted below.
        SaveHighscore(profile, PlayerClass::SURVIVOR, GameRank::A, CompletedIn(0, 5, 50.0f));
        // Read as the title reads it, from the profile on disk: the older profile's three keys
        // until the new time's one key is there.
        const std::optional<double> seconds = ReadBestTime(eng::SaveStore(other / "saves"), PlayerClass::SURVIVOR);
        ASSERT_TRUE(seconds.has_value());
        const std::string stored = FormatSeconds(*seconds);
        EXPECT_TRUE(stored == "01:05:10" || stored == "00:05:50") << stored;
    }
}

TEST_F(Profile, BestRankAndBestTimeAreReplacedEachOnItsOwn) {
    // Each row starts from rank B and 20 minutes, 1200 s. Times compare as whole totals: 19:59.5
    // is 1199.5 s and wins, while one hour is 3600 s and loses although its minutes are 0.
    const struct {
        const char* name;
        GameRank newRank;
        RunStatistics run;
        GameRank keptRank;
        const char* keptTime;
    } cases[] = {
        {"a better rank but a longer time replaces the rank only", GameRank::A, CompletedIn(0, 30, 0), GameRank::A,
         "0:20:0"},
        {"a worse rank but a shorter time replaces the time only", GameRank::C, CompletedIn(0, 10, 0), GameRank::B,
         "0:10:0"},
        {"an equal rank is written again, an equal time is not", GameRank::B, CompletedIn(0, 20, 0), GameRank::B,
         "0:20:0"},
        {"a second shorter by a fraction counts", GameRank::B, CompletedIn(0, 19, 59.5f), GameRank::B, "0:19:59"},
        {"hours weigh more than minutes", GameRank::S, CompletedIn(1, 0, 0), GameRank::S, "0:20:0"},
    };
    for (const auto& c : cases) {
        // A one-key time left by the previous row would be read ahead of the three keys written
        // below: after the 10-minute row, 600 s instead of 1200 s.
        store.DeleteFile("Save", eng::Location::File);
        store.WriteEnum("ASSAULT_Rank", GameRank::B, "Save");
        StoreTime("ASSAULT", 0, 20, 0);
        SaveHighscore(store, PlayerClass::ASSAULT, c.newRank, c.run);
        EXPECT_EQ(store.ReadEnum<GameRank>("ASSAULT_Rank", "Save"), c.keptRank) << c.name;
        EXPECT_EQ(Time("ASSAULT"), c.keptTime) << c.name;
    }
}

TEST_F(Profile, AStoredTimeWithOnlyHoursCountsTheMissingPartsAsZero) {
    // One hour alone counts as 3600 s, and the run's 59:59 is 3599 s, so it wins by one second.
    store.Write("HUNTER_Hours", 1.0f, "Save");
    SaveHighscore(store, PlayerClass::HUNTER, GameRank::C, CompletedIn(0, 59, 59));
    EXPECT_EQ(Time("HUNTER"), "0:59:59");
}

TEST_F(Profile, AnUnreadableRecordIsReplacedWithALogLine) {
    // Text where a rank and a number belong: neither may block the new record, so the run's C and
    // 40 minutes replace both.
    store.Write("SURVIVOR_Rank", std::string("gold"), "Save");
    store.Write("SURVIVOR_Hours", std::string("late"), "Save");
    eng::LogCapture log;
    SaveHighscore(store, PlayerClass::SURVIVOR, GameRank::C, CompletedIn(0, 40, 0));
    EXPECT_EQ(store.ReadEnum<GameRank>("SURVIVOR_Rank", "Save"), GameRank::C);
    EXPECT_EQ(Time("SURVIVOR"), "0:40:0");
    EXPECT_TRUE(log.contains("cannot be read"));
}
