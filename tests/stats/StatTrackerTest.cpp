/*
 * Follows a run's statistics through their life: counted by a tracker, cached and committed to the
 * "Run" file, loaded again by a later tracker, and turned into a rank at the end. The rank test
 * works on plain statistics. The others share a fixture with a world, a storage folder and one
 * tracker, and play a short scripted run when they need a stored one. A second World opened on the
 * same folder stands for the game being started again, since it has to read from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/TempFolder.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "stats/Rank.hpp"
#include "stats/StatTracker.hpp"

using namespace qm;

namespace {

// Writes down every achievement it was asked to unlock.
struct AchievementJournal final : IAchievementMaster {
    // Kept in call order with repeats, so comparing it with a one-element list also shows that the
    // unlock was asked for just once.
    std::vector<AchievmentType> unlocked;
    void UnlockAchievment(AchievmentType t_Achievement) override { unlocked.push_back(t_Achievement); }
    void UnlockCompleteGameAchievment(PlayerClass) override {}
    void RequestSetLeaderboard(LeaderboardType, std::int64_t) override {}
    void RequestSetCompletionTimeLeaderboard(PlayerClass, float, float, float) override {}
    bool RequestShowAchievments() override { return false; }
    bool RequestShowLeaderboard() override { return false; }
};

// A world whose storage lies in a temporary folder, with one tracker ready. The folder is declared
// before the world and is therefore destroyed after it.
class StatScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The storage is opened before the first tracker is made, so that the tracker's saves have
        // a folder to go to.
        world.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
        tracker = &MakeTracker();
    }

    // Also used by tests that need a second tracker in the same world. Each one reports to the
    // fixture's journal, so an unlock can be checked whichever tracker caused it.
    StatTracker& MakeTracker() {
        StatTracker& made = world.CreateObject("Stat Tracker").AddComponent<StatTracker>();
        made.m_AchievementMaster = achievements;
        return made;
    }

    eng::SaveStore& Store() { return world.GetService<eng::Storage>().Save(); }

    // A run that was counted a little of everything, then saved at a save point.
    void PlaySomeAndSave() {
        // Most counters get a value of their own, so that mixed-up keys would show: 9 days, 2
        // shots, 3 enemies and 3 + 4 = 7 damage. Time and counts add to what the tracker already
        // holds, so a test that played before calling this must include that.
        tracker->SetDaysSurvived(9);
        tracker->StartClock();
        tracker->AdvanceClock(12.5f);
        // The clock is left stopped, so a test that goes on playing has to start it again.
        tracker->StopClock();
        tracker->ShotFired();
        tracker->ShotFired();
        tracker->KnifeKill();
        tracker->HealthUsed();
        tracker->DamageTaken(3);
        tracker->DamageTaken(4);
        tracker->EnemyDefeated();
        tracker->EnemyDefeated();
        tracker->EnemyDefeated();
        tracker->RoadKill();
        tracker->SetKilledByEnemy("Ogre");
        tracker->UpgradePurchased();
        tracker->UsedContinue();
        // CacheState only prepares the Run file; the commit after it makes it the stored run that
        // LoadState and a new process find. A failed assertion here ends this helper but not the
        // test that called it.
        tracker->CacheState();
        ASSERT_TRUE(Store().Commit(StatTracker::kRunFile));
    }

    qmtest::TempFolder folder;
    eng::World world;
    AchievementJournal achievements;
    // Belongs to the world, not to the fixture, and is no longer valid once a newer tracker has
    // taken its place.
    StatTracker* tracker = nullptr;
};

RunStatistics Completed(float t_Hours, float t_Minutes, float t_Seconds, int t_Continues) {
    RunStatistics s;
    // A day past the last one, which is how a completed run is told apart: with 28 days the same
    // time earns no rank.
    s.m_DaysSurvived = 29;
    s.m_PlaytimeHours = t_Hours;
    s.m_PlaytimeMinutes = t_Minutes;
    s.m_PlaytimeSeconds = t_Seconds;
    s.m_Continues = t_Continues;
    return s;
}

}  // namespace

TEST(Rank, FollowsThePlayTimeBoundariesAndCostsAStepPerContinue) {
    struct Case {
        const char* name;
        RunStatistics stats;
        GameRank expected;
    };
    RunStatistics diedOnTheLastDay = Completed(0, 5, 0, 0);
    diedOnTheLastDay.m_DaysSurvived = 28;
    // The limits are 16, 21 and 26 minutes, and a time just below a limit still gets the better
    // rank. Each continue then costs one step down to C at worst: a time of 10 minutes is S, and A
    // with one continue. The last row holds the lowest int as its continue count; the rank must
    // stop at S instead of running past the end of the scale.
    const std::vector<Case> cases{
        {"not completed, however fast", diedOnTheLastDay, GameRank::NONE},
        {"nothing played", RunStatistics{}, GameRank::NONE},
        {"15:59", Completed(0, 15, 59.9f, 0), GameRank::S},
        {"16:00", Completed(0, 16, 0, 0), GameRank::A},
        {"20:59", Completed(0, 20, 59.9f, 0), GameRank::A},
        {"21:00", Completed(0, 21, 0, 0), GameRank::B},
        {"25:59", Completed(0, 25, 59.9f, 0), GameRank::B},
        {"26:00", Completed(0, 26, 0, 0), GameRank::C},
        {"1:00:00", Completed(1, 0, 0, 0), GameRank::C},
        {"S time, one continue", Completed(0, 10, 0, 1), GameRank::A},
        {"B time, three continues", Completed(0, 22, 0, 3), GameRank::C},
        {"S time, many continues", Completed(0, 1, 0, 40), GameRank::C},
        {"a damaged continue count", Completed(0, 22, 0, -2147483647 - 1), GameRank::S},
    };
    for (const Case& c : cases) EXPECT_EQ(CalculateRank(c.stats), c.expected) << c.name;
}

TEST_F(StatScene, TheClockCountsScaledFrameTimeOnlyWhileItRuns) {
    world.Frame(0.25f);
    EXPECT_EQ(tracker->GetStatistics().m_PlaytimeSeconds, 0.0f) << "a new tracker's clock is stopped";

    tracker->StartClock();
    world.GetTime().SetTimeScale(0.5f);
    // Four frames of 0.25 seconds at half speed add 4 * 0.25 * 0.5 = 0.5 seconds.
    for (int i = 0; i < 4; ++i) world.Frame(0.25f);
    EXPECT_FLOAT_EQ(tracker->GetStatistics().m_PlaytimeSeconds, 0.5f) << "scaled, not real, time counts";

    tracker->StopClock();
    EXPECT_FALSE(tracker->IsClockActive());
    for (int i = 0; i < 4; ++i) world.Frame(0.25f);
    EXPECT_FLOAT_EQ(tracker->GetStatistics().m_PlaytimeSeconds, 0.5f) << "a menu is open: nothing counts";
}

TEST_F(StatScene, AFullMinuteAndAFullHourCarryOver) {
    RunStatistics almost;
    almost.m_PlaytimeMinutes = 59.0f;
    almost.m_PlaytimeSeconds = 59.75f;
    tracker->SetStatistics(almost);
    tracker->StartClock();
    // 59.75 + 0.5 gives 60.25 seconds: 0.25 stay and a minute carries. That makes 60 minutes,
    // which carry again into one hour and leave 0.
    tracker->AdvanceClock(0.5f);
    const RunStatistics after = tracker->GetStatistics();
    EXPECT_FLOAT_EQ(after.m_PlaytimeSeconds, 0.25f);
    EXPECT_EQ(after.m_PlaytimeMinutes, 0.0f);
    EXPECT_EQ(after.m_PlaytimeHours, 1.0f);

    // Exactly sixty seconds are a minute, not 0:60.
    tracker->SetStatistics(RunStatistics{});
    tracker->AdvanceClock(30.0f);
    tracker->AdvanceClock(30.0f);
    EXPECT_EQ(tracker->GetStatistics().m_PlaytimeMinutes, 1.0f);
    EXPECT_EQ(tracker->GetStatistics().m_PlaytimeSeconds, 0.0f);
}

TEST_F(StatScene, EveryCounterComesBackUnderItsKeyAfterAFreshStoreReopens) {
    PlaySomeAndSave();

    // The same folder opened by a new process.
    eng::World later;
    later.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
    const eng::SaveStore& stored = later.GetService<eng::Storage>().Save();
    struct IntKey {
        const char* key;
        int value;
    };
    // The values are those of PlaySomeAndSave. The key names are spelled out because stored runs
    // depend on them: renaming one in the tracker alone would leave existing files unreadable.
    for (const IntKey& k : std::vector<IntKey>{{"Continues", 1},
                                               {"Days_Survived", 9},
                                               {"Upgrades_Purchased", 1},
                                               {"Enemies_Defeated", 3},
                                               {"Shots_Fired", 2},
                                               {"Knife_Kills", 1},
                                               {"Road_Kills", 1},
                                               {"Health_Items_Used", 1},
                                               {"Damage_Taken", 7}})
        EXPECT_EQ(stored.Read<int>(k.key, "Run"), k.value) << k.key;
    EXPECT_FLOAT_EQ(stored.Read<float>("PlayTime_Seconds", "Run"), 12.5f);
    EXPECT_EQ(stored.Read<float>("PlayTime_Minutes", "Run"), 0.0f);
    EXPECT_EQ(stored.Read<float>("PlayTime_Hours", "Run"), 0.0f);
    EXPECT_EQ(stored.Read<std::string>("Killed_By", "Run"), "Ogre");

    StatTracker& resumed = later.CreateObject("Stat Tracker").AddComponent<StatTracker>();
    resumed.LoadState();
    // Comparing the whole statistics also catches a field that is saved but not loaded again.
    RunStatistics expected = tracker->GetStatistics();
    EXPECT_EQ(resumed.GetStatistics(), expected);
}

TEST_F(StatScene, AResumedDayIsTimedOnceTheClockStartsAgain) {
    PlaySomeAndSave();
    StatTracker& resumed = MakeTracker();
    resumed.LoadState();
    EXPECT_FALSE(resumed.IsClockActive()) << "loading restores the time, it does not run it";
    resumed.StartClock();
    resumed.AdvanceClock(2.0f);
    // The stored 12.5 seconds plus the 2 played after loading.
    EXPECT_FLOAT_EQ(resumed.GetStatistics().m_PlaytimeSeconds, 14.5f);
}

// The run's class lives in its Player file; a resume must not fall back to the default class.
TEST_F(StatScene, AResumedRunTakesItsClassFromThePlayerFile) {
    PlaySomeAndSave();
    const struct {
        const char* name;
        int stored;
        PlayerClass expected;
    } cases[] = {
        {"a hunter's run", 3, PlayerClass::HUNTER},
        {"an assault's run", 2, PlayerClass::ASSAULT},
        {"a value that names no class", 7, PlayerClass::SURVIVOR},
        {"no class at all", 0, PlayerClass::SURVIVOR},
    };
    for (const auto& c : cases) {
        // Only the Player file changes between the rows; the Run file stays as it was saved, so
        // the class can come from nowhere else.
        ASSERT_TRUE(Store().Write("Player_Class", c.stored, "Player"));
        eng::LogCapture log;
        StatTracker& resumed = MakeTracker();
        resumed.LoadState();
        EXPECT_EQ(resumed.GetPlayerClass(), c.expected) << c.name;
        // SURVIVOR as the expected class doubles as the sign that the fallback was taken and
        // logged. That holds only while no row stores a valid survivor; such a row would need its
        // own flag.
        EXPECT_EQ(log.contains("names no player class"), c.expected == PlayerClass::SURVIVOR) << c.name;
    }
}

TEST_F(StatScene, LoadingWithoutAStoredRunKeepsTheCurrentValues) {
    // One shot marks the current values, so a load that reset or replaced them would show.
    tracker->ShotFired();
    tracker->LoadState();
    EXPECT_EQ(tracker->GetStatistics().m_ShotsFired, 1) << "no Run file";

    // Days_Survived decides whether a run is stored at all. Without it the 40 shots are not taken
    // over, and the load returns quietly instead of throwing.
    ASSERT_TRUE(Store().Write("Shots_Fired", 40, "Run"));
    tracker->LoadState();
    EXPECT_EQ(tracker->GetStatistics().m_ShotsFired, 1) << "a Run file without Days_Survived";
}

TEST_F(StatScene, ABrokenRunFileFailsTheLoadAndChangesNothing) {
    PlaySomeAndSave();
    struct Damage {
        const char* name;
        std::function<void(eng::SaveStore&)> apply;
    };
    // Unlike an absent run, a damaged one must throw: the file is there, but a key is gone, has
    // the wrong type, or the JSON breaks off.
    const std::vector<Damage> damages{
        {"a missing key", [](eng::SaveStore& s) { s.DeleteKey("Road_Kills", "Run"); }},
        {"a value of another type", [](eng::SaveStore& s) { s.Write("Killed_By", 3, "Run"); }},
        {"a truncated file",
         [](eng::SaveStore& s) { qmtest::WriteText(s.PathOf("Run"), R"({"format": 1, "values": {"Days_Su)"); }},
    };
    for (const Damage& damage : damages) {
        eng::World later;
        // Each damage gets a folder of its own, named after the row, so the good Run file can be
        // copied in afresh and the original stays whole.
        later.GetService<eng::Storage>().Open({folder / damage.name, folder / "settings"});
        eng::SaveStore& store = later.GetService<eng::Storage>().Save();
        std::filesystem::copy_file(Store().PathOf("Run"), store.PathOf("Run"));
        damage.apply(store);
        StatTracker& resumed = later.CreateObject("Stat Tracker").AddComponent<StatTracker>();
        // The copied file holds 2 shots and 9 days, this tracker 1 and 0. Finding 1 and 0 after
        // the throw shows that no value was taken over before the damage was noticed.
        resumed.ShotFired();
        EXPECT_THROW(resumed.LoadState(), eng::SaveError) << damage.name;
        EXPECT_EQ(resumed.GetStatistics().m_ShotsFired, 1) << damage.name;
        EXPECT_EQ(resumed.GetStatistics().m_DaysSurvived, 0) << damage.name;
    }
}

TEST_F(StatScene, PlayTimeIsStoredAtQuitOnlyIntoAStoredRun) {
    tracker->StartClock();
    tracker->AdvanceClock(5.0f);
    tracker->SavePlaytime();
    EXPECT_FALSE(Store().FileExists("Run")) << "no run is stored: nothing to keep the time for";

    // The same tracker plays on, so its 5 seconds are part of what is saved here: 5 + 12.5 = 17.5.
    PlaySomeAndSave();
    tracker->StartClock();
    tracker->AdvanceClock(30.0f);
    tracker->ShotFired();
    tracker->SavePlaytime();
    // 17.5 stored seconds plus 30 more. The tracker has counted a third shot by now, but the file
    // keeps the 2 of the last save point, so a resume still starts from there with only the time
    // brought up to date.
    EXPECT_FLOAT_EQ(Store().Read<float>("PlayTime_Seconds", "Run"), 47.5f);
    EXPECT_EQ(Store().Read<int>("Shots_Fired", "Run"), 2) << "only the play time is stored at once";

    qmtest::WriteText(Store().PathOf("Run"), "not json");
    eng::World later;
    later.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
    StatTracker& quitting = later.CreateObject("Stat Tracker").AddComponent<StatTracker>();
    eng::LogCapture log;
    // Must not throw, unlike LoadState on a broken file: the failure is only logged, so quitting
    // can go on.
    quitting.SavePlaytime();
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "[StatTracker:SavePlaytime] The play time is not stored"));
}

TEST_F(StatScene, GivingUpIsRecordedReportedAndCachedAndAContinueClearsIt) {
    tracker->Suicide();
    EXPECT_TRUE(tracker->GetStatistics().m_Suicide);
    EXPECT_EQ(achievements.unlocked, std::vector<AchievmentType>{AchievmentType::I_GIVE_UP});
    // The run is cached by Suicide itself; the test makes no call to CacheState.
    EXPECT_TRUE(Store().FileExists("Run", eng::Location::Cache));

    tracker->UsedContinue();
    EXPECT_FALSE(tracker->GetStatistics().m_Suicide);
    EXPECT_EQ(tracker->GetStatistics().m_Continues, 1);
}

// The tracker has to outlive the scene it was made in, because the results scene reads it through
// m_Instance. It goes only when the next run makes its own.
TEST_F(StatScene, ANewTrackerReplacesTheOldOneWhichOutlivesSceneLoadsUntilThen) {
    world.RegisterScene("Game Over", [](eng::World&) {});
    tracker->KnifeKill();
    ASSERT_TRUE(world.LoadSceneNow("Game Over"));
    ASSERT_EQ(StatTracker::m_Instance, tracker) << "the results scene finds the run's tracker";
    EXPECT_EQ(StatTracker::m_Instance->GetStatistics().m_KnifeKills, 1);

    StatTracker& fresh = MakeTracker();
    // The old tracker is counted only after a frame has passed, which gives the world time to
    // remove its object.
    world.Frame(0.1f);
    EXPECT_EQ(StatTracker::m_Instance, &fresh);
    EXPECT_EQ(world.FindObjectsOfType<StatTracker>().size(), 1u);
    EXPECT_EQ(fresh.GetStatistics(), RunStatistics{}) << "a new run counts from zero";
}
