/*
 * Runs the title screen's profile logic against a real save store in a temporary folder. The
 * profile (flags, unlocks, best results) is in the file "Save", while a run in progress is spread
 * over several other files, so abandoning a run and erasing everything can be told apart. The
 * store also has a cache beside its files, and both places matter when a run is deleted. Tests
 * write keys directly or through SaveHighscore, then ask TitleProfile what the title would show,
 * and some open a second store on the same folder to see only what reached the disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../../support/TempFolder.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "ui/results/ResultRecords.hpp"
#include "ui/title/TitleProfile.hpp"

using namespace qm;

namespace {

class TitleProfileOnDisk : public ::testing::Test {
protected:
    qmtest::TempFolder folder;
    eng::SaveStore store{folder / "saves"};
    // Works on the store above, so it must stay declared after it, as the store must after the
    // folder.
    TitleProfile profile{store};

    void Best(const char* t_Class, GameRank t_Rank) { store.WriteEnum(std::string(t_Class) + "_Rank", t_Rank, "Save"); }
    // Writes the older three-key form of a best time; the one-key form comes from SaveHighscore or
    // from CreateProfileIfMissing.
    void Time(const char* t_Class, float t_Hours, float t_Minutes, float t_Seconds) {
        store.Write(std::string(t_Class) + "_Hours", t_Hours, "Save");
        store.Write(std::string(t_Class) + "_Minutes", t_Minutes, "Save");
        store.Write(std::string(t_Class) + "_Seconds", t_Seconds, "Save");
    }
    // A run as the game scene leaves it at a save point.
    void SaveARun() {
        for (const char* file : {"Game", "Upgrades", "Maze", "Items", "Actors", "Player", "Run"})
            store.Write("Save_Point", 3, file);
        store.Write("Day", 9, "Game");
        // Written without a file name, so it lands in the file that the deletion test looks for as
        // "SaveFile".
        store.Write("Leftover", 1);  // the store's default file
    }
};

}  // namespace

TEST_F(TitleProfileOnDisk, TheFirstStartMakesTheProfileWithBothFlagsFalseAndLaterStartsKeepIt) {
    EXPECT_FALSE(profile.ProfileExists());
    profile.CreateProfileIfMissing();
    ASSERT_TRUE(profile.ProfileExists());
    EXPECT_FALSE(store.Read<bool>("Shown_Tutorial", "Save"));
    EXPECT_FALSE(store.Read<bool>("Shown_Intro", "Save"));

    profile.MarkTutorialShown();
    // The second call has to leave the file alone: writing the starting values again would turn
    // the flag just set back to false.
    profile.CreateProfileIfMissing();
    EXPECT_TRUE(profile.ShownTutorial()) << "an existing profile is never reset";
    EXPECT_FALSE(profile.ShownIntro());
}

TEST_F(TitleProfileOnDisk, BestResultsReadAsTheCharacterSelectShowsThem) {
    // The rank's key decides whether a time is shown: without it the time stays dashes even if one
    // is stored, and with it a missing time reads as zero. A stored NONE counts as having the key,
    // so its time is 00:00:00 while the rank is still dashes. Seconds are cut, not rounded: 59.99
    // shows 59.
    const struct {
        const char* name;
        bool hasRank;
        GameRank rank;
        bool hasTime;
        float hours, minutes, seconds;
        const char* rankText;
        const char* timeText;
    } cases[] = {
        {"no record yet", false, GameRank::NONE, false, 0, 0, 0, "Rank: --", "Time: --:--:--"},
        {"a time without a rank", false, GameRank::NONE, true, 0, 21, 13, "Rank: --", "Time: --:--:--"},
        {"fractions cut off", true, GameRank::B, true, 1, 5, 7.9f, "Rank: B", "Time: 01:05:07"},
        {"a leading zero up to nine", true, GameRank::S, true, 9, 10, 0, "Rank: S", "Time: 09:10:00"},
        {"twelve hours", true, GameRank::C, true, 12, 0, 59.99f, "Rank: C", "Time: 12:00:59"},
        {"a rank without a time", true, GameRank::A, false, 0, 0, 0, "Rank: A", "Time: 00:00:00"},
        {"a rank that is none", true, GameRank::NONE, false, 0, 0, 0, "Rank: --", "Time: 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows that store no rank or no time would otherwise find those of the row before.
        store.DeleteFile("Save");
        if (c.hasRank) Best("HUNTER", c.rank);
        if (c.hasTime) Time("HUNTER", c.hours, c.minutes, c.seconds);
        EXPECT_EQ(profile.RankText(PlayerClass::HUNTER), c.rankText);
        EXPECT_EQ(profile.TimeText(PlayerClass::HUNTER), c.timeText);
        EXPECT_EQ(profile.RankText(PlayerClass::SURVIVOR), "Rank: --") << "each class keeps its own record";
    }
}

// The results screen writes the best time as one value; the character select reads that before
// the three parts an older profile holds.
TEST_F(TitleProfileOnDisk, TheResultsBestTimeIsWhatTheCharacterSelectShows) {
    RunStatistics run;
    run.m_DaysSurvived = 29;
    run.m_PlaytimeHours = 1;
    run.m_PlaytimeMinutes = 5;
    run.m_PlaytimeSeconds = 10.5f;
    // The older record of 2 hours is 7200 s. The run's 1:05:10.5 is 3910.5 s and beats it; with 3
    // hours the same run is 11110.5 s and changes nothing.
    Time("HUNTER", 2, 0, 0);
    SaveHighscore(store, PlayerClass::HUNTER, GameRank::B, run);
    EXPECT_EQ(profile.TimeText(PlayerClass::HUNTER), "Time: 01:05:10");
    run.m_PlaytimeHours = 3;
    SaveHighscore(store, PlayerClass::HUNTER, GameRank::B, run);
    EXPECT_EQ(profile.TimeText(PlayerClass::HUNTER), "Time: 01:05:10") << "a longer run keeps the best";
}

// A profile from before the one-value best time is taken up at the title's start, once.
TEST_F(TitleProfileOnDisk, AnOlderProfilesBestTimesBecomeOneValueAtTheStart) {
    Best("SURVIVOR", GameRank::B);
    Time("SURVIVOR", 1, 5, 10);
    // A time without a rank is converted as well: 21 * 60 + 13.5 = 1273.5 s. SURVIVOR's is 3600 +
    // 300 + 10 = 3910 s.
    Time("ASSAULT", 0, 21, 13.5f);
    profile.CreateProfileIfMissing();
    EXPECT_FLOAT_EQ(store.Read<float>("SURVIVOR_Best_Time", "Save"), 3910.0f);
    EXPECT_FLOAT_EQ(store.Read<float>("ASSAULT_Best_Time", "Save"), 1273.5f);
    EXPECT_FALSE(store.KeyExists("HUNTER_Best_Time", "Save")) << "no time, none made up";
    EXPECT_EQ(store.Read<int>("Profile_Version", "Save"), 2);
    EXPECT_EQ(profile.TimeText(PlayerClass::SURVIVOR), "Time: 01:05:10");

    // A value unlike the 3910 s converted above, so a second conversion from the old parts would
    // show.
    store.Write("SURVIVOR_Best_Time", 60.0f, "Save");
    profile.CreateProfileIfMissing();
    EXPECT_FLOAT_EQ(store.Read<float>("SURVIVOR_Best_Time", "Save"), 60.0f) << "a current profile is left alone";
}

TEST_F(TitleProfileOnDisk, ABestRankUnlocksTheNextClassAndOnlyTheKeysPresenceCounts) {
    store.Write("HUNTER_Unlocked", false, "Save");
    EXPECT_TRUE(profile.IsUnlocked(PlayerClass::HUNTER)) << "a false value still unlocks";
    EXPECT_FALSE(profile.IsUnlocked(PlayerClass::ASSAULT));

    Best("SURVIVOR", GameRank::C);
    profile.CheckCharacterUnlocks();
    EXPECT_TRUE(profile.IsUnlocked(PlayerClass::ASSAULT));

    // Starts from an empty profile, because the keys written above would already count HUNTER and
    // ASSAULT as unlocked.
    store.DeleteFile("Save");
    Best("ASSAULT", GameRank::A);
    profile.CheckCharacterUnlocks();
    EXPECT_TRUE(profile.IsUnlocked(PlayerClass::HUNTER));
    EXPECT_FALSE(profile.IsUnlocked(PlayerClass::ASSAULT)) << "ASSAULT's own rank unlocks only the class after it";
}

TEST_F(TitleProfileOnDisk, AbandoningTheRunKeepsTheProfileAndErasingRemovesEverything) {
    SaveARun();
    profile.Unlock(PlayerClass::ASSAULT);
    Best("SURVIVOR", GameRank::B);
    // The same key as in the stored file but with another value and only in the cache, so the
    // deletion has to clear both places.
    store.Write("Day", 4, "Game", eng::Location::Cache);
    ASSERT_TRUE(profile.RunSaved());

    EXPECT_TRUE(profile.DeleteRun());
    EXPECT_FALSE(profile.RunSaved());
    for (const char* file : {"Game", "Upgrades", "Maze", "Items", "Actors", "Player", "Run", "SaveFile"}) {
        EXPECT_FALSE(store.FileExists(file)) << file;
        EXPECT_FALSE(store.FileExists(file, eng::Location::Cache))
            << file << ": nothing of the old run may be committed later";
    }
    EXPECT_TRUE(profile.IsUnlocked(PlayerClass::ASSAULT));
    EXPECT_EQ(profile.RankText(PlayerClass::SURVIVOR), "Rank: B");

    // The first run is already gone, so a new one is saved to show that DeleteSave removes a run
    // and the profile together.
    SaveARun();
    EXPECT_TRUE(profile.DeleteSave());
    EXPECT_FALSE(profile.RunSaved());
    EXPECT_FALSE(profile.ProfileExists());
    EXPECT_FALSE(profile.IsUnlocked(PlayerClass::ASSAULT));
}

TEST_F(TitleProfileOnDisk, ADamagedProfileReadsAsNewWithoutACrash) {
    profile.CreateProfileIfMissing();
    profile.MarkTutorialShown();
    // Cuts the JSON off inside a key. The unnamed stream is closed at the end of this statement,
    // so the text is on disk before the next store opens the folder.
    std::ofstream(store.PathOf("Save"), std::ios::trunc) << "{\"format\": 1, \"values\": {\"Shown_Tu";
    eng::SaveStore reopened(folder / "saves");
    TitleProfile damaged(reopened);
    // Capturing starts after the store and the profile are made, so the warning has to come from
    // the reads that follow.
    eng::LogCapture log;
    EXPECT_FALSE(damaged.ShownTutorial());
    EXPECT_FALSE(damaged.IsUnlocked(PlayerClass::SURVIVOR));
    EXPECT_EQ(damaged.RankText(PlayerClass::SURVIVOR), "Rank: --");
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "[GUITitleScreen]"));
}

TEST_F(TitleProfileOnDisk, TheChosenClassGoesIntoThePlayerFileOnDisk) {
    profile.WriteRunClass(PlayerClass::HUNTER);
    // A new store has nothing cached from the first one, so the class must have been written to
    // the file itself.
    EXPECT_EQ(eng::SaveStore(folder / "saves").ReadEnum<PlayerClass>("Player_Class", "Player"), PlayerClass::HUNTER);
}
