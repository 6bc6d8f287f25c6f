// The run controller's save points. Everything of a run accumulates in the save store's cached
// files while a day is played; a save point commits them, so the stored files always hold the
// run as it was at the last level start (or at the first death, or before the upgrade menu).
//
// The stored set a save leaves behind is: every cached file committed, and every run file that
// nothing cached absent. A save point is all-or-nothing: the store replaces the whole set in one
// step (SaveStore::CommitTogether), so a crash, a kill, a full disk or a refused write at any
// moment leaves either the whole previous save point or the whole new one, never a new Game file
// beside an older Maze. Every file of the set is marked with the version of its contents and the
// save point's number, which the resume checks (RunSaveUpgrade): files of two save points side by
// side are a broken save, whatever brought them together. The profile (the Save file) is no run
// file and no save point touches it.

#include <algorithm>

#include "characters/Character.hpp"
#include "core/SaveVersions.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"
#include "run/RunOptions.hpp"
#include "run/RunRecordingLink.hpp"
#include "run/RunSaveUpgrade.hpp"

namespace qm {

namespace {

// The run files, without the upgrades (which the upgrade menu keeps by itself).
const std::vector<std::string> kStateFiles{GameMaster::kGameFile,   GameMaster::kMazeFile,   GameMaster::kItemsFile,
                                           GameMaster::kActorsFile, GameMaster::kPlayerFile, GameMaster::kRunFile};
// The files of the level's dynamic state.
const std::vector<std::string> kDynamicFiles{GameMaster::kMazeFile, GameMaster::kItemsFile, GameMaster::kActorsFile,
                                             GameMaster::kPlayerFile, GameMaster::kRunFile};

}  // namespace

void GameMaster::CacheState() {
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    constexpr eng::Location cache = eng::Location::Cache;
    store.Write(kGameOverKey, m_GameOver, kGameFile, cache);
    store.Write(kDayKey, m_Calendar.m_Day, kGameFile, cache);
    store.Write(kWeekKey, m_Calendar.m_Week, kGameFile, cache);
    store.Write(kEnemyCountKey, m_Calendar.m_EnemyCount, kGameFile, cache);
    store.Write(kDaysPerAddEnemyKey, m_Calendar.m_DaysPerAddEnemy, kGameFile, cache);
    store.Write(kShownContinueKey, m_ShownContinue, kGameFile, cache);
    store.Write(kAcceptedContinueKey, m_AcceptedContinue, kGameFile, cache);
    const std::array<int, kLevelOrderLength> order = LevelOrderToIntArray();
    store.Write(kLevelOrderKey, std::vector<int>(order.begin(), order.end()), kGameFile, cache);
    store.Write(SaveKeys::Game::kResumes, m_Resumes, kGameFile, cache);
    store.Write(SaveKeys::Game::kUpgradeMenuClosed, m_UpgradeMenuClosed, kGameFile, cache);
    CacheRandom();
}

void GameMaster::CacheMazeSize() {
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    store.Write(kLevelRowsKey, m_Calendar.m_LevelRows, kMazeFile, eng::Location::Cache);
    store.Write(kLevelColumnsKey, m_Calendar.m_LevelColumns, kMazeFile, eng::Location::Cache);
}

void GameMaster::CacheRandom() {
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    const std::array<std::uint32_t, 4> rules = eng::Random::Rules().State();
    std::vector<int> words;
    for (const std::uint32_t word : rules) words.push_back(static_cast<int>(word));
    store.Write(SaveKeys::Game::kSeed, std::to_string(eng::Random::CurrentSeed()), kGameFile, eng::Location::Cache);
    store.Write(SaveKeys::Game::kRulesRandom, words, kGameFile, eng::Location::Cache);
}

void GameMaster::CacheDynamicState() {
    // The player caches its data and, for the ranged player, its weapon with it.
    if (m_Player) m_Player->CacheState();
    m_Doors.m_ItemMaster->CacheState();
    m_Doors.m_EnemyMaster->CacheState();
    m_Doors.m_StatTracker->CacheState();
    if (MazeGenerator* maze = MazeGenerator::m_Instance) maze->CacheState();
    // The resume reads the size with the maze; every save point that writes the Maze file holds
    // it, also one made by a resumed process that has cached nothing else yet.
    CacheMazeSize();
}

bool GameMaster::CommitSavePoint(const std::vector<std::string>& t_Stale) {
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    // Every save point names the run's recording, and the recording is flushed up to it first.
    RunRecordingLink& link = GetWorld().GetService<RunRecordingLink>();
    store.Write(SaveKeys::Run::kRecording, link.m_Recording, kRunFile, eng::Location::Cache);
    if (link.m_SavePoint) link.m_SavePoint();
    // A number no earlier save point of the stored run used.
    int stored = 0;
    try {
        stored = store.Read<int>(SaveKeys::kSavePoint, 0, kGameFile);
    } catch (const eng::SaveError&) {
        stored = 0;  // a damaged Game file is replaced now
    }
    const int savePoint = std::max(m_SavePoint, stored) + 1;
    // The files the set will hold: those cached, and those stored that are not to go.
    std::string written;
    for (const std::string& file : RunSaveUpgrade::RunFiles()) {
        const bool cached = store.FileExists(file, eng::Location::Cache);
        const bool goes = std::find(t_Stale.begin(), t_Stale.end(), file) != t_Stale.end();
        if (cached || (!goes && store.FileExists(file, eng::Location::File))) written += file + '\n';
    }
    const eng::SaveValues stamp{{SaveKeys::kSaveVersion, eng::SaveValue(static_cast<int>(kCurrentRunSave))},
                                {SaveKeys::kSavePoint, eng::SaveValue(savePoint)},
                                {SaveKeys::kSaveFiles, eng::SaveValue(written)}};
    if (!store.CommitTogether(RunSaveUpgrade::RunFiles(), t_Stale, stamp)) {
        eng::Log::Error("[GameMaster:SaveState()] The run could not be saved; the last save point is kept.");
        return false;
    }
    m_SavePoint = savePoint;
    return true;
}

void GameMaster::SaveState() {
    m_Doors.m_UIMaster->SetSavingIcon(true);
    eng::Log::Info("[GameMaster:SaveState()] (Day " + std::to_string(m_Calendar.m_Day) +
                   ") Saving Game State Cache to Local Storage.");
    // A level start (or a death in a level) is past every menu.
    m_UpgradeMenuClosed = false;
    CacheState();
    CacheDynamicState();
    // The stored run files without a cached copy go; the upgrades are not one of them.
    CommitSavePoint(kStateFiles);
    m_Doors.m_UIMaster->SetSavingIcon(false);
}

void GameMaster::SaveDynamic() {
    m_Doors.m_UIMaster->SetSavingIcon(true);
    eng::Log::Info("[GameMaster:SaveState()] (Day " + std::to_string(m_Calendar.m_Day) +
                   ") Saving Dynamic Game State Cache to Local Storage.");
    // Cached while the stored Player file still exists: the weapon caches its current
    // ammunition only then, and the menu between weeks must keep today's count, not the count of
    // the morning. The Game file keeps the morning's calendar but takes the random stream of this
    // moment, so a resume draws on from here, not from the morning again; the Upgrades file
    // keeps its contents.
    CacheDynamicState();
    CacheRandom();
    CommitSavePoint(kDynamicFiles);
    m_Doors.m_UIMaster->SetSavingIcon(false);
}

void GameMaster::DeleteState() {
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    for (const std::string& file : kStateFiles) store.DeleteFile(file, eng::Location::File);
}

void GameMaster::DeleteCache() {
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    for (const std::string& file : kStateFiles) store.DeleteFile(file, eng::Location::Cache);
}

void GameMaster::DeleteDynamic() {
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    for (const std::string& file : kDynamicFiles) store.DeleteFile(file, eng::Location::File);
}

void GameMaster::DeleteAll() {
    DeleteState();
    DeleteCache();
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    store.DeleteFile(kUpgradesFile, eng::Location::File);
    store.DeleteFile(kUpgradesFile, eng::Location::Cache);
}

bool GameMaster::VerifySaveFile() const {
    const eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    try {
        if (!store.FileExists(kGameFile, eng::Location::File)) return false;
        return store.KeyExists(kDayKey, kGameFile);
    } catch (const eng::SaveError& error) {
        eng::Log::Error(error.what());
        return false;
    }
}

void GameMaster::SaveUpgradeChoice() {
    m_Doors.m_UIMaster->SetSavingIcon(true);
    eng::Log::Info("[GameMaster:SaveUpgradeChoice] (Day " + std::to_string(m_Calendar.m_Day) +
                   ") Saving the upgrades taken with the counters they changed.");
    // The upgrade's effect (player data, weapon), the spent upgrade (items), the count of
    // purchases (statistics) and the uses left (the menu's cached Upgrades file) in one save point,
    // with the random stream of this moment (the menu's draws are behind it).
    CacheDynamicState();
    CacheRandom();
    m_UpgradeMenuClosed = true;
    GetWorld().GetService<eng::Storage>().Save().Write(SaveKeys::Game::kUpgradeMenuClosed, true, kGameFile,
                                                       eng::Location::Cache);
    CommitSavePoint(kDynamicFiles);
    m_Doors.m_UIMaster->SetSavingIcon(false);
}

bool GameMaster::StoredGameDamaged() const {
    const eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    if (!store.FileExists(kGameFile, eng::Location::File)) return false;
    try {
        static_cast<void>(store.KeyExists(kDayKey, kGameFile));
        return false;
    } catch (const eng::SaveError&) {
        return true;
    }
}

void GameMaster::BrokenSaveReload() {
    eng::Log::Error("Failed to load game. Corrupted files. Reloading Game");
    m_BrokenSave = true;
    DeleteAll();
    // A file that cannot be deleted (a folder in its place, a read-only disk) would be found
    // broken again by the reloaded scene, for ever: it is reported once, and the reload opens a
    // new run without looking at the stored one.
    const eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    for (const std::string& file : RunSaveUpgrade::RunFiles()) {
        if (!store.FileExists(file, eng::Location::File)) continue;
        eng::Log::Error("[GameMaster:BrokenSaveReload] The stored run's " + file + " file (" +
                        store.PathOf(file).string() + ") cannot be deleted; a new run starts without the stored one.");
        GetWorld().GetService<RunOptions>().m_NewRun = true;
        break;
    }
    GetWorld().LoadScene(GetWorld().ActiveSceneName());
}

}  // namespace qm
