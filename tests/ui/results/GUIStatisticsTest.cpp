/*
 * Runs the results screen in a small world of its own and checks what it types, counts, posts,
 * saves and unlocks for a given run. LostRun and Completed build the statistics, and ScreenRun
 * hands them to a StatTracker, adds the screen and plays frames until it has finished.
 * ReportJournal stands in for the achievement service, so the tests read the reports from its
 * lists and the saved results from the store in a temporary folder. Show has to run before
 * anything is read, because the screen pointer is null until then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../../support/TempFolder.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/UIText.hpp"
#include "services/AchievementNames.hpp"
#include "stats/StatTracker.hpp"
#include "ui/results/GUIStatistics.hpp"

using namespace qm;

namespace {

// Writes down every report the results screen makes, in order.
struct ReportJournal final : NullAchievementMaster {
    // Kept in call order with duplicates, so a report made twice shows up as a failed comparison.
    std::vector<AchievmentType> unlocked;
    std::vector<std::pair<LeaderboardType, std::int64_t>> scores;
    std::vector<PlayerClass> completed;
    void UnlockAchievment(AchievmentType t_Achievement) override { unlocked.push_back(t_Achievement); }
    void UnlockCompleteGameAchievment(PlayerClass t_PlayerClass) override { completed.push_back(t_PlayerClass); }
    void RequestSetLeaderboard(LeaderboardType t_Board, std::int64_t t_Score) override {
        scores.emplace_back(t_Board, t_Score);
    }
    // Counts the calls and drops the arguments, so the tests see that a time was posted but not
    // which one.
    void RequestSetCompletionTimeLeaderboard(PlayerClass, float, float, float) override { ++timesPosted; }
    int timesPosted = 0;
};

// A run that reached no threshold: lost on day 10 to an imp, a few of everything.
RunStatistics LostRun() {
    // The screen shows one day fewer than m_DaysSurvived, so 10 reads as 9, and it drops the
    // fraction of a second, so 12 minutes and 4.5 seconds read as 00:12:04.
    RunStatistics stats;
    stats.m_PlayerClass = PlayerClass::SURVIVOR;
    stats.m_DaysSurvived = 10;
    stats.m_PlaytimeMinutes = 12;
    stats.m_PlaytimeSeconds = 4.5f;
    stats.m_EnemiesDefeated = 10;
    stats.m_ShotsFired = 7;
    stats.m_KnifeKills = 2;
    stats.m_RoadKills = 1;
    stats.m_HealthItemsUsed = 3;
    stats.m_DamageTaken = 5;
    stats.m_PurchasedUpgrades = 2;
    stats.m_KilledByEnemy = "imp";
    return stats;
}

// Day 29 is what makes the run complete, as 28 still counts as lost. Everything but the days and
// minutes comes from LostRun, including the 4.5 seconds, the two upgrades and the three heals that
// the achievement cases build on.
RunStatistics Completed(float t_Minutes) {
    RunStatistics stats = LostRun();
    stats.m_DaysSurvived = 29;
    stats.m_PlaytimeMinutes = t_Minutes;
    return stats;
}

// The results screen alone, on the run it is given, played until its buttons are up.
struct ScreenRun {
    void Show(const RunStatistics& t_Stats) {
        // The store is opened and the tracker filled before the screen is added and the first
        // frame runs, so the screen finds both in place.
        world.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
        world.CreateObject("Stat Tracker").AddComponent<StatTracker>().SetStatistics(t_Stats);
        eng::GameObject& canvas = world.CreateObject("Results");
        screen = &canvas.AddComponent<GUIStatistics>();
        // The journal and the two text meshes are set between AddComponent and the first Frame, so
        // that whatever the frames report or type lands in them.
        screen->m_AchievementMaster = journal;
        screen->m_StatLabelsTextMesh = &world.CreateObject("Labels", &canvas).AddComponent<eng::UIText>();
        screen->m_StatValuesTextMesh = &world.CreateObject("Values", &canvas).AddComponent<eng::UIText>();
        // Stops as soon as the screen has finished. The limit of 6000 frames, 200 seconds of game
        // time at 30 frames a second, keeps a stuck screen from hanging the test.
        for (int i = 0; i < 20 * 60 * 5 && !screen->Finished(); ++i) world.Frame(1.0f / 30.0f);
        // ASSERT_TRUE returns from the function it is in, so Show has to return void, and a
        // failure here ends Show but not the test that called it.
        ASSERT_TRUE(screen->Finished());
    }

    // Sorted by enum value, so a comparison does not depend on the order of unlocking. A list to
    // compare with must be written in enum order too.
    std::vector<AchievmentType> Unlocked() const {
        std::vector<AchievmentType> sorted = journal.unlocked;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    // Members are destroyed in reverse, so the folder outlasts the world whose store was opened in
    // it. The tests also unpack all four by position, so adding or moving a member means changing
    // those bindings.
    qmtest::TempFolder folder;
    eng::World world;
    ReportJournal journal;
    GUIStatistics* screen = nullptr;
};

// Turns the list into text so that a failed comparison prints names. An empty list gives an empty
// string.
std::string Names(const std::vector<AchievmentType>& t_Achievements) {
    std::string names;
    for (const AchievmentType achievement : t_Achievements) names += std::string(ToString(achievement)) + " ";
    return names;
}

}  // namespace

TEST(ResultsScreen, ALostRunIsTypedLineByLineFromItsKiller) {
    ScreenRun run;
    // Bound by reference, so screen names the member itself and sees the pointer that Show sets
    // afterwards.
    auto& [folder, world, journal, screen] = run;
    run.Show(LostRun());
    EXPECT_EQ(screen->m_StatLabelsTextMesh->Text(),
              "killed by\ndays survived\nplaytime\ncontinues\nenemies slain\nshots fired\nknife kills\nroad kills\n"
              "damage taken\nheals\n");
    // The values follow the labels line by line, with damage 5 before heals 3. The counts checked
    // next climb in steps of 3 and end on the exact value: 10 gives 3, 6, 9, 10, and 2 is reached
    // in one step.
    EXPECT_EQ(screen->m_StatValuesTextMesh->Text(), "imp\n9\n00:12:04\n0\n10\n7\n2\n1\n5\n3\n");
    // Every count on screen, in order: 9 days, no continue (typed at once), 10 kills ...
    EXPECT_EQ(screen->CountedValues(), (std::vector<int>{3, 6, 9, 3, 6, 9, 10, 3, 6, 7, 2, 1, 3, 5, 3}));
    EXPECT_TRUE(journal.completed.empty());
    EXPECT_TRUE(journal.scores.empty()) << "a lost run posts no scores";
    EXPECT_EQ(journal.timesPosted, 0);
    // The rank key is the class name followed by _Rank, and a lost run must not create it.
    EXPECT_FALSE(world.GetService<eng::Storage>().Save().KeyExists("SURVIVOR_Rank", "Save"));
}

TEST(ResultsScreen, ACompletedRunCountsAllItsDaysRanksAndPostsItsScores) {
    ScreenRun run;
    auto& [folder, world, journal, screen] = run;
    RunStatistics stats = Completed(22);
    stats.m_PlayerClass = PlayerClass::ASSAULT;
    run.Show(stats);
    // rfind with position 0 can match only at the start, so this is a prefix test. It also shows
    // that a completed run has no "killed by" line.
    EXPECT_EQ(screen->m_StatLabelsTextMesh->Text().rfind("days survived\nplaytime\n", 0), 0u);
    EXPECT_EQ(screen->m_StatValuesTextMesh->Text().rfind("28\n00:22:04\n", 0), 0u);
    EXPECT_EQ(screen->Rank(), GameRank::B);
    EXPECT_EQ(journal.completed, std::vector<PlayerClass>{PlayerClass::ASSAULT});
    // The vectors are compared whole, so the order of posting and the absence of further boards
    // are checked as well.
    const std::vector<std::pair<LeaderboardType, std::int64_t>> scores{{LeaderboardType::ENEMIES_DEFEATED, 10},
                                                                       {LeaderboardType::KNIFE_KILLS, 2},
                                                                       {LeaderboardType::ROAD_KILLS, 1},
                                                                       {LeaderboardType::HEALTH_USED, 3},
                                                                       {LeaderboardType::SHOTS_FIRED, 7}};
    EXPECT_EQ(journal.scores, scores);
    EXPECT_EQ(journal.timesPosted, 1);
    eng::SaveStore& profile = world.GetService<eng::Storage>().Save();
    EXPECT_EQ(profile.ReadEnum<GameRank>("ASSAULT_Rank", GameRank::NONE, "Save"), GameRank::B);
    // Completing the run as ASSAULT unlocks HUNTER, and no unlock is written for ASSAULT itself.
    EXPECT_TRUE(profile.Read<bool>("HUNTER_Unlocked", false, "Save")) << "the class the run was played with";
    EXPECT_FALSE(profile.KeyExists("ASSAULT_Unlocked", "Save"));
}

TEST(ResultsScreen, EveryAchievementOfTheResultsFiresAtItsThreshold) {
    using A = AchievmentType;
    // The cases sit on both sides of a limit where they can. Each lambda is called on the spot to
    // change a few fields of a base run, and expected must be in enum order to match Unlocked.
    const struct Case {
        const char* name;
        RunStatistics stats;
        std::vector<AchievmentType> expected;
    } cases[] = {
        {"lost on day 27",
         [] {
             auto s = LostRun();
             s.m_DaysSurvived = 27;
             return s;
         }(),
         {}},
        {"lost on the last day",
         [] {
             auto s = LostRun();
             // One day short of completion, and the only day count here that earns this
             // achievement.
             s.m_DaysSurvived = 28;
             return s;
         }(),
         {A::LITERALLY_CRYING_RIGHT_NOW}},
        {"49 knife kills, 14 road kills",
         [] {
             auto s = LostRun();
             s.m_KnifeKills = 49;
             s.m_RoadKills = 14;
             return s;
         }(),
         {}},
        {"50 knife kills, 15 road kills, even in a lost run",
         [] {
             auto s = LostRun();
             s.m_KnifeKills = 50;
             s.m_RoadKills = 15;
             return s;
         }(),
         {A::ZED_THEFT_AUTO, A::CQC_MASTER}},
        {"a lost run with no upgrade and few heals",
         [] {
             auto s = LostRun();
             // Three heals and no upgrade would meet both conditions, but these two achievements
             // need a completed run.
             s.m_PurchasedUpgrades = 0;
             return s;
         }(),
         {}},
        {"B, 10 heals, an upgrade",
         [] {
             // At 21 minutes the rank is B, which earns nothing, and 10 heals is one too many for
             // NINE_LIVES.
             auto s = Completed(21);
             s.m_HealthItemsUsed = 10;
             return s;
         }(),
         {}},
        {"A, 9 heals",
         [] {
             auto s = Completed(20);
             s.m_HealthItemsUsed = 9;
             return s;
         }(),
         {A::YOURE_PRETTY_GOOD, A::NINE_LIVES}},
        {"S, no upgrade, 10 heals",
         [] {
             // Rank S earns the achievement of rank A as well as its own.
             auto s = Completed(15);
             s.m_HealthItemsUsed = 10;
             s.m_PurchasedUpgrades = 0;
             return s;
         }(),
         {A::YOURE_PRETTY_GOOD, A::SPEEDRUNNER, A::I_EAT_NAILS_FOR_BREAKFAST}},
        {"S time but a continue makes it A",
         [] {
             auto s = Completed(15);
             s.m_HealthItemsUsed = 10;
             s.m_Continues = 1;
             return s;
         }(),
         {A::YOURE_PRETTY_GOOD}},
    };
    // A new ScreenRun for each case starts with an empty journal and its own folder, so no unlock
    // carries over.
    for (const Case& c : cases) {
        ScreenRun run;
        run.Show(c.stats);
        EXPECT_EQ(Names(run.Unlocked()), Names(c.expected)) << c.name;
    }
}

TEST(ResultsScreen, CopyingPutsTheShareTextOnTheClipboard) {
    ScreenRun run;
    auto& [folder, world, journal, screen] = run;
    run.Show(LostRun());
    screen->CopyStatsToClipboard();
    EXPECT_EQ(world.GetService<eng::Device>().ClipboardText(), screen->m_ShareStats);
    EXPECT_EQ(screen->m_ShareStats.rfind("Quellmoor | Survivor \n", 0), 0u);
    EXPECT_NE(screen->m_ShareStats.find("💀 Died to an imp\n🗓 9 Days Survived\n"), std::string::npos);
}

TEST(ResultsScreenWithoutARun, StaysEmptyAndSavesNothing) {
    qmtest::TempFolder folder;
    eng::World world;
    world.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
    ReportJournal journal;
    // No StatTracker is in this world, and the text meshes are left unset, so the screen has to
    // get through its frames without either.
    GUIStatistics& screen = world.CreateObject("Results").AddComponent<GUIStatistics>();
    screen.m_AchievementMaster = journal;
    // 1800 frames make a minute of game time, with no early exit, so a late report would still be
    // caught.
    for (int i = 0; i < 60 * 30; ++i) world.Frame(1.0f / 30.0f);
    EXPECT_FALSE(screen.HasRun());
    EXPECT_TRUE(screen.m_ShareStats.empty());
    EXPECT_TRUE(journal.unlocked.empty());
    EXPECT_TRUE(journal.completed.empty());
    EXPECT_FALSE(world.GetService<eng::Storage>().Save().KeyExists("ASSAULT_Unlocked", "Save"));
}
