/*
 * Checks how a run is written to the save store, how it is read back and how it is removed. Most
 * tests use the RunScene fixture: they start a run or call a save or delete on the master, then
 * read the keys back and compare the run files present with a fixed list. Values can sit in the
 * cache or in a file on disk, and the two are looked at separately because a delete may clear one
 * and leave the other. The broken-save tests build a world of their own, since they count how
 * often the scene is built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RunFixture.hpp"
#include "characters/RangedPlayer.hpp"
#include "core/SaveVersions.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/AtomicFile.hpp"
#include "engine/store/SaveStore.hpp"
#include "engine/store/Storage.hpp"
#include "run/RunOptions.hpp"
#include "run/RunSaveUpgrade.hpp"
#include "scenes/PlayerTemplates.hpp"
#include "weapons/PlayerWeaponController.hpp"
#include "weapons/WeaponData.hpp"

using namespace qm;
using qm::test::RunScene;

namespace {

using Files = std::vector<std::string>;

// The order counts: both helpers below walk this list, and the tests compare whole vectors, so an
// expected list has to name its files in this order. The "Save" file is not a run file and is
// checked apart from these.
const Files kRunFiles{GameMaster::kGameFile,   GameMaster::kMazeFile, GameMaster::kItemsFile,   GameMaster::kActorsFile,
                      GameMaster::kPlayerFile, GameMaster::kRunFile,  GameMaster::kUpgradesFile};

// Gives the files in the order of kRunFiles, whatever order they were written in, so the result
// can be compared with == to a literal list. A file that exists in the cache alone is not counted.
Files StoredRunFiles(const eng::SaveStore& t_Store) {
    Files stored;
    for (const std::string& file : kRunFiles)
        if (t_Store.FileExists(file, eng::Location::File)) stored.push_back(file);
    return stored;
}

// The same walk over the cache, kept apart so that a test can tell a cleared cache from cleared
// files on disk.
Files CachedRunFiles(const eng::SaveStore& t_Store) {
    Files cached;
    for (const std::string& file : kRunFiles)
        if (t_Store.FileExists(file, eng::Location::Cache)) cached.push_back(file);
    return cached;
}

}  // namespace

TEST_F(RunScene, TheFirstLevelStartSavesEveryRunFileThatIsOwned) {
    // The capture has to exist before the run starts, because the save logs its line inside
    // StartNewRun.
    eng::LogCapture log;
    StartNewRun();
    EXPECT_TRUE(log.contains("[GameMaster:SaveState()] (Day 1) Saving Game State Cache to Local Storage."));
    // No enemy lives on day 1, so nothing is in the Actors file.
    EXPECT_EQ(StoredRunFiles(Store()), (Files{"Game", "Maze", "Items", "Player", "Run", "Upgrades"}));
    EXPECT_TRUE(master->VerifySaveFile());

    const eng::SaveStore& store = Store();
    EXPECT_EQ(store.Read<int>("Save_Version", "Game"), static_cast<int>(kCurrentRunSave));
    EXPECT_EQ(store.Read<int>("Day", "Game"), 1);
    EXPECT_EQ(store.Read<int>("Week", "Game"), 1);
    EXPECT_EQ(store.Read<int>("Enemy_Count", "Game"), 0);
    EXPECT_EQ(store.Read<int>("Days_Per_Add_Enemy", "Game"), 4);
    EXPECT_FALSE(store.Read<bool>("Game_Over", "Game"));
    EXPECT_FALSE(store.Read<bool>("Shown_Continue", "Game"));
    EXPECT_FALSE(store.Read<bool>("Accepted_Continue", "Game"));
    // The store holds the level order as a list of ints, so the master's array is copied into a
    // vector before the two are compared.
    const auto order = master->LevelOrderToIntArray();
    EXPECT_EQ(store.Read<std::vector<int>>("Level_Order", "Game"), std::vector<int>(order.begin(), order.end()));
    EXPECT_EQ(store.Read<int>("Level_Rows", "Maze"), 9);
    EXPECT_EQ(store.Read<int>("Level_Columns", "Maze"), 9);
    const auto grid = store.Read<eng::IntGrid>("Maze", "Maze");
    // Stops the test on an empty grid, on which front() below would be undefined behaviour.
    ASSERT_EQ(grid.size(), 9u);
    EXPECT_EQ(grid.front().size(), 9u);
    // The player is saved by world position, not by tile, so the tile goes through ToWorld before
    // the comparison.
    EXPECT_EQ(store.Read<Vector3>("Survivor_Position", "Player"), ToWorld(player->GetTilePosition()));
}

TEST_F(RunScene, TheFirstLevelStartKeepsTheGunsFullMagazine) {
    RegisterPlayerTemplates(world);
    // The prefab and the class are chosen before StartNewRun, because the cast below needs the
    // player of that run to be a RangedPlayer.
    master->m_SurvivorPrefab = PlayerTemplateName(PlayerClass::SURVIVOR);
    doors.m_PlayerClass = PlayerClass::SURVIVOR;
    StartNewRun();
    auto* survivor = dynamic_cast<RangedPlayer*>(master->m_Player);
    ASSERT_NE(survivor, nullptr);
    const PlayerWeaponController* gun = survivor->GetWeaponController();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->GetEquippedWeaponData(), nullptr);

    // The player's own keys are cached first, so the gun finds the Player file and keeps its
    // rounds and its live weapon with them on the very first save.
    const int full = gun->GetEquippedWeaponData()->GetMaxAmmo();
    // With a magazine of 0 the comparisons below would prove little, as an untouched counter could
    // hold 0 as well.
    ASSERT_GT(full, 0);
    EXPECT_EQ(gun->GetCurrentAmmo(), full);
    // Asking for the key first tells a count that was not saved apart from one that was saved
    // wrongly.
    ASSERT_TRUE(Store().KeyExists("Current_Ammo", "Player"));
    EXPECT_EQ(Store().Read<int>("Current_Ammo", "Player"), full);
    // The weapon's name is part of the key, so the maximum is stored per weapon and not per
    // player.
    EXPECT_EQ(Store().Read<int>(gun->GetEquippedWeaponData()->GetName() + "_MaxAmmo", "Player"), full);
}

// The continue puts the player back at the day's start with what it had then: a full magazine,
// however many rounds were spent before the death.
TEST_F(RunScene, AContinueRefillsTheMagazine) {
    RegisterPlayerTemplates(world);
    master->m_SurvivorPrefab = PlayerTemplateName(PlayerClass::SURVIVOR);
    doors.m_PlayerClass = PlayerClass::SURVIVOR;
    StartNewRun();
    auto* survivor = dynamic_cast<RangedPlayer*>(master->m_Player);
    ASSERT_NE(survivor, nullptr);
    PlayerWeaponController* gun = survivor->GetWeaponController();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->GetEquippedWeaponData(), nullptr);
    const int full = gun->GetEquippedWeaponData()->GetMaxAmmo();
    // The magazine is emptied in memory alone, with no save after it, so the Player file still
    // holds the full count of the day's start.
    gun->m_CurrentAmmo = 0;

    master->Retry();
    // Retry does not finish its work before it returns, so the scene is run on until the player is
    // back in play.
    Run(8.0f);
    // The gun pointer was taken before the retry. If another player had replaced this one, the
    // pointer could dangle, so the test stops here before it reads through it.
    ASSERT_EQ(master->m_Player, survivor) << "the same player plays on";
    EXPECT_EQ(gun->GetCurrentAmmo(), full);
}

// Shows that a save replaces the set of run files rather than adding to it. Both keys are written
// straight to disk and are absent from the cache, yet the Actors file goes and the Upgrades file
// stays, so the file decides and not the way it was written.
TEST_F(RunScene, ASaveLeavesNoStaleRunFileButKeepsTheUpgrades) {
    // An earlier run left files behind that nothing caches any more.
    Store().Write("Zombie [0]_Health", 2, GameMaster::kActorsFile, eng::Location::File);
    Store().Write("Ammo_Upgrade", 1, GameMaster::kUpgradesFile, eng::Location::File);
    master->SaveState();
    EXPECT_EQ(StoredRunFiles(Store()), (Files{"Game", "Maze", "Items", "Player", "Run", "Upgrades"}));
    EXPECT_EQ(Store().Read<int>("Ammo_Upgrade", GameMaster::kUpgradesFile), 1) << "the menu keeps its own file";
}

// SaveDynamic stores the state of the moment but leaves the Game file alone. The test changes
// calendar, health and rounds in memory, then checks which of these changes reached the disk.
TEST_F(RunScene, SavingBeforeTheUpgradeMenuKeepsTheGameFileAndTodaysAmmunition) {
    RegisterPlayerTemplates(world);
    master->m_SurvivorPrefab = PlayerTemplateName(PlayerClass::SURVIVOR);
    doors.m_PlayerClass = PlayerClass::SURVIVOR;
    StartNewRun();
    auto* survivor = dynamic_cast<RangedPlayer*>(master->m_Player);
    ASSERT_NE(survivor, nullptr);
    PlayerWeaponController* gun = survivor->GetWeaponController();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->GetEquippedWeaponData(), nullptr);
    const int full = gun->GetEquippedWeaponData()->GetMaxAmmo();
    // The count is set to 1 further down. With a magazine of one round that would equal the
    // morning's value, and an old count could not be told from a new one.
    ASSERT_GE(full, 2);
    ASSERT_EQ(Store().Read<int>("Current_Ammo", "Player"), full) << "the morning's save";

    // The day's last rounds are spent, then the car leaves for the upgrade menu.
    gun->m_CurrentAmmo = 1;
    // The calendar is moved in memory alone. The log line then says day 7 while the stored Day is
    // still 1, which shows that the Game file was not written again.
    master->m_Calendar.m_Day = 7;
    master->m_Calendar.m_Week = 1;
    survivor->m_CurrentHealthPoints = 3;
    eng::LogCapture log;
    master->SaveDynamic();
    EXPECT_TRUE(log.contains("[GameMaster:SaveState()] (Day 7) Saving Dynamic Game State Cache to Local Storage."));
    EXPECT_EQ(Store().Read<int>("Day", "Game"), 1) << "the Game file stays as it was at the start of the day";
    EXPECT_EQ(Store().Read<int>("Survivor_Health", "Player"), 3);
    EXPECT_EQ(Store().Read<int>("Current_Ammo", "Player"), 1) << "the ammunition of now, not of the morning";
    EXPECT_EQ(StoredRunFiles(Store()), (Files{"Game", "Maze", "Items", "Player", "Run", "Upgrades"}));

    // The gun reads back the count it saved.
    gun->m_CurrentAmmo = full;
    // The count in memory was just set to full, so the 1 found afterwards has to come from the
    // store.
    gun->LoadState();
    EXPECT_EQ(gun->GetCurrentAmmo(), 1);
}

// A save is all or nothing: if the journal cannot be written, no run file may change. The test
// makes one save fail, checks that day 1 is whole, then saves again with the way clear.
TEST_F(RunScene, AFileThatCannotBeWrittenKeepsTheWholeLastSavePoint) {
    StartNewRun();
    // Copied out before the maze is generated anew, so that the stored grid can be compared with
    // it after the failed save.
    const auto yesterday = Store().Read<eng::IntGrid>("Maze", "Maze");

    // Day 2 is saved while the disk refuses the save point's journal.
    master->CalculateDay();
    master->SetLevelAttributes();
    // The sizes are read after the calendar and the level attributes have moved on to day 2. That
    // gives 10 columns where day 1 had 9, so the two days can be told apart in the Maze file.
    maze->RequestGenerateMaze(master->m_Calendar.m_LevelColumns, master->m_Calendar.m_LevelRows,
                              master->m_CurrentLevelData);
    const std::filesystem::path blocker =
        eng::AtomicFile::TemporaryPath(Store().Folder() / std::string(eng::SaveStore::kJournalName));
    // A folder standing at the journal's temporary path prevents a file from being created there,
    // so the save fails at its first step.
    std::filesystem::create_directory(blocker);
    eng::LogCapture log;
    master->SaveState();
    // The blocker has to go before the second SaveState below, which is expected to succeed.
    std::filesystem::remove(blocker);

    EXPECT_TRUE(log.contains("[GameMaster:SaveState()] The run could not be saved; the last save point is kept."));
    // Not a new Game file beside yesterday's maze: all of day 1, as it was.
    EXPECT_TRUE(master->VerifySaveFile());
    EXPECT_EQ(Store().Read<int>("Day", "Game"), 1);
    EXPECT_EQ(Store().Read<int>("Level_Rows", "Maze"), 9);
    EXPECT_EQ(Store().Read<eng::IntGrid>("Maze", "Maze"), yesterday);
    EXPECT_EQ(StoredRunFiles(Store()), (Files{"Game", "Maze", "Items", "Player", "Run", "Upgrades"}));
    std::string why;
    // Ready means that the stored files still pass as one usable save; why holds the reason if
    // they do not.
    EXPECT_EQ(RunSaveUpgrade::Upgrade(Store(), why), RunSaveUpgrade::Result::Ready) << why;

    // The next save that can write replaces the whole set.
    master->SaveState();
    // Nothing was worked out again between the two saves: the master still held day 2 in memory,
    // so the failed save cost no progress.
    EXPECT_EQ(Store().Read<int>("Day", "Game"), 2);
    EXPECT_EQ(Store().Read<int>("Level_Columns", "Maze"), 10);
}

TEST_F(RunScene, EachDeleteRemovesExactlyItsFiles) {
    // One row per delete method. The two lists name what is left in each layer after the call, not
    // what was removed.
    struct Case {
        std::string name;
        std::function<void(GameMaster&)> remove;
        Files stored;
        Files cached;
    };
    const Files all = kRunFiles;
    const Case kCases[] = {
        {"DeleteState", [](GameMaster& m) { m.DeleteState(); }, {"Upgrades"}, all},
        {"DeleteCache", [](GameMaster& m) { m.DeleteCache(); }, all, {"Upgrades"}},
        {"DeleteDynamic", [](GameMaster& m) { m.DeleteDynamic(); }, {"Game", "Upgrades"}, all},
        {"DeleteAll", [](GameMaster& m) { m.DeleteAll(); }, {}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both layers are filled again for each case, because the case before has emptied part of
        // them. Without this, DeleteCache would find just Upgrades on disk after DeleteState, not
        // the full set it expects to leave.
        for (const std::string& file : all) {
            Store().Write("Key", 1, file, eng::Location::Cache);
            Store().Write("Key", 1, file, eng::Location::File);
        }
        Store().Write("SURVIVOR_Unlocked", true, "Save", eng::Location::File);
        c.remove(*master);
        EXPECT_EQ(StoredRunFiles(Store()), c.stored);
        EXPECT_EQ(CachedRunFiles(Store()), c.cached);
        EXPECT_TRUE(Store().KeyExists("SURVIVOR_Unlocked", "Save")) << "the profile outlives every run";
    }
}

// The file is built up step by step: no file, a file without Day, then one with Day. The middle
// step shows that a file's existence is not enough.
TEST_F(RunScene, OnlyAStoredGameFileWithADayIsAUsableSave) {
    EXPECT_FALSE(master->VerifySaveFile());
    Store().Write("Week", 1, GameMaster::kGameFile, eng::Location::File);
    EXPECT_FALSE(master->VerifySaveFile());
    Store().Write("Day", 3, GameMaster::kGameFile, eng::Location::File);
    EXPECT_TRUE(master->VerifySaveFile());

    // Damaged behind the store's back; a store opened afterwards finds it so.
    qmtest::WriteText(Store().PathOf(GameMaster::kGameFile), "{\"format\": 1, \"values\": {\"Day\"");
    // The text written above ends before the value of Day, so it is not complete JSON. Opening the
    // same folders again makes the store meet that text instead of the values it knew.
    world.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
    // Captured after the store is opened, so the line found below was logged by the check itself.
    eng::LogCapture log;
    EXPECT_FALSE(master->VerifySaveFile());
    EXPECT_FALSE(log.Lines().empty()) << "a damaged file is logged, not crashed on";
}

// The master is told directly that its save is broken. It has to clear the run files from both
// layers, keep the profile and have the scene built once more.
TEST(GameMasterBrokenSave, IsDiscardedAndTheSceneReloadedIntoANewRun) {
    qmtest::TempFolder folder;
    eng::World world;
    world.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
    int builds = 0;
    world.RegisterScene("Main Scene [PC]", [&builds](eng::World& t_World) {
        ++builds;
        t_World.CreateObject("Game Master").AddComponent<GameMaster>();
    });
    ASSERT_TRUE(world.LoadSceneNow("Main Scene [PC]"));
    eng::SaveStore& store = world.GetService<eng::Storage>().Save();
    for (const std::string& file : kRunFiles) {
        store.Write("Key", 1, file, eng::Location::Cache);
        store.Write("Key", 1, file, eng::Location::File);
    }
    store.Write("SURVIVOR_Unlocked", true, "Save", eng::Location::File);

    eng::LogCapture log;
    ASSERT_NE(GameMaster::m_Instance, nullptr);
    GameMaster::m_Instance->HandleBrokenSave();
    EXPECT_TRUE(log.contains("Failed to load game. Corrupted files. Reloading Game"));
    // Looked at before another frame runs: the files have to be gone when HandleBrokenSave
    // returns, or the rebuilt scene could read them again.
    EXPECT_TRUE(StoredRunFiles(store).empty());
    EXPECT_TRUE(CachedRunFiles(store).empty());
    EXPECT_TRUE(store.KeyExists("SURVIVOR_Unlocked", "Save"));
    // The reload is due in the next frame, so one frame is run before the builds are counted.
    world.Frame(0.25f);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(GameMaster::m_Instance, nullptr);
}

// A folder where the Game file should be cannot be read nor deleted: the reloaded scene would
// find the same broken save again, for ever.
TEST(GameMasterBrokenSave, ARunFileThatCannotBeDeletedIsReportedOnceAndANewRunStarts) {
    qmtest::TempFolder folder;
    eng::World world;
    world.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
    eng::SaveStore& store = world.GetService<eng::Storage>().Save();
    // The inner folder matters: an empty directory could be removed like a file, while one with
    // something in it makes a plain remove fail.
    std::filesystem::create_directories(store.PathOf(GameMaster::kGameFile) / "inside");
    int builds = 0;
    world.RegisterScene("Main Scene [PC]", [&builds](eng::World& t_World) {
        ++builds;
        // With this flag the master opens the run by itself, so the broken save is met on the
        // normal path and not through a direct call to HandleBrokenSave.
        t_World.CreateObject("Game Master").AddComponent<GameMaster>().m_OpenRunOnStart = true;
    });
    eng::LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow("Main Scene [PC]"));
    // 40 frames of 0.25 s make 10 s, which leaves time for further reloads to show up in the
    // counts below.
    for (int frame = 0; frame < 40; ++frame) world.Frame(0.25f);
    EXPECT_EQ(builds, 2) << "one reload, into a new run";
    EXPECT_EQ(log.Count("Failed to load game"), 1u);
    EXPECT_EQ(log.Count("file (" + store.PathOf(GameMaster::kGameFile).string() + ") cannot be deleted"), 1u);
    // RunOptions is a service of the world and not part of the scene, so the flag outlasts the
    // reload and the rebuilt scene can start afresh.
    EXPECT_TRUE(world.GetService<RunOptions>().m_NewRun);
}

TEST_F(RunScene, QuittingStoresOnlyThePlayTime) {
    StartNewRun();
    // Take also empties the list of recorded calls, so the later Take shows just what quitting set
    // off.
    doors.Take();
    player->m_CurrentHealthPoints = 1;
    // The health of 1 goes into the cache. If quitting wrote the cache to disk, the read below
    // would give 1 and not the 4 of the day's start.
    player->CacheState();
    world.SendApplicationQuit();
    EXPECT_EQ(doors.Take(), (std::vector<std::string>{"Stats.SavePlaytime"}));
    EXPECT_EQ(Store().Read<int>("Survivor_Health", "Player"), 4) << "the day's progress waits for the next save point";
}
