/*
 * Checks how the GameMaster advances the calendar, sizes each day, orders the levels and moves
 * from one level to the next. The calls it makes to other systems are recorded by the fixture's
 * doors as strings; Take hands them over and empties the record, so a test often calls it just to
 * drop earlier calls. Some tests call CalculateDay and then SetLevelAttributes directly, the first
 * advancing the day and the second sizing it. Others start a transition and use Run to pass its
 * waits, comparing the calls made on each side of a wait. Loops that reuse one scene stop the
 * routines and clear the progress flags between cases.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../support/RunCalendar.hpp"
#include "RunFixture.hpp"
#include "core/LevelData.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/PaletteLibrary.hpp"
#include "engine/render/Renderer.hpp"
#include "fx/PaletteSwapper.hpp"
#include "run/RunOptions.hpp"

using namespace qm;
using qm::test::RunScene;

namespace {

using Calls = std::vector<std::string>;

// Names the family a level belongs to. A null level is treated as UNKNOWN and, like an environment
// not listed here, gives "?", which matches none of the expected rotations.
std::string Family(const LevelData* t_Level) {
    switch (t_Level ? t_Level->m_EnvironmentType : EnvironmentType::UNKNOWN) {
        case EnvironmentType::FOREST:
        case EnvironmentType::TUNDRA:
        case EnvironmentType::TEMPLE: return "Imp";
        case EnvironmentType::SWAMP:
        case EnvironmentType::SEWERS:
        case EnvironmentType::HOSPITAL: return "Bloater";
        case EnvironmentType::DESERT:
        case EnvironmentType::GRAVEYARD:
        case EnvironmentType::VILLAGE: return "Skelly";
        default: return "?";
    }
}

// Compares whole strings, arguments included: a call made with another number does not count as
// found.
bool Contains(const Calls& t_Calls, const std::string& t_Call) {
    for (const std::string& c : t_Calls)
        if (c == t_Call) return true;
    return false;
}

// The calls a week start makes while the day is sized, between the item boxes and the effect size.
Calls WeekStart(const LevelData& t_Level, int t_Week) {
    // The order matters, because callers compare the whole list: the old enemy pools are cleared
    // before the new level's enemies are set.
    Calls calls{"Sound.SetAmbientTrack(" + t_Level.m_LevelAmbience + ")", "Enemies.ClearEnemyPools",
                "Enemies.SetEnemies(" + t_Level.m_LevelName + ")",
                "Environment.RequestEnvironmentEffects(" + std::string(ToString(t_Level.m_EnvironmentType)) + ")"};
    // Weeks 1 to 3 also reset the item box chance and offer one upgrade to spawn; week 4 does
    // neither.
    if (t_Week <= 3) {
        calls.push_back("Items.ResetWeeklyItemBoxChance");
        calls.push_back("Items.SetUpgradesToSpawn(1)");
    }
    return calls;
}

}  // namespace

TEST_F(RunScene, TheRunGrowsDayByDayAsDesigned) {
    // Indexed by week - 1: week 1 adds an enemy every 4 days, week 4 every day.
    const int kDaysPerAddEnemy[4] = {4, 3, 2, 1};

    // The order has to be drawn before a day is sized, since the week's level is taken from it.
    master->SortLevelOrderRandom();
    // CalculateDay moves the calendar on by one, so starting from 0 makes the first pass day 1.
    master->m_Calendar.m_Day = 0;
    for (int day = 1; day <= 28; ++day) {
        doors.Take();
        master->CalculateDay();
        master->SetLevelAttributes();
        // The first level start sizes day 1 once before its delayed start and once inside it.
        if (day == 1) master->SetLevelAttributes();
        const Calls calls = doors.Take();
        const qmtest::CalendarDay& want = qmtest::CalendarOf(day);
        SCOPED_TRACE("day " + std::to_string(day));
        EXPECT_EQ(master->m_Calendar.m_Day, day);
        EXPECT_EQ(master->m_Calendar.m_LevelColumns, want.columns);
        EXPECT_EQ(master->m_Calendar.m_LevelRows, want.rows);
        EXPECT_EQ(master->m_Calendar.m_EnemyCount, want.enemies);
        EXPECT_EQ(master->GetEnemyCount(), want.enemies);
        EXPECT_TRUE(Contains(calls, "Items.SetItemBoxesPerWeek(" + std::to_string(want.boxes) + ")"));
        EXPECT_TRUE(Contains(calls, "Stats.SetDaysSurvived(" + std::to_string(day) + ")"));
        // The effect size is the last call of the sizing, after the maze's columns and rows are
        // settled.
        EXPECT_EQ(calls.back(),
                  "Effect.SetEffectSize(" + std::to_string(want.columns) + ", " + std::to_string(want.rows) + ")");
        EXPECT_EQ(master->m_Calendar.m_Week, want.week);
        EXPECT_EQ(master->m_Calendar.m_NewWeek, day % 7 == 1);
        // Subtracting 1 first keeps the weekday in 1 to 7: day 7 gives 6 % 7 + 1 = 7, day 8 gives
        // 7 % 7 + 1 = 1. A plain day % 7 would give 0 on day 7.
        EXPECT_EQ(master->m_Calendar.m_DayOfTheWeek, (day - 1) % 7 + 1);
        EXPECT_EQ(master->m_Calendar.m_DaysPerAddEnemy, kDaysPerAddEnemy[want.week - 1]);
        EXPECT_EQ(master->m_CurrentLevelData, master->m_LevelOrder[static_cast<std::size_t>(want.week - 1)]);
    }
    EXPECT_EQ(master->m_CurrentLevelData, library->City);
}

TEST_F(RunScene, AWeekStartSetsUpTheWeeksLevelAndTheLastWeekIsRewarded) {
    master->SortLevelOrderRandom();
    master->m_Calendar.m_Day = 0;
    for (int day = 1; day <= 28; ++day) {
        doors.Take();
        master->CalculateDay();
        // Taking the calls after each step separates those of the day count from those of the
        // sizing.
        const Calls dayCalls = doors.Take();
        master->SetLevelAttributes();
        const Calls sizeCalls = doors.Take();
        SCOPED_TRACE("day " + std::to_string(day));

        // Entering a new week rewards the one just survived: day 8 gives 8 / 7 - 1 = 0, day 15
        // gives 1 and day 22 gives 2. Day 1 starts a week too, but nothing has been survived yet.
        const bool rewarded = day == 8 || day == 15 || day == 22;
        EXPECT_EQ(Contains(dayCalls, "Achievements.UnlockAchievment(" + std::to_string(day / 7 - 1) + ")"), rewarded);
        // The days-survived call comes daily; a rewarded day adds the achievement as the second
        // call.
        EXPECT_EQ(dayCalls.size(), rewarded ? 2u : 1u);

        const int week = master->m_Calendar.m_Week;
        // The box setting follows the week, except on day 1, which asks for 0: day 2 asks for 1
        // and day 10 for 2.
        Calls expected{"Items.SetItemBoxesPerWeek(" + std::to_string(day == 1 ? 0 : week) + ")"};
        // On days 1, 8, 15 and 22 the week's setup sits between the box call and the effect size;
        // on other days those two calls are the whole list.
        if (day % 7 == 1) {
            const LevelData& level = *master->m_LevelOrder[static_cast<std::size_t>(week - 1)];
            const Calls start = WeekStart(level, week);
            expected.insert(expected.end(), start.begin(), start.end());
            // The week's weights are always rebuilt from the designer's ones.
            LevelData fresh = level;
            // The copy is put back to its defaults before the week's tickets are applied. Were the
            // GameMaster to apply them on top of earlier changes, the two sets could differ.
            fresh.SetDefaultValues();
            fresh.SetEnemyTicketDistrobution(week);
            EXPECT_EQ(level.m_EnemyTickets, fresh.m_EnemyTickets);
        }
        expected.push_back("Effect.SetEffectSize(" + std::to_string(master->m_Calendar.m_LevelColumns) + ", " +
                           std::to_string(master->m_Calendar.m_LevelRows) + ")");
        EXPECT_EQ(sizeCalls, expected);
    }
    // Drops what is left of day 28. Day 29 then gives 29 / 7 - 1 = 3, the fourth achievement.
    doors.Take();
    master->CalculateDay();
    EXPECT_EQ(doors.Take(), (Calls{"Stats.SetDaysSurvived(29)", "Achievements.UnlockAchievment(3)"}))
        << "the day after the last rewards the fourth week";
}

TEST_F(RunScene, TheLevelOrderIsARotationOfTheThreeFamiliesThenTheCity) {
    // Three families could be ordered in six ways, but only these three are allowed: the cycle is
    // fixed and only its starting point varies.
    const std::set<std::string> rotations{"Imp Bloater Skelly", "Bloater Skelly Imp", "Skelly Imp Bloater"};
    std::set<std::string> seen;
    // Each seed gives a repeatable draw, so a failure can be replayed from the seed in its
    // message. Over the 60 seeds all three rotations have to turn up, which the last check
    // confirms.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        eng::Random::Seed(seed);
        master->SortLevelOrderRandom();
        ASSERT_EQ(master->m_LevelOrder.size(), 4u);
        const std::string order = Family(master->m_LevelOrder[0]) + " " + Family(master->m_LevelOrder[1]) + " " +
                                  Family(master->m_LevelOrder[2]);
        EXPECT_TRUE(rotations.count(order)) << order << " (seed " << seed << ")";
        seen.insert(order);
        EXPECT_EQ(master->m_LevelOrder[3], library->City);

        // Drawn into the cache only: the stored Game file appears with the next save.
        EXPECT_FALSE(Store().FileExists(GameMaster::kGameFile, eng::Location::File));
        std::vector<int> expected;
        for (const LevelData* level : master->m_LevelOrder)
            expected.push_back(static_cast<int>(level->m_EnvironmentType));
        // Commit writes the cached file out, and the order is then read back as the environment
        // types' numbers.
        ASSERT_TRUE(Store().Commit(GameMaster::kGameFile));
        EXPECT_EQ(Store().Read<std::vector<int>>(GameMaster::kLevelOrderKey, GameMaster::kGameFile), expected);
        // Without this the file would still exist for the next seed, and the check that drawing
        // alone stores nothing would fail.
        Store().DeleteFile(GameMaster::kGameFile);
    }
    EXPECT_EQ(seen, rotations);
}

TEST_F(RunScene, AShortLevelOrderIsLoggedAndItsMissingWeeksReadUnknown) {
    master->m_LevelOrder = {library->Forest, library->Swamp};
    eng::LogCapture log;
    const auto order = master->LevelOrderToIntArray();
    // Forest is 3 and Swamp is 7; the two empty weeks are filled with 0, so the array keeps its
    // fixed length of 4.
    EXPECT_EQ(order, (std::array<int, 4>{3, 7, 0, 0}));
    EXPECT_TRUE(log.contains("[GameMaster:LevelOrderToIntArray] The level order holds 2 levels instead of 4"));
}

TEST_F(RunScene, ANewRunBuildsDayOneThroughItsWaits) {
    // The routine runs up to its first wait at once: the loading icon and the hidden player show
    // before any time passes, while the day is still 0. From here the waits are 1 s, 1 s and 3 s,
    // so the round starts after 5 s.
    master->StartRoutine(master->StartFirstLevel());
    EXPECT_EQ(doors.Take(), (Calls{"UI.SetLoadingIcon(true)"}));
    EXPECT_EQ(master->m_Calendar.m_Day, 0);
    EXPECT_TRUE(master->IsLoading());
    EXPECT_TRUE(player->Animated("Hide"));
    ASSERT_EQ(master->m_LevelOrder.size(), 4u);
    const LevelData& week1 = *master->m_LevelOrder[0];
    const Calls weekStart = WeekStart(week1, 1);

    // Each wait is checked from both sides: 0.75 s must bring no call, and the next 0.25 s
    // completes the second.
    Run(0.75f);
    EXPECT_TRUE(doors.Take().empty()) << "the first wait is 1 s";
    Run(0.25f);
    // The day is counted before it is sized. Day 1 is also the start of a week, so the week's
    // setup comes between the box call and the effect size.
    Calls expected{"UI.SetUserInterfaceGUI(false)", "Stats.SetDaysSurvived(1)", "Items.SetItemBoxesPerWeek(0)"};
    expected.insert(expected.end(), weekStart.begin(), weekStart.end());
    expected.insert(expected.end(), {"Effect.SetEffectSize(9, 9)", "Items.ResetItems", "Enemies.ResetEnemyPools",
                                     "Aspect.RaiseOrientationChangeEvent", "Upgrades.ResetUpgradesDefault"});
    EXPECT_EQ(doors.Take(), expected);
    EXPECT_EQ(master->m_CurrentLevelData, &week1);

    // The delayed start: 1 s, cover and size the day again, the banner; then 3 s.
    Run(0.75f);
    EXPECT_TRUE(doors.Take().empty());
    Run(0.25f);
    // The second sizing repeats the week's setup but not Stats.SetDaysSurvived, so day 1 is
    // counted once.
    expected = {"Camera.RequestScreenWipeRight(1.50)", "Items.SetItemBoxesPerWeek(0)"};
    expected.insert(expected.end(), weekStart.begin(), weekStart.end());
    expected.insert(expected.end(), {"Effect.SetEffectSize(9, 9)", "Environment.StopEffects",
                                     "UI.RequestLevelStartEffects(1, " + week1.m_LevelName + ")",
                                     "Music.SetMusicTracks(1)", "Sound.SetAmbientTrack(" + week1.m_LevelAmbience + ")",
                                     "GameSounds.PitchShift", "GameSounds.PlayClip(none)"});
    EXPECT_EQ(doors.Take(), expected);
    EXPECT_EQ(master->m_Calendar.m_LevelColumns, 9) << "sizing day 1 twice gives the same maze";

    Run(2.75f);
    EXPECT_TRUE(doors.Take().empty());
    EXPECT_TRUE(master->IsLoading());
    EXPECT_FALSE(master->IsRoundInProgress());
    Run(0.25f);
    // The pools are reset before the level is shown, and the state is cached last, between the two
    // saving-icon calls, once the clock is running.
    EXPECT_EQ(doors.Take(), (Calls{"Items.ResetItems", "Enemies.ResetEnemyPools", "Music.RequestMusic(1, 1)",
                                   "UI.SetLoadingIcon(false)", "Effect.Play", "Camera.RequestScreenWipeLeft(1.50)",
                                   "UI.SetUserInterfaceGUI(true)", "UI.SetGameplayGUI(true)", "Stats.StartClock",
                                   "Camera.RequestSnapCamera", "UI.SetSavingIcon(true)", "Items.CacheState",
                                   "Enemies.CacheState", "Stats.CacheState", "UI.SetSavingIcon(false)"}));

    // Day 1 is played: a 9 x 9 maze with the player beside the car, the round running.
    EXPECT_EQ(maze->GetColumns(), 9);
    EXPECT_EQ(maze->GetRows(), 9);
    const Vector2Int car = maze->GetCarPosition();
    // The offset from the car must be one column left or right in the same row.
    const Vector2Int beside = player->GetTilePosition() - car;
    EXPECT_TRUE(beside == (Vector2Int{1, 0}) || beside == (Vector2Int{-1, 0}));
    EXPECT_EQ(master->m_PlayerPosition, player->GetTilePosition());
    EXPECT_EQ(master->m_PlayerPreviousPosition, (Vector2Int{0, 0}));
    EXPECT_EQ(maze->m_Placements.enemies.size(), 0u) << "day 1 has no enemies";
    EXPECT_TRUE(maze->m_Placements.itemBoxes.empty()) << "and no item boxes";
    EXPECT_EQ(player->m_Animations.back(), "Walk (0, -1)") << "the player's animation is refreshed";
    EXPECT_FALSE(master->IsLoading());
    EXPECT_TRUE(master->IsRoundInProgress());
    EXPECT_EQ(master->m_RoundsTaken, 1);
    EXPECT_TRUE(player->CanTakeAction());
}

TEST_F(RunScene, TheCarLeadsToTheUpgradeMenuOnlyAtTheStartOfWeeksTwoToFourWithAnUpgradeHeld) {
    struct Case {
        int dayLeft;
        int upgrades;
        bool menu;
    };
    // The menu needs both conditions. Leaving days 7, 14 and 21 enters days 8, 15 and 22, the week
    // starts; with no upgrade held, day 7 goes straight on. Leaving day 2 or day 8 lands inside a
    // week, so a held upgrade is not enough.
    const Case kCases[] = {{7, 1, true}, {14, 2, true}, {21, 1, true}, {7, 0, false}, {2, 1, false}, {8, 1, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE("leaving day " + std::to_string(c.dayLeft) + " with " + std::to_string(c.upgrades) + " upgrades");
        master->SortLevelOrderRandom();
        AdvanceCalendarTo(c.dayLeft);
        doors.m_AvailableUpgrades = c.upgrades;
        master->m_RoundInProgress = true;
        doors.Take();
        master->RequestNextLevel();
        const Calls leaving = doors.Take();
        // Only the first five calls are compared, as what follows differs between the cases. The
        // day is already counted here, before any wait.
        EXPECT_EQ(
            Calls(leaving.begin(), leaving.begin() + 5),
            (Calls{"UI.SetLoadingIcon(true)", "Camera.RequestFollowCar", "Stats.StopClock",
                   "UI.SetUserInterfaceGUI(false)", "Stats.SetDaysSurvived(" + std::to_string(c.dayLeft + 1) + ")"}));
        EXPECT_EQ(master->m_Calendar.m_Day, c.dayLeft + 1);
        EXPECT_TRUE(master->IsLoading());
        EXPECT_FALSE(master->IsRoundInProgress());
        // Two seconds reach the point where the paths part: either the menu is up or the next
        // day's banner has been requested.
        Run(2.0f);
        const Calls later = doors.Take();
        EXPECT_EQ(Contains(later, "UI.ShowUpgradeMenu"), c.menu);
        EXPECT_EQ(Contains(later, "UI.RequestLevelStartEffects(" + std::to_string(c.dayLeft + 1) + ", " +
                                      master->m_CurrentLevelData->m_LevelName + ")"),
                  !c.menu);
        // With the first 2 s this makes 6 s, enough for an ordinary transition to finish. Behind
        // an open menu the load is still in progress.
        Run(4.0f);
        EXPECT_EQ(master->IsLoading(), c.menu) << "the menu holds the next level until it closes";
        world.Frame(kFrame);
        // A case that ended in the menu is still loading. Stopping the routines and clearing the
        // flag keeps that state out of the next case.
        master->StopAllRoutines();
        master->m_LoadInProgress = false;
    }
}

TEST_F(RunScene, TheUpgradeMenuSavesCoversTheScreenAndWaitsForItsClose) {
    master->SortLevelOrderRandom();
    AdvanceCalendarTo(7);
    doors.m_AvailableUpgrades = 1;
    master->RequestNextLevel();
    Calls calls = doors.Take();
    // Looks at the tail of the list only: the clock stops before the statistics are cached, and
    // the caching lies between the two saving-icon calls.
    const Calls atOnce(calls.end() - 6, calls.end());
    EXPECT_EQ(atOnce, (Calls{"Stats.StopClock", "UI.SetSavingIcon(true)", "Items.CacheState", "Enemies.CacheState",
                             "Stats.CacheState", "UI.SetSavingIcon(false)"}));
    Run(1.0f);
    EXPECT_EQ(doors.Take(), (Calls{"Camera.RequestScreenWipeRight(1.50)", "Environment.StopEffects",
                                   "Music.RequestSaveTheme", "Sound.ResetAmbience"}));
    Run(1.0f);
    EXPECT_EQ(doors.Take(), (Calls{"UI.SetLoadingIcon(false)", "UI.ShowUpgradeMenu"}));
    // The menu has no time limit: ten idle seconds bring no call.
    Run(10.0f);
    EXPECT_TRUE(doors.Take().empty());

    // The menu closes (twice, as a double tap would): the choice is saved at once, together with
    // the counters it changed; then one delayed start, one level.
    master->RequestStartLevel();
    master->RequestStartLevel();
    // Two close requests give one block of saving calls, so the second is already ignored here.
    EXPECT_EQ(doors.Take(), (Calls{"UI.SetSavingIcon(true)", "Items.CacheState", "Enemies.CacheState",
                                   "Stats.CacheState", "UI.SetSavingIcon(false)"}));
    Run(1.0f);
    calls = doors.Take();
    EXPECT_EQ(calls.front(), "Camera.RequestScreenWipeRight(1.50)");
    // Leaving day 7 leads to day 8, the start of week 2, so the level is entry 1 of the order and
    // the tracks are those of week 2.
    EXPECT_TRUE(Contains(calls, "UI.RequestLevelStartEffects(8, " + master->m_LevelOrder[1]->m_LevelName + ")"));
    EXPECT_TRUE(Contains(calls, "Music.SetMusicTracks(2)"));
    Run(3.0f);
    calls = doors.Take();
    // A second delayed start would request the day's music again, so a count of 1 shows that one
    // level was started.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Music.RequestMusic(8, 2)"), 1);
    EXPECT_FALSE(master->IsLoading());
    EXPECT_TRUE(master->IsRoundInProgress());
    EXPECT_EQ(master->m_Calendar.m_Day, 8);
}

TEST_F(RunScene, AResumedLevelGoesToTheUpgradeMenuWithoutSavingAndTheNextLevelClearsTheMark) {
    master->SortLevelOrderRandom();
    AdvanceCalendarTo(14);
    doors.m_AvailableUpgrades = 1;
    // Marks the level as resumed. While the mark is set, leaving the level skips the save; it
    // lasts through the menu and the banner and is cleared when the new level starts, 1 s + 3 s
    // after the menu closes.
    master->m_LoadedLevel = true;
    master->RequestNextLevel();
    EXPECT_FALSE(doors.Called("UI.SetSavingIcon(true)"));
    Run(2.0f);
    master->RequestStartLevel();
    Run(1.0f);
    EXPECT_TRUE(master->m_LoadedLevel) << "still the resumed level until the new one starts";
    Run(3.0f);
    EXPECT_FALSE(master->m_LoadedLevel);
}

TEST_F(RunScene, StartingALevelOutsideATransitionIsIgnored) {
    StartNewRun();
    ASSERT_TRUE(master->IsRoundInProgress());
    doors.Take();
    master->RequestStartLevel();
    // Six seconds outlast the 1 s and 3 s of a delayed start, so an accepted request would have
    // left calls behind.
    Run(6.0f);
    EXPECT_TRUE(doors.Take().empty());
    EXPECT_EQ(master->m_Calendar.m_Day, 1);
    EXPECT_EQ(master->m_RoundsTaken, 1);
}

// The run is won once day 28 is survived: leaving day 27 still plays day 28 in full, and only
// leaving day 28 ends the run instead of starting day 29.
TEST_F(RunScene, TheRunEndsAfterDayTwentyEightIsSurvivedNotOnArrivingAtIt) {
    struct Case {
        int dayLeft;
        bool runEnds;
    };
    const Case kCases[] = {{27, false}, {28, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE("leaving day " + std::to_string(c.dayLeft));
        master->SortLevelOrderRandom();
        AdvanceCalendarTo(c.dayLeft);
        // The request counter runs on across the cases, so each one compares the difference with
        // its own starting value.
        const int gameOversBefore = master->m_GameOverRequests;
        doors.m_AvailableUpgrades = 0;
        const MazeGrid* lastMaze = maze->m_StaticMaze.get();
        doors.Take();
        master->RequestNextLevel();
        const int nextDay = c.dayLeft + 1;
        // The calendar moves on even when the run ends: leaving day 28 makes it day 29, the day
        // the game over is requested on.
        EXPECT_EQ(master->m_Calendar.m_Day, nextDay);
        // 28 / 7 - 1 is 3 as well, but day 28 does not begin a week. The reward comes only with
        // day 29, whose 29 % 7 is 1.
        EXPECT_EQ(doors.Called("Achievements.UnlockAchievment(3)"), c.runEnds) << "the last week's reward";
        EXPECT_EQ(master->m_GameOverRequests - gameOversBefore, c.runEnds ? 1 : 0);
        if (c.runEnds) {
            EXPECT_EQ(master->m_DayOfGameOverRequest, 29);
        }
        // Long enough for a whole transition, so a missing banner means that none was started and
        // not that it is still to come.
        Run(6.0f);
        const Calls later = doors.Take();
        EXPECT_EQ(Contains(later, "UI.RequestLevelStartEffects(" + std::to_string(nextDay) + ", " +
                                      library->City->m_LevelName + ")"),
                  !c.runEnds);
        EXPECT_EQ(maze->m_StaticMaze.get() != lastMaze, !c.runEnds) << "a maze is built for day 28, none for day 29";
        if (!c.runEnds) {
            EXPECT_EQ(master->m_Calendar.m_EnemyCount, 10);
            EXPECT_TRUE(master->IsRoundInProgress()) << "day 28 is played";
        }
        master->StopAllRoutines();
        master->m_LoadInProgress = false;
    }
}

TEST_F(RunScene, AClassWithoutATemplateCreatesNoPlayer) {
    struct Case {
        PlayerClass type;
        std::string log;
    };
    // NONE is refused as a class, while HUNTER is a class whose template cannot be found; each has
    // its own message.
    const Case kCases[] = {
        {PlayerClass::NONE, "[GameMaster:InitializePlayer] No player class 0; no player is created."},
        {PlayerClass::HUNTER, "[GameMaster:InitializePlayer] No player template named \"Hunter\" for the class HUNTER"},
    };
    for (const Case& c : kCases) {
        eng::LogCapture log;
        master->InitializePlayer(c.type, false);
        EXPECT_TRUE(log.contains(c.log)) << c.log;
        // A refused class leaves the GameMaster with the player it already had.
        EXPECT_EQ(master->m_Player, player);
    }
}

TEST_F(RunScene, TheWeeksPaletteComesWithItsDaysCardAndTheNeutralOneWithTheUpgradeMenu) {
    eng::PaletteLibrary& palettes = world.GetService<eng::PaletteLibrary>();
    // The palettes are loaded first, because the levels' palettes are then resolved against this
    // library.
    ASSERT_EQ(palettes.LoadFolder(std::string(QM_SOURCE_ASSETS) + "/palettes"), 0);
    library->ResolvePalettes(palettes);
    world.CreateObject("Palette Swapper").AddComponent<PaletteSwapper>();
    const eng::Renderer& renderer = world.GetService<eng::Renderer>();

    master->StartRoutine(master->StartFirstLevel());
    // The waits end at 1 s, 2 s and 5 s. The checks at 1.2 s, 2.5 s and 7 s fall after the first
    // sizing, while the day's card is up, and during the round.
    Run(1.2f);
    EXPECT_EQ(renderer.GetPalette().Name(), master->m_LevelOrder[0]->m_LevelPalette->Name());
    Run(1.3f);
    ASSERT_NE(master->m_LevelOrder[0]->m_LevelPalette, nullptr);
    ASSERT_FALSE(master->IsRoundInProgress()) << "the day's card is still up";
    EXPECT_EQ(renderer.GetPalette().Name(), master->m_LevelOrder[0]->m_LevelPalette->Name());
    Run(4.5f);
    EXPECT_EQ(renderer.GetPalette().Name(), master->m_LevelOrder[0]->m_LevelPalette->Name());

    master->StopAllRoutines();
    // Setting day 7 by hand makes the next day 8, so week 2 begins and the held upgrade opens the
    // menu.
    master->m_Calendar.m_Day = 7;
    doors.m_AvailableUpgrades = 1;
    master->RequestNextLevel();
    Run(2.0f);
    EXPECT_EQ(renderer.GetPalette().Name(), eng::PaletteLibrary::kDefaultName);
    master->RequestStartLevel();
    // After the menu closes, the card comes at 1 s and the round at 4 s: 1.5 s lies between them,
    // and 2.5 s more reaches the round.
    Run(1.5f);
    ASSERT_FALSE(master->IsRoundInProgress()) << "the day's card is still up";
    EXPECT_EQ(renderer.GetPalette().Name(), master->m_LevelOrder[1]->m_LevelPalette->Name());
    Run(2.5f);
    EXPECT_EQ(renderer.GetPalette().Name(), master->m_LevelOrder[1]->m_LevelPalette->Name());
}

// A run begun on a later day never passes its week's start, yet its days wear the week's colours.
TEST_F(RunScene, ARunBegunMidWeekShowsItsWeeksPalette) {
    eng::PaletteLibrary& palettes = world.GetService<eng::PaletteLibrary>();
    ASSERT_EQ(palettes.LoadFolder(std::string(QM_SOURCE_ASSETS) + "/palettes"), 0);
    library->ResolvePalettes(palettes);
    world.CreateObject("Palette Swapper").AddComponent<PaletteSwapper>();
    // Day 10 is the third day of week 2, so its palette belongs to entry 1 of the level order.
    world.GetService<RunOptions>().m_StartDay = 10;

    StartNewRun();
    ASSERT_EQ(master->m_Calendar.m_Day, 10);
    ASSERT_NE(master->m_LevelOrder[1]->m_LevelPalette, nullptr);
    EXPECT_EQ(world.GetService<eng::Renderer>().GetPalette().Name(), master->m_LevelOrder[1]->m_LevelPalette->Name());
}

// Whatever day a run begins on, the songs of its week are chosen before the day's music starts.
TEST_F(RunScene, ARunBegunOnAnyDayHearsItsWeeksSongs) {
    struct Case {
        int startDay;
        int week;
    };
    // Days 1 and 8 begin a week; 10 and 27 lie inside one. Day 27 belongs to week 4, as 26 / 7 + 1
    // = 4.
    for (const Case c : {Case{1, 1}, Case{8, 2}, Case{10, 2}, Case{27, 4}}) {
        SCOPED_TRACE(c.startDay);
        world.GetService<RunOptions>().m_StartDay = c.startDay;
        doors.Take();
        StartNewRun();
        const Calls calls = doors.Take();
        const std::string tracks = "Music.SetMusicTracks(" + std::to_string(c.week) + ")";
        const std::string music =
            "Music.RequestMusic(" + std::to_string(c.startDay) + ", " + std::to_string(c.week) + ")";
        const auto chosen = std::find(calls.begin(), calls.end(), tracks);
        ASSERT_NE(chosen, calls.end());
        EXPECT_EQ(std::count(calls.begin(), calls.end(), tracks), 1) << "chosen once";
        // The search starts at the track choice and not at the list's beginning, so music
        // requested only before the choice would fail.
        EXPECT_NE(std::find(chosen, calls.end(), music), calls.end()) << "and then played";
        // StartNewRun left a round running; the routines and both flags are cleared so the next
        // start day begins from rest.
        master->StopAllRoutines();
        master->m_LoadInProgress = false;
        master->m_RoundInProgress = false;
    }
}

TEST(PaletteSwapper, SwapsTheScreensPaletteAndKeepsItWhenNoneIsGiven) {
    eng::World world;
    PaletteSwapper& swapper = world.CreateObject("Palette Swapper").AddComponent<PaletteSwapper>();
    eng::Palette night = eng::Palette::TwoTone(eng::Color::Black(), eng::Color{40, 60, 200, 255});
    night.SetName("night");
    swapper.SetPalette(&night);
    EXPECT_EQ(world.GetService<eng::Renderer>().GetPalette().Name(), "night");
    // Entry 128 of the two-tone palette holds its second colour, which shows that the colours were
    // swapped along with the name.
    EXPECT_EQ(world.GetService<eng::Renderer>().GetPalette().GetPixel(128), (eng::Color{40, 60, 200, 255}));

    eng::LogCapture log;
    swapper.SetPalette(nullptr);
    EXPECT_TRUE(log.contains("[PaletteSwapper:SetPalette] No palette given; the screen keeps its colours."));
    EXPECT_EQ(world.GetService<eng::Renderer>().GetPalette().Name(), "night");
}

// A run begun on a later day (the developer's --start-day) is sized as if it had lived through
// the days before: the same maze, enemy count and week as the calendar gives that day.
TEST_F(RunScene, SkippedStartDaysAreNotCountedNorRewarded) {
    // Day 9 lies past a whole week: surviving it would unlock the first survival achievement.
    world.GetService<RunOptions>().m_StartDay = 9;
    StartNewRun();
    ASSERT_EQ(master->m_Calendar.m_Day, 9);
    std::vector<std::string> counted;
    // Comparing rfind at position 0 with 0 tests for a prefix, so these calls are caught whatever
    // their arguments are.
    for (const std::string& call : doors.Take())
        if (call.rfind("Stats.SetDaysSurvived", 0) == 0 || call.rfind("Achievements.", 0) == 0) counted.push_back(call);
    EXPECT_EQ(counted, (std::vector<std::string>{"Stats.SetDaysSurvived(1)"})) << "only the run's first day is counted";
}

TEST_F(RunScene, ALaterStartDayMatchesTheCalendar) {
    // Covers the second day, two week starts (8 and 22), the day after a week start and the last
    // day.
    for (const int day : {2, 8, 9, 22, 28}) {
        world.GetService<RunOptions>().m_StartDay = day;
        // Size, enemy count and enemy pace grow from day to day, so both ways of reaching the day
        // must begin from the same values: 9 x 9, 1 enemy, 4 days per added enemy.
        master->m_Calendar.m_LevelRows = master->m_Calendar.m_LevelColumns = 9;
        master->m_Calendar.m_EnemyCount = 1;
        master->m_Calendar.m_DaysPerAddEnemy = 4;
        StartNewRun();
        // Copied out before AdvanceCalendarTo works on the same calendar and overwrites these
        // values.
        const int columns = master->m_Calendar.m_LevelColumns, rows = master->m_Calendar.m_LevelRows,
                  enemies = master->m_Calendar.m_EnemyCount;
        const int week = master->m_Calendar.m_Week;
        EXPECT_EQ(master->m_Calendar.m_Day, day);
        master->m_Calendar.m_LevelRows = master->m_Calendar.m_LevelColumns = 9;
        master->m_Calendar.m_EnemyCount = 1;
        master->m_Calendar.m_DaysPerAddEnemy = 4;
        AdvanceCalendarTo(day);
        EXPECT_EQ(columns, master->m_Calendar.m_LevelColumns) << "day " << day;
        EXPECT_EQ(rows, master->m_Calendar.m_LevelRows) << "day " << day;
        EXPECT_EQ(enemies, master->m_Calendar.m_EnemyCount) << "day " << day;
        EXPECT_EQ(week, master->m_Calendar.m_Week) << "day " << day;
    }
}
