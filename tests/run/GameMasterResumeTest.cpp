/*
 * Plays runs against a save folder on disk and checks that the stored files bring the same run
 * back. Most tests play with one GameStart, let it go out of scope, then build another on the same
 * folder, call LoadState or OpenRun and step frames until the level is restored. They vary what
 * lies between the two: the day, the random stream, a death and its continue, or damage to the
 * files. The RunEnd tests cover how a run finishes, and the last test kills a saving process and
 * inspects the files it leaves.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../characters/CharacterProbe.hpp"
#include "../support/TempFolder.hpp"
#include "RecordingDoors.hpp"
#include "RunFixture.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/store/Storage.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"
#include "run/LevelAttributes.hpp"
#include "run/LevelLibrary.hpp"
#include "run/RunSaveUpgrade.hpp"

using namespace qm;
using qm::test::RecordingDoors;
using qm::test::RunPlayer;

namespace {

// One start of the game on a save folder: the level library, the maze, the run controller with
// recorders behind its doors (the car's tile is kept by the item recorder) and a player. Two of
// these on one folder, one after the other, are a quit and a relaunch.
class GameStart {
public:
    explicit GameStart(const std::filesystem::path& t_Folder) {
        // The storage is opened before the components are created, so that whatever they read or
        // write goes to this folder.
        world.GetService<eng::Storage>().Open({t_Folder / "saves", t_Folder / "settings"});
        world.CreateObject("Level Library").AddComponent<LevelLibrary>();
        maze = &world.CreateObject("Maze Generator").AddComponent<MazeGenerator>();
        master = &world.CreateObject("Game Master").AddComponent<GameMaster>();
        doors.Install(*master);
        GameDoors mazeDoors;
        // The maze is given the same master and the same item recorder that the master uses, so
        // both work with one record of the car's tile.
        mazeDoors.m_GameMaster = *master;
        mazeDoors.m_ItemMaster = doors.m_Items;
        maze->SetDoors(mazeDoors);
        // The run's player is this one: no class template is in the scene.
        master->m_SurvivorPrefab = "(none)";
        eng::World::ConstructionScope scope(world);
        eng::GameObject& object = world.CreateObject("Survivor");
        test::ProbeMover& mover = object.AddComponent<test::ProbeMover>();
        player = &object.AddComponent<RunPlayer>();
        player->m_BodyMover = &mover;
        player->m_ActionPoints = 1;
        player->m_PlayerQuery = true;
        player->m_Doors = master->DoorsForActors();
        // The player is handed over directly, since there is no template to spawn one from.
        master->m_Player = player;
    }

    eng::SaveStore& Store() { return world.GetService<eng::Storage>().Save(); }
    // Steps the world in quarter-second frames and rounds up to a whole frame: 6.0 gives 24
    // frames, 0.3 gives two and 0 gives none. A quarter is exact in binary, so the sum does not
    // drift.
    void Run(float t_Seconds) {
        for (float t = 0.0f; t < t_Seconds; t += 0.25f) world.Frame(0.25f);
    }

    // The world is declared first because the recorders are built from it; it is also destroyed
    // after them. The pointers below are borrowed from objects that the world holds.
    eng::World world;
    RecordingDoors doors{world};
    MazeGenerator* maze = nullptr;
    GameMaster* master = nullptr;
    RunPlayer* player = nullptr;
};

// The player keeps no save of its own in these scenes but its position and health: the load the
// resume calls reads them back.
struct Saved {
    int day = 0;
    int week = 0;
    std::vector<int> order;
    eng::IntGrid maze;
    Vector3 player;
};

Saved Snapshot(eng::SaveStore& t_Store) {
    // The values are matched to the fields of Saved by position, so the order here has to follow
    // the order of the fields.
    return {t_Store.Read<int>("Day", "Game"), t_Store.Read<int>("Week", "Game"),
            t_Store.Read<std::vector<int>>("Level_Order", "Game"), t_Store.Read<eng::IntGrid>("Maze", "Maze"),
            t_Store.Read<Vector3>("Survivor_Position", "Player")};
}

// Plays a new run up to a level start on t_Day and quits.
Saved PlayUntilDay(const std::filesystem::path& t_Folder, int t_Day) {
    // A fixed seed, set before anything is built, makes repeated calls play the same run, so a
    // failure can be reproduced.
    eng::Random::Seed(23);
    GameStart first(t_Folder);
    first.master->StartRoutine(first.master->StartFirstLevel());
    first.Run(6.0f);
    // The first level is day 1, so reaching day 10 takes nine requests and day 1 takes none. The
    // loop ends only if the requests raise the day, and 6 seconds are given for a level change to
    // finish.
    while (first.master->m_Calendar.m_Day < t_Day) {
        first.master->RequestNextLevel();
        first.Run(6.0f);
    }
    // Read from the store and not from the live objects, so the result is what a later start can
    // find. The first start is destroyed on return.
    return Snapshot(first.Store());
}

}  // namespace

TEST(Resume, ARunQuitOnDayTenResumesWithTheSameCalendarOrderMazeAndPlayer) {
    qmtest::TempFolder folder;
    const Saved saved = PlayUntilDay(folder.Path(), 10);
    ASSERT_EQ(saved.day, 10);

    GameStart again(folder.Path());
    // Asked before the load, so that a set refused as damaged fails here and not as a wrong value
    // further down.
    ASSERT_TRUE(again.master->VerifySaveFile());
    eng::LogCapture log;
    again.master->LoadState();
    EXPECT_TRUE(again.master->IsLoading()) << "nothing acts while the level is restored";
    // With the points at zero, a turn handed out too early would show as CanTakeAction turning
    // true.
    again.player->m_CurrentActionPoints = 0;
    // The wait is split in two: after 2.5 seconds the restore is still going on, and the further 4
    // seconds take it past its end.
    again.Run(2.5f);
    EXPECT_FALSE(again.player->CanTakeAction()) << "no turn is handed out during the restore";
    again.Run(4.0f);

    EXPECT_TRUE(log.contains("[GameMaster:LoadState] Resuming the stored run: day 10, week 2"));
    EXPECT_FALSE(log.contains("Failed to load game"));
    const GameMaster& master = *again.master;
    EXPECT_EQ(master.m_Calendar.m_Day, 10);
    EXPECT_EQ(master.m_Calendar.m_Week, 2);
    // Day 10 is the third day of week 2, since the first week used up seven: 10 - 7 = 3.
    EXPECT_EQ(master.m_Calendar.m_DayOfTheWeek, 3);
    const auto order = master.LevelOrderToIntArray();
    EXPECT_EQ(std::vector<int>(order.begin(), order.end()), saved.order);
    // The walls, fences and floor as they were (the enemies' marks return with the enemies).
    const auto layout = [](eng::IntGrid t_Grid) {
        // The grid is taken by value, so the caller's stays as it was. A tile marked for a
        // character counts as path on both sides, so marks that differ do not hide or fake a
        // difference in the layout.
        for (auto& column : t_Grid)
            for (int& tile : column)
                if (tile == static_cast<int>(TileType::CHARACTER)) tile = static_cast<int>(TileType::PATH);
        return t_Grid;
    };
    EXPECT_EQ(layout(again.maze->ConvertMazeToArray()), layout(saved.maze));
    EXPECT_EQ(ToWorld(again.player->GetTilePosition()), saved.player);
    EXPECT_FALSE(master.IsLoading());
    EXPECT_TRUE(master.IsRoundInProgress());
    EXPECT_TRUE(again.doors.Called("Stats.StartClock")) << "the rest of a resumed day is timed";
}

// A resume on a later week's day plays that week: its level (and the enemy pools filled from
// it), its ticket share, and the enemy count and pace the weeks before built up.
TEST(Resume, ARunResumedInWeeksTwoToFourGetsThatWeeksLevelEnemyCountAndPace) {
    // These are the third days of weeks 2, 3 and 4.
    for (const int day : {10, 17, 24}) {
        SCOPED_TRACE("day " + std::to_string(day));
        qmtest::TempFolder folder;
        // The expected values are copied out here because the first start, and the level data it
        // points to, are gone before the second one is built.
        std::string level;
        std::vector<int> tickets;
        int enemies = 0;
        int pace = 0;
        {
            eng::Random::Seed(23);
            GameStart first(folder.Path());
            first.master->StartRoutine(first.master->StartFirstLevel());
            first.Run(6.0f);
            while (first.master->m_Calendar.m_Day < day) {
                first.master->RequestNextLevel();
                first.Run(6.0f);
            }
            ASSERT_NE(first.master->m_CurrentLevelData, nullptr);
            level = first.master->m_CurrentLevelData->m_LevelName;
            tickets = first.master->m_CurrentLevelData->m_EnemyTickets;
            enemies = first.master->m_Calendar.m_EnemyCount;
            pace = first.master->m_Calendar.m_DaysPerAddEnemy;
        }
        // ForDay works out a day's attributes directly. Comparing with it first shows that playing
        // day by day arrives at the same numbers, so the later checks do not just compare two
        // equally wrong runs.
        const LevelAttributes unbroken = LevelAttributes::ForDay(day);
        EXPECT_EQ(enemies, unbroken.m_EnemyCount);
        EXPECT_EQ(pace, unbroken.m_DaysPerAddEnemy);

        GameStart again(folder.Path());
        again.master->LoadState();
        again.Run(7.0f);
        ASSERT_TRUE(again.master->IsRoundInProgress());
        const GameMaster& master = *again.master;
        // Weeks have seven days counted from day 1, and the integer division drops the rest: day
        // 17 gives 16 / 7 + 1 = 3.
        EXPECT_EQ(master.m_Calendar.m_Week, (day - 1) / 7 + 1);
        ASSERT_NE(master.m_CurrentLevelData, nullptr);
        EXPECT_EQ(master.m_CurrentLevelData->m_LevelName, level);
        EXPECT_EQ(master.m_CurrentLevelData->m_EnemyTickets, tickets);
        EXPECT_TRUE(again.doors.Called("Enemies.SetEnemies(" + level + ")"));
        EXPECT_EQ(master.m_Calendar.m_EnemyCount, enemies);
        EXPECT_EQ(master.m_Calendar.m_DaysPerAddEnemy, pace);
    }
}

TEST(Resume, AResumedRunDrawsOnFromItsSavePointsSeedAndRandomStream) {
    qmtest::TempFolder folder;
    std::array<std::uint32_t, 4> atSavePoint{};
    {
        eng::Random::Seed(23);
        GameStart first(folder.Path());
        first.master->StartRoutine(first.master->StartFirstLevel());
        first.Run(6.0f);
        // The saved state belongs to day 1 only if no other level was started in these 6 seconds.
        ASSERT_EQ(first.master->m_Calendar.m_Day, 1);
        atSavePoint = eng::Random::Rules().State();
        // Play goes on after the save point; a quit keeps only the save point.
        eng::Random::Range(0, 100);
    }
    // The second start is given another seed, as a relaunch without --seed would be.
    eng::Random::Seed(999);
    GameStart again(folder.Path());
    again.master->LoadState();
    again.Run(6.5f);
    ASSERT_TRUE(again.master->IsRoundInProgress());
    EXPECT_EQ(eng::Random::CurrentSeed(), 23u);
    // An exact match also means that restoring the level, and the frames run since, leave the
    // stream where the save point had it.
    EXPECT_EQ(eng::Random::Rules().State(), atSavePoint);
}

// The upgrade menu's close is a save point of its own: a quit after it resumes with the stream
// the menu left (not the morning's, which would draw the rest of the run again) and goes on to
// the next level without the menu.
TEST(Resume, TheMenusCloseResumesWithItsOwnStreamAndWithoutTheMenu) {
    qmtest::TempFolder folder;
    std::array<std::uint32_t, 4> atClose{};
    {
        eng::Random::Seed(23);
        GameStart first(folder.Path());
        first.master->StartRoutine(first.master->StartFirstLevel());
        first.Run(6.0f);
        while (first.master->m_Calendar.m_Day < 7) {
            first.master->RequestNextLevel();
            first.Run(6.0f);
        }
        // Set on day 7, the last of the first week, so that the next request opens the menu, which
        // the assertion 2.5 seconds later confirms.
        first.doors.m_AvailableUpgrades = 1;
        first.master->RequestNextLevel();
        first.Run(2.5f);
        ASSERT_TRUE(first.doors.Called("UI.ShowUpgradeMenu"));
        eng::Random::Range(0, 100);  // the menu's own draws
        first.master->RequestStartLevel();
        // The state is read straight after the close and the block ends without another frame, so
        // the close itself has to have saved it.
        atClose = eng::Random::Rules().State();
    }
    eng::Random::Seed(999);
    GameStart again(folder.Path());
    // The second start has an upgrade to offer as well, so a missing menu comes from the stored
    // choice and not from a lack of upgrades.
    again.doors.m_AvailableUpgrades = 1;
    again.master->LoadState();
    again.Run(7.0f);
    EXPECT_EQ(eng::Random::Rules().State(), atClose);
    // Drops the calls made during the restore, so the check for the menu covers the level change
    // alone.
    again.doors.Take();
    again.master->RequestNextLevel();  // the car, as the restored player stands on it
    again.Run(6.0f);
    EXPECT_FALSE(again.doors.Called("UI.ShowUpgradeMenu")) << "the menu was closed at the save point";
    EXPECT_EQ(again.master->m_Calendar.m_Day, 8);
    EXPECT_TRUE(again.master->IsRoundInProgress());
}

TEST(Resume, ARunSavedWhileTheContinueWasOfferedOffersItOnceAgain) {
    qmtest::TempFolder folder;
    {
        eng::Random::Seed(5);
        GameStart first(folder.Path());
        first.master->StartRoutine(first.master->StartFirstLevel());
        first.Run(6.0f);
        // The death is set by hand, health and flag together, because no enemy acts in this scene
        // to cause it.
        first.player->m_CurrentHealthPoints = 0;
        first.player->m_Dead = true;
        first.master->RequestGameOver();
        first.Run(0.25f);  // the save point is made as the frame of the death ends
        ASSERT_TRUE(first.Store().Read<bool>("Shown_Continue", "Game"));
    }
    GameStart again(folder.Path());
    again.master->LoadState();
    again.Run(7.0f);
    // The player comes back dead while the run is not over: the continue is still waiting for an
    // answer, and the stored flag stays set.
    EXPECT_TRUE(again.player->m_Dead);
    EXPECT_TRUE(again.master->m_ShownContinue);
    EXPECT_FALSE(again.master->m_GameOver);
    EXPECT_TRUE(again.Store().Read<bool>("Shown_Continue", "Game"));
}

// A resumed process has cached nothing when its first save point comes (the menu's close, or the
// save before the menu): that save point must still hold every key the next resume reads.
TEST(Resume, ASavePointMadeRightAfterAResumeResumesAgain) {
    const struct {
        const char* name;
        std::function<void(GameMaster&)> save;
    } cases[] = {
        {"the upgrade menu's close", [](GameMaster& t_Run) { t_Run.SaveUpgradeChoice(); }},
        {"the save before the menu", [](GameMaster& t_Run) { t_Run.SaveDynamic(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::TempFolder folder;
        // Day 14 closes the second week (2 x 7), the kind of day on which the upgrade menu comes
        // up.
        PlayUntilDay(folder.Path(), 14);
        {
            GameStart resumed(folder.Path());
            resumed.master->LoadState();
            resumed.Run(7.0f);
            ASSERT_TRUE(resumed.master->IsRoundInProgress());
            c.save(*resumed.master);
        }
        GameStart again(folder.Path());
        eng::LogCapture log;
        // OpenRun deletes a broken set and reports it in the log. The missing message together
        // with day 14 shows that the run was resumed, as a new one would be on day 1.
        again.master->OpenRun();
        again.Run(7.0f);
        EXPECT_FALSE(log.contains("Failed to load game"));
        EXPECT_EQ(again.master->m_Calendar.m_Day, 14);
        EXPECT_TRUE(again.master->IsRoundInProgress());
    }
}

TEST(Resume, ARunResumedAfterItsContinueWasTakenGetsNoSecondOne) {
    qmtest::TempFolder folder;
    {
        eng::Random::Seed(5);
        GameStart first(folder.Path());
        first.master->StartRoutine(first.master->StartFirstLevel());
        first.Run(6.0f);
        first.player->m_CurrentHealthPoints = 0;
        first.player->m_Dead = true;
        first.master->RequestGameOver();
        // No frame is run between the request and the retry, so the continue is taken before the
        // end of the frame, when the prompt would have come.
        first.player->m_Dead = false;  // revived by the continue
        first.player->m_CurrentHealthPoints = 3;
        first.master->Retry();
        EXPECT_TRUE(first.Store().Read<bool>("Shown_Continue", "Game")) << "the death's save point comes first";
        EXPECT_FALSE(first.doors.Called("UI.RequestContinuePrompt")) << "no offer for a continue already taken";
        // Gives the restarted day time to finish, because the accepted continue is looked up in
        // the store after the restart.
        first.Run(8.0f);
        ASSERT_TRUE(first.Store().Read<bool>("Accepted_Continue", "Game"));
    }
    GameStart again(folder.Path());
    again.master->LoadState();
    again.Run(7.0f);
    ASSERT_TRUE(again.master->IsRoundInProgress());
    // Clears what the restore recorded, so that a prompt found below could only come from the
    // second death.
    again.doors.Take();
    again.player->m_CurrentHealthPoints = 0;
    again.player->m_Dead = true;
    again.master->RequestGameOver();
    EXPECT_TRUE(again.master->IsGameOver()) << "the second death ends the run";
    EXPECT_FALSE(again.doors.Called("UI.RequestContinuePrompt"));
}

TEST(Resume, DamagedSaveSetsAreRecoveredOrResumedWhole) {
    // The damage function gets the saves folder of a run stored on day 2. The expected day is read
    // only for a case that resumes, and stays 2 unless the damage changes it.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        bool resumes;
        int day = 2;
    };
    // Writes past the store, to leave text that is not a complete save file. The temporary stream
    // is closed at the end of the statement, so the text is on disk before the next start reads
    // it.
    const auto rewrite = [](const std::filesystem::path& t_File, const std::string& t_Text) {
        std::ofstream(t_File, std::ios::trunc) << t_Text;
    };
    // Opens a store for this one change and lets it go on return, so it is gone before the next
    // start opens the folder.
    const auto setKey = [](const std::filesystem::path& t_Saves, const std::function<void(eng::SaveStore&)>& t_Change) {
        eng::SaveStore store(t_Saves);
        t_Change(store);
    };
    // Apart from the untouched set and the last day, each case has to be refused as a whole, even
    // when a single key or file is at fault.
    const Case cases[] = {
        {"nothing wrong", [](const std::filesystem::path&) {}, true},
        {"the Maze file missing", [](const std::filesystem::path& s) { std::filesystem::remove(s / "Maze.json"); },
         false},
        {"the Player file missing", [](const std::filesystem::path& s) { std::filesystem::remove(s / "Player.json"); },
         false},
        {"the Items file missing", [](const std::filesystem::path& s) { std::filesystem::remove(s / "Items.json"); },
         false},
        {"the Run file missing", [](const std::filesystem::path& s) { std::filesystem::remove(s / "Run.json"); },
         false},
        {"no level order",
         [&](const std::filesystem::path& s) {
             setKey(s, [](eng::SaveStore& st) { st.DeleteKey("Level_Order", "Game"); });
         },
         false},
        {"no level rows",
         [&](const std::filesystem::path& s) {
             setKey(s, [](eng::SaveStore& st) { st.DeleteKey("Level_Rows", "Maze"); });
         },
         false},
        {"the day of the wrong type",
         [&](const std::filesystem::path& s) { setKey(s, [](eng::SaveStore& st) { st.Write("Day", true, "Game"); }); },
         false},
        {"the last day",
         [&](const std::filesystem::path& s) {
             // Day 28 is the last of week 4 (4 x 7), so the week is changed with the day to keep
             // the two in agreement.
             setKey(s, [](eng::SaveStore& st) {
                 st.Write("Day", 28, "Game");
                 st.Write("Week", 4, "Game");
             });
         },
         true, 28},
        {"the day after the last",
         [&](const std::filesystem::path& s) {
             // Week 5 is what day 29 works out to, (29 - 1) / 7 + 1, so the pair agrees with
             // itself and is refused for lying past the last day.
             setKey(s, [](eng::SaveStore& st) {
                 st.Write("Day", 29, "Game");
                 st.Write("Week", 5, "Game");
             });
         },
         false},
        {"the day far past the last",
         [&](const std::filesystem::path& s) { setKey(s, [](eng::SaveStore& st) { st.Write("Day", 400, "Game"); }); },
         false},
        {"a truncated Maze file",
         [&](const std::filesystem::path& s) { rewrite(s / "Maze.json", "{\"format\": 1, \"values\": {\"Maze\""); },
         false},
        {"an empty Game file", [&](const std::filesystem::path& s) { rewrite(s / "Game.json", ""); }, false},
        {"a maze grid of the wrong size",
         [&](const std::filesystem::path& s) {
             // The grid is valid data of the right type, but 2 by 2 does not fit the size stored
             // beside it, so a check of the type alone would let it through.
             setKey(s, [](eng::SaveStore& st) { st.Write("Maze", eng::IntGrid{{3, 3}, {3, 3}}, "Maze"); });
         },
         false},
        {"an Items file from another save point",
         [&](const std::filesystem::path& s) {
             // The content of the file stays intact and its stamp alone falls one behind, so the
             // mismatch shows only when the files are compared with one another.
             setKey(s, [](eng::SaveStore& st) {
                 st.Write("Save_Point", st.Read<int>("Save_Point", "Items") - 1, "Items");
             });
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::TempFolder folder;
        PlayUntilDay(folder.Path(), 2);
        c.damage(folder.Path() / "saves");

        GameStart again(folder.Path());
        eng::LogCapture log;
        again.master->OpenRun();
        again.Run(7.0f);
        const bool broken = log.contains("Failed to load game. Corrupted files. Reloading Game");
        // A case has to be reported broken exactly when it does not resume, so a needless report
        // on a good set fails as well.
        EXPECT_EQ(broken, !c.resumes);
        if (!c.resumes) {
            EXPECT_FALSE(again.Store().FileExists("Game", eng::Location::File)) << "the broken run is deleted";
            EXPECT_FALSE(again.Store().FileExists("Maze", eng::Location::File));
        } else {
            EXPECT_EQ(again.master->m_Calendar.m_Day, c.day);
        }
    }
}

// A file copied back from an earlier save point (whole, its own stamp and all) does not belong
// to the set the other files were saved with.
TEST(Resume, DayTwosItemsFilePutBackAfterDayThreeWasSavedIsABrokenSave) {
    qmtest::TempFolder folder;
    const std::filesystem::path saves = folder.Path() / "saves";
    // The copy is kept beside the saves folder and not in it, so it is not part of the set while
    // day 3 is saved.
    const std::filesystem::path dayTwo = folder.Path() / "Items-day2.json";
    {
        eng::Random::Seed(23);
        GameStart first(folder.Path());
        first.master->StartRoutine(first.master->StartFirstLevel());
        first.Run(6.0f);
        first.master->RequestNextLevel();
        first.Run(6.0f);
        // Makes sure the file copied next really is day 2's; otherwise the test would put back the
        // wrong save point.
        ASSERT_EQ(first.Store().Read<int>("Day", "Game"), 2);
        std::filesystem::copy_file(saves / "Items.json", dayTwo);
        first.master->RequestNextLevel();
        first.Run(6.0f);
        ASSERT_EQ(first.Store().Read<int>("Day", "Game"), 3);
    }
    // The day 3 file is already there, and copy_file reports an error for an existing target
    // unless it is told to overwrite.
    std::filesystem::copy_file(dayTwo, saves / "Items.json", std::filesystem::copy_options::overwrite_existing);

    GameStart again(folder.Path());
    eng::LogCapture log;
    again.master->OpenRun();
    again.Run(7.0f);
    EXPECT_TRUE(log.contains("Failed to load game. Corrupted files. Reloading Game"));
    EXPECT_FALSE(again.Store().FileExists("Game", eng::Location::File)) << "the broken run is deleted";
}

TEST(Resume, AnOlderRunWithoutSavePointsIsUpgradedAndResumes) {
    qmtest::TempFolder folder;
    PlayUntilDay(folder.Path(), 3);
    // As the first builds stored it: no version, no save point in any file.
    for (const std::string& file : RunSaveUpgrade::RunFiles()) {
        eng::SaveStore store(folder.Path() / "saves");
        // A run does not have to have stored every file on the list; those that are absent are
        // passed over.
        if (!store.FileExists(file)) continue;
        store.DeleteKey("Save_Version", file);
        store.DeleteKey("Save_Point", file);
    }
    GameStart again(folder.Path());
    eng::LogCapture log;
    again.master->LoadState();
    again.Run(7.0f);
    EXPECT_FALSE(log.contains("Failed to load game"));
    EXPECT_EQ(again.master->m_Calendar.m_Day, 3);
    // The key was deleted above, so finding the current version again shows that the load upgraded
    // the set and did not merely put up with it.
    EXPECT_EQ(again.Store().Read<int>("Save_Version", "Maze"), static_cast<int>(kCurrentRunSave));
}

TEST(RunEnd, TheFirstDeathOffersOneContinueAndTheNextDeathEndsTheRun) {
    qmtest::TempFolder folder;
    eng::Random::Seed(3);
    GameStart run(folder.Path());
    run.master->StartRoutine(run.master->StartFirstLevel());
    run.Run(6.0f);
    // Kept to show after the retry that the day was restarted in another maze.
    const auto firstMaze = run.Store().Read<eng::IntGrid>("Maze", "Maze");
    run.doors.Take();

    run.player->m_Dead = true;
    run.master->RequestGameOver();
    EXPECT_FALSE(run.doors.Called("UI.RequestContinuePrompt")) << "not before the frame of the death ends";
    // This is one frame exactly, the shortest step after which the offer may appear.
    run.Run(0.25f);
    EXPECT_TRUE(run.doors.Called("UI.RequestContinuePrompt"));
    EXPECT_FALSE(run.master->IsGameOver());
    EXPECT_TRUE(run.Store().Read<bool>("Shown_Continue", "Game")) << "saved with the offer";

    // The continue: the same day in a new maze, saved at the end of the restart.
    run.player->m_Dead = false;
    // The player is revived before the retry, because the restarted day is played with this same
    // player object.
    run.master->Retry();
    run.Run(7.0f);
    EXPECT_FALSE(run.master->IsLoading());
    EXPECT_TRUE(run.Store().Read<bool>("Accepted_Continue", "Game"));
    EXPECT_EQ(run.Store().Read<int>("Day", "Game"), 1);
    EXPECT_NE(run.Store().Read<eng::IntGrid>("Maze", "Maze"), firstMaze);
    EXPECT_TRUE(run.doors.Called(std::string("UI.ShowNotice(") + Notices::kContinueUsed + ")"))
        << "the restarted day says the continue is spent";

    // A second death: no prompt, the run ends and its files go.
    run.doors.Take();
    run.player->m_Dead = true;
    eng::LogCapture log;
    run.master->RequestGameOver();
    EXPECT_FALSE(run.doors.Called("UI.RequestContinuePrompt"));
    EXPECT_TRUE(run.master->IsGameOver());
    // A retry after the continue is spent is refused with a log line, and the run still ends: its
    // file is gone a few seconds later.
    run.master->Retry();
    EXPECT_TRUE(log.contains("[GameMaster:Retry] Player attempted to retry more than once!"));
    run.Run(6.0f);
    EXPECT_FALSE(run.Store().FileExists("Game", eng::Location::File));
    EXPECT_TRUE(log.contains("\"Game Over\""));
}

TEST(RunEnd, SurvivingTheLastDayWinsAndDeletesTheRun) {
    qmtest::TempFolder folder;
    GameStart run(folder.Path());
    run.master->StartRoutine(run.master->StartFirstLevel());
    run.Run(6.0f);
    // Jumps to the last day, 28, in place of playing the 27 before it; the next request then finds
    // no day left and wins the run.
    run.master->m_Calendar = LevelAttributes::ForDay(28);
    eng::LogCapture log;
    run.master->RequestNextLevel();
    // Checked before another frame runs, so the win and the deletion have to happen within the
    // request itself.
    EXPECT_TRUE(run.master->IsGameOver());
    EXPECT_FALSE(run.Store().FileExists("Game", eng::Location::File))
        << "gone at the win: a window closed before the results must not offer the run again";
    run.Run(3.0f);
    EXPECT_TRUE(log.contains("\"Game Win\""));
}

// A child process saves level starts over and over and is killed at a random moment; the next
// start finds one whole save point every time. QM_KILL_ROUNDS runs it more often by hand.
TEST(Resume, AKillAtAnyMomentOfASaveLeavesOneWholeSavePoint) {
    const char* rounds = std::getenv("QM_KILL_ROUNDS");
    // Without the variable there are 25 rounds. Text that is not a number reads as 0 and is raised
    // to 1, so the loop runs at least once.
    const int count = rounds ? std::max(1, std::atoi(rounds)) : 25;
    // Seeded from the system, unlike the game's own stream, so the kills fall at other moments in
    // each run of the test.
    std::mt19937 random(std::random_device{}());
    qmtest::TempFolder folder;
    // One whole save point has to exist before the first child starts, since a child may be killed
    // before it has saved anything.
    PlayUntilDay(folder.Path(), 1);
    for (int round = 0; round < count; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Holds the child's log messages back from the output of the test.
            eng::LogCapture quiet;
            GameStart start(folder.Path());
            // Sets up just the calendar, level order and level data that the loop below works
            // with, without playing a level start.
            start.master->m_Calendar = LevelAttributes::ForDay(1);
            start.master->SortLevelOrderRandom();
            start.master->m_CurrentLevelData = start.master->m_LevelOrder.front();
            // Walks through days 2 to 28 without an end: 2, 4 and so on to 28, then 28 % 27 + 2 =
            // 3, 5 and so on to 27, and back to 2. The child never leaves this loop, so it cannot
            // run on into the parent's checks.
            for (int day = 2;; day = day % 27 + 2) {
                start.master->m_Calendar = LevelAttributes::ForDay(day);
                // The maze is made anew for the day's size before the save, so day and grid agree
                // in each save point. The parent relies on that to notice files from two different
                // ones.
                start.maze->RequestGenerateMaze(start.master->m_Calendar.m_LevelColumns,
                                                start.master->m_Calendar.m_LevelRows, start.master->m_CurrentLevelData);
                start.master->SaveState();
            }
        }
        // The wait is between 0 and 30 milliseconds, so the kill can come while the child is still
        // starting up or at some point in its saves.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that nothing writes to the folder while it is
        // read, and no dead process is left behind.
        waitpid(child, &status, 0);

        eng::LogCapture log;
        eng::SaveStore store(folder.Path() / "saves");
        std::string why;
        // The upgrade serves as the check here: Ready means the files were accepted as one set,
        // and otherwise the reason is printed with the round.
        ASSERT_EQ(RunSaveUpgrade::Upgrade(store, why), RunSaveUpgrade::Result::Ready)
            << "round " << round << ": " << why;
        const int day = store.Read<int>("Day", "Game");
        const eng::IntGrid grid = store.Read<eng::IntGrid>("Maze", "Maze");
        // The outer vector holds the columns, so its length has to equal the stored count.
        ASSERT_EQ(static_cast<int>(grid.size()), store.Read<int>("Level_Columns", "Maze")) << "round " << round;
        // Day and columns are stored in different files. A Game file of one save point beside a
        // Maze file of another shows up here when the two days differ in width.
        EXPECT_EQ(store.Read<int>("Level_Columns", "Maze"), LevelAttributes::ForDay(day).m_LevelColumns)
            << "round " << round << ": the maze of day " << day;
    }
}
