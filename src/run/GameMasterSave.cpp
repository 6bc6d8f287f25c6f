// The run controller's save points. Everything of a run accumulates in the save store's cached
// files while a day is played; a save point commits them, so the stored files always hold the
// run as it was at the last level start (or at the first death, or before the upgrade menu).
//
// The stored set a save leaves behind is: every cached file committed, and every run file that
// nothing cached absent. The order matters for a crash: each commit replaces its file atomically,
// so committing first and deleting the stale files last means that a crash, a full disk or a
// refused write half-way keeps the previous save point's copy of every file not yet replaced,
// and the run can still be resumed. Deleting first would leave no save at all in that window.

#include "characters/Character.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "core/SaveVersions.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"

namespace qm {

namespace {

// The run files, without the upgrades (which the upgrade menu keeps by itself).
const std::vector<std::string> kStateFiles{GameMaster::kGameFile,   GameMaster::kMazeFile,   GameMaster::kItemsFile,
                                           GameMaster::kActorsFile, GameMaster::kPlayerFile, GameMaster::kRunFile};
// The files of the level's dynamic state.
const std::vector<std::string> kDynamicFiles{GameMaster::kMazeFile, GameMaster::kItemsFile, GameMaster::kActorsFile,
                                             GameMaster::kPlayerFile, GameMaster::kRunFile};
// Commit orders.
const std::vector<std::string> kSaveStateCommits{GameMaster::kItemsFile,  GameMaster::kGameFile,
                                                 GameMaster::kMazeFile,   GameMaster::kActorsFile,
                                                 GameMaster::kPlayerFile, GameMaster::kRunFile,
                                                 GameMaster::kUpgradesFile};
const std::vector<std::string> kSaveDynamicCommits{GameMaster::kItemsFile, GameMaster::kMazeFile,
                                                   GameMaster::kActorsFile, GameMaster::kPlayerFile,
                                                   GameMaster::kRunFile};

}  // namespace

void GameMaster::CacheState() {
    eng::SaveStore& store = world().service<eng::Storage>().save();
    constexpr eng::Location cache = eng::Location::Cache;
    store.Write(kSaveVersionKey, static_cast<int>(kCurrentRunSave), kGameFile, cache);
    store.Write(kGameOverKey, m_GameOver, kGameFile, cache);
    store.Write(kDayKey, m_Calendar.m_Day, kGameFile, cache);
    store.Write(kWeekKey, m_Calendar.m_Week, kGameFile, cache);
    store.Write(kEnemyCountKey, m_Calendar.m_EnemyCount, kGameFile, cache);
    store.Write(kDaysPerAddEnemyKey, m_Calendar.m_DaysPerAddEnemy, kGameFile, cache);
    store.Write(kShownContinueKey, m_ShownContinue, kGameFile, cache);
    store.Write(kAcceptedContinueKey, m_AcceptedContinue, kGameFile, cache);
    const std::array<int, kLevelOrderLength> order = LevelOrderToIntArray();
    store.Write(kLevelOrderKey, std::vector<int>(order.begin(), order.end()), kGameFile, cache);
    store.Write(kLevelRowsKey, m_Calendar.m_LevelRows, kMazeFile, cache);
    store.Write(kLevelColumnsKey, m_Calendar.m_LevelColumns, kMazeFile, cache);
}

void GameMaster::CacheDynamicState() {
    // The player caches its data and, for the ranged player, its weapon with it.
    if (m_Player) m_Player->CacheState();
    m_Doors.m_ItemMaster->CacheState();
    m_Doors.m_EnemyMaster->CacheState();
    m_Doors.m_StatTracker->CacheState();
    if (MazeGenerator* maze = MazeGenerator::m_Instance) maze->CacheState();
}

void GameMaster::CommitCachedFiles(const std::vector<std::string>& t_Files, const std::vector<std::string>& t_Stale) {
    eng::SaveStore& store = world().service<eng::Storage>().save();
    for (const std::string& file : t_Files) {
        if (!store.FileExists(file, eng::Location::Cache)) continue;
        if (!store.Commit(file))
            eng::Log::Error("[GameMaster:SaveState()] The " + file +
                            " file could not be saved; the copy of the last save point is kept.");
    }
    for (const std::string& file : t_Stale)
        if (!store.FileExists(file, eng::Location::Cache)) store.DeleteFile(file, eng::Location::File);
}

void GameMaster::SaveState() {
    m_Doors.m_UIMaster->SetSavingIcon(true);
    eng::Log::Info("[GameMaster:SaveState()] (Day " + std::to_string(m_Calendar.m_Day) +
                   ") Saving Game State Cache to Local Storage.");
    CacheState();
    CacheDynamicState();
    // The stored run files without a cached copy go last (see the top of this file); the
    // upgrades are not one of them.
    CommitCachedFiles(kSaveStateCommits, kStateFiles);
    m_Doors.m_UIMaster->SetSavingIcon(false);
}

void GameMaster::SaveDynamic() {
    m_Doors.m_UIMaster->SetSavingIcon(true);
    eng::Log::Info("[GameMaster:SaveState()] (Day " + std::to_string(m_Calendar.m_Day) +
                   ") Saving Dynamic Game State Cache to Local Storage.");
    // Cached while the stored Player file still exists: the weapon caches its current
    // ammunition only then, and the menu between weeks must keep today's count, not the count of
    // the morning. The Game and Upgrades files stay as they are.
    CacheDynamicState();
    CommitCachedFiles(kSaveDynamicCommits, kDynamicFiles);
    m_Doors.m_UIMaster->SetSavingIcon(false);
}

void GameMaster::DeleteState() {
    eng::SaveStore& store = world().service<eng::Storage>().save();
    for (const std::string& file : kStateFiles) store.DeleteFile(file, eng::Location::File);
}

void GameMaster::DeleteCache() {
    eng::SaveStore& store = world().service<eng::Storage>().save();
    for (const std::string& file : kStateFiles) store.DeleteFile(file, eng::Location::Cache);
}

void GameMaster::DeleteDynamic() {
    eng::SaveStore& store = world().service<eng::Storage>().save();
    for (const std::string& file : kDynamicFiles) store.DeleteFile(file, eng::Location::File);
}

void GameMaster::DeleteAll() {
    DeleteState();
    DeleteCache();
    eng::SaveStore& store = world().service<eng::Storage>().save();
    store.DeleteFile(kUpgradesFile, eng::Location::File);
    store.DeleteFile(kUpgradesFile, eng::Location::Cache);
}

bool GameMaster::VerifySaveFile() const {
    const eng::SaveStore& store = world().service<eng::Storage>().save();
    try {
        if (!store.FileExists(kGameFile, eng::Location::File)) return false;
        return store.KeyExists(kDayKey, kGameFile);
    } catch (const eng::SaveError& error) {
        eng::Log::Error(error.what());
        return false;
    }
}

void GameMaster::BrokenSaveReload() {
    eng::Log::Error("Failed to load game. Corrupted files. Reloading Game");
    DeleteAll();
    world().LoadScene(world().activeSceneName());
}

}  // namespace qm
