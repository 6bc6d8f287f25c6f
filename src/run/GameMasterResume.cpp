// Resuming a stored run: the start of the game scene finds a usable save, the run controller
// restores its own keys, the statistics and the level order, then a timed sequence restores the
// level (the maze, the items, the enemies, the player, the upgrades) behind a covered screen and
// lets play go on, or offers the continue again when the player was lying dead. Any failure,
// anywhere, is a broken save: logged, deleted, and the scene reloads into a new run.
//
// While the level is restored the loading flag is set: no input acts, no turn starts and the
// options cannot open until the last step hands the player its turn. The play-time clock runs
// again from that moment, so a resumed day is timed like any other.

#include <charconv>
#include "characters/PlayerCharacter.hpp"
#include "core/LevelData.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"
#include "run/LevelAttributes.hpp"
#include "run/LevelLibrary.hpp"
#include "run/RunRecordingLink.hpp"
#include "run/RunSaveUpgrade.hpp"

namespace qm {

namespace {

const std::string& LevelName(const LevelData* t_Level) {
    static const std::string kNone;
    return t_Level ? t_Level->m_LevelName : kNone;
}

// A stored value outside what a run can reach is damage, like a missing key.
void Require(bool t_Holds, const std::string& t_What) {
    if (!t_Holds) throw eng::SaveError("[GameMaster:LoadState] The stored run holds " + t_What + ".");
}

}  // namespace

void GameMaster::LoadState() {
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    std::string why;
    if (RunSaveUpgrade::Upgrade(store, why) == RunSaveUpgrade::Result::Broken) {
        eng::Log::Error("[GameMaster:LoadState] The stored run cannot be used: " + why + ".");
        BrokenSaveReload();
        return;
    }
    try {
        m_GameOver = store.Read<bool>(kGameOverKey, kGameFile);
        const int day = store.Read<int>(kDayKey, kGameFile);
        Require(day >= 1 && day <= kLastDay, "the day " + std::to_string(day));
        m_Calendar.m_Day = day;
        m_LoadedLevel = true;
        m_Calendar.m_DayOfTheWeek = day % LevelAttributes::kDaysPerWeek;
        if (m_Calendar.m_DayOfTheWeek == 0) m_Calendar.m_DayOfTheWeek = LevelAttributes::kDaysPerWeek;
        m_Calendar.m_NewWeek = m_Calendar.m_DayOfTheWeek == 1;
        m_Calendar.m_Week = store.Read<int>(kWeekKey, kGameFile);
        Require(m_Calendar.m_Week == (day - 1) / LevelAttributes::kDaysPerWeek + 1,
                "the week " + std::to_string(m_Calendar.m_Week) + " on day " + std::to_string(day));
        m_Calendar.m_EnemyCount = store.Read<int>(kEnemyCountKey, kGameFile);
        m_Calendar.m_DaysPerAddEnemy = store.Read<int>(kDaysPerAddEnemyKey, kGameFile);
        Require(m_Calendar.m_EnemyCount >= 0 && m_Calendar.m_DaysPerAddEnemy >= 1, "an enemy count or pace no day has");
        m_ShownContinue = store.Read<bool>(kShownContinueKey, kGameFile);
        m_AcceptedContinue = store.Read<bool>(kAcceptedContinueKey, kGameFile);
        m_Calendar.m_LevelRows = store.Read<int>(kLevelRowsKey, kMazeFile);
        m_Calendar.m_LevelColumns = store.Read<int>(kLevelColumnsKey, kMazeFile);
        const auto side = [](int t_Side) {
            return t_Side >= LevelAttributes::kMinimumMazeSide && t_Side <= LevelAttributes::kMaximumMazeSide;
        };
        Require(side(m_Calendar.m_LevelRows) && side(m_Calendar.m_LevelColumns), "a maze size no day has");
        m_Calendar.m_ItemBoxesPerWeek = day == 1 ? 0 : m_Calendar.m_Week;
        m_SavePoint = store.Read<int>(SaveKeys::kSavePoint, kGameFile);
        m_Resumes = store.Read<int>(SaveKeys::Game::kResumes, 0, kGameFile) + 1;
        Require(m_Resumes >= 1, "a count of resumes below 0");
        m_UpgradeMenuClosed = store.Read<bool>(SaveKeys::Game::kUpgradeMenuClosed, false, kGameFile);
        ReadStoredRandom();

        m_Doors.m_StatTracker->LoadState();

        // A run stored after it had ended is over: its results are what is left of it.
        if (m_GameOver) {
            eng::Log::Warning("[GameMaster:LoadState] The stored run had ended; it goes to its results.");
            DeleteAll();
            GetWorld().LoadScene(kGameOverScene);
            return;
        }
        // Offered but not answered when the run was saved: the offer is made again.
        if (m_ShownContinue && !m_AcceptedContinue) m_ShownContinue = false;

        Require(LoadLevelDataArray(store.Read<std::vector<int>>(kLevelOrderKey, kGameFile)),
                "a level order without its four levels");
        m_CurrentLevelData = m_LevelOrder[static_cast<std::size_t>(m_Calendar.LevelOrderIndex())];
        m_CurrentLevelData->SetEnemyTicketDistrobution(m_Calendar.m_Week);
        ApplyPalette(m_CurrentLevelData->m_LevelPalette);
        InitializePlayer(ChosenPlayerClass(), true);
        Require(m_Player != nullptr, "no player that can be created");
        TellRunResumed(store);
        eng::Log::Info("[GameMaster:LoadState] Resuming the stored run: day " + std::to_string(day) + ", week " +
                       std::to_string(m_Calendar.m_Week) + ", " + LevelName(m_CurrentLevelData) + ".");
    } catch (const eng::SaveError& error) {
        eng::Log::Error(error.what());
        m_LoadedLevel = false;
        BrokenSaveReload();
        return;
    }
    // Nothing acts until the level is whole again.
    m_LoadInProgress = true;
    m_RestorePending = true;
    if (m_Player) m_Player->Hide();
    StartRoutine(StartLoadedLevel());
}

void GameMaster::TellRunResumed(const eng::SaveStore& t_Store) {
    RunRecordingLink& link = GetWorld().GetService<RunRecordingLink>();
    if (!link.m_RunResumed) return;
    // A name that cannot be read is no name: the resume starts a recording of its own.
    std::string stored;
    try {
        stored = t_Store.Read<std::string>(SaveKeys::Run::kRecording, std::string(), kRunFile);
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[GameMaster:LoadState] The name of the run's recording cannot be read (") +
                          error.what() + "); its recording starts anew.");
    }
    link.m_Recording = link.m_RunResumed(StartFacts(ChosenPlayerClass()), stored);
}

void GameMaster::ReadStoredRandom() {
    m_StoredRandom.reset();
    const eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    if (!store.KeyExists(SaveKeys::Game::kRulesRandom, kGameFile)) {
        eng::Log::Info(
            "[GameMaster:LoadState] The stored run keeps no random stream; it draws on from this start's seed.");
        return;
    }
    const std::vector<int> words = store.Read<std::vector<int>>(SaveKeys::Game::kRulesRandom, kGameFile);
    const std::string seedText = store.Read<std::string>(SaveKeys::Game::kSeed, kGameFile);
    StoredRandom stored;
    const char* end = seedText.data() + seedText.size();
    const auto [at, error] = std::from_chars(seedText.data(), end, stored.seed);
    Require(words.size() == stored.rules.size() && error == std::errc() && at == end && !seedText.empty(),
            "a random stream that is not four words and a seed");
    for (std::size_t i = 0; i < stored.rules.size(); ++i) stored.rules[i] = static_cast<std::uint32_t>(words[i]);
    m_StoredRandom = stored;
}

void GameMaster::RestoreRandom() {
    if (!m_StoredRandom) return;
    if (eng::Random::Resume(m_StoredRandom->seed, m_StoredRandom->rules))
        eng::Log::Info("[GameMaster:StartLoadedLevel] The run's random stream goes on from its save point (seed " +
                       std::to_string(m_StoredRandom->seed) + ").");
    else
        eng::Log::Warning("[GameMaster:StartLoadedLevel] The stored random stream is empty; it is not used.");
    m_StoredRandom.reset();
}

bool GameMaster::LoadLevelDataArray(const std::vector<int>& t_SavedLevelOrder) {
    m_LevelOrder.clear();
    const LevelLibrary* library = LevelLibrary::m_Instance;
    if (library == nullptr || t_SavedLevelOrder.size() != static_cast<std::size_t>(kLevelOrderLength)) return false;
    for (const int type : t_SavedLevelOrder) {
        LevelData* level = library->GetLevelData(static_cast<EnvironmentType>(type));
        if (level == nullptr) return false;
        m_LevelOrder.push_back(level);
    }
    return true;
}

void GameMaster::FinishRestore() {
    if (!m_RestorePending) return;
    m_RestorePending = false;
    // From here on the run draws what the unbroken run drew after its save point.
    RestoreRandom();
    // The Game file's keys are cached as they were stored, so that a save point that keeps the
    // calendar (the upgrade menu's) has a whole Game file to take the random stream into.
    CacheState();
}

eng::Routine GameMaster::StartLoadedLevel() {
    const int restoredDay = m_Calendar.m_Day;
    co_await m_WaitOneSeconds;

    m_Doors.m_UIMaster->SetUserInterfaceGUI(false);
    m_Doors.m_EnemyMaster->SetEnemies(m_CurrentLevelData);
    m_Doors.m_CameraEffects->RequestScreenWipeRight(0.0f);
    m_Doors.m_AspectRatioWatcher->RaiseOrientationChangeEvent();
    co_await m_WaitOneSeconds;

    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    MazeGenerator* maze = MazeGenerator::m_Instance;
    try {
        if (maze != nullptr && store.KeyExists(MazeGenerator::kMazeKey, kMazeFile)) {
            // A maze that cannot be used reports to HandleBrokenSave itself.
            maze->LoadState();
            if (m_BrokenSave) co_return;
            m_Doors.m_ItemMaster->LoadState();
            m_Doors.m_EnemyMaster->LoadState();
        } else if (maze != nullptr) {
            GenerateDayMaze(*maze);
        } else {
            eng::Log::Error("[GameMaster:StartLoadedLevel] No maze generator in the scene; the level has no maze.");
        }
    } catch (const eng::SaveError& error) {
        eng::Log::Error(error.what());
        BrokenSaveReload();
        co_return;
    }
    if (m_BrokenSave) co_return;
    co_await m_WaitOneSeconds;

    m_Doors.m_EnvironmentMaster->RequestEnvironmentEffects(m_CurrentLevelData->m_EnvironmentType);
    m_Doors.m_EnvironmentMaster->ResizeEffects(m_Calendar.m_LevelColumns, m_Calendar.m_LevelRows);
    m_Doors.m_EnvironmentMaster->PlayEffects();
    m_Doors.m_SoundMaster->SetMusicTracks(m_Calendar.m_Week);
    for (Character* character : m_LevelCharacters) character->RefreshAnimation();

    try {
        // A player stored dead lies dead again without dying a second time (no sound, no
        // request to end the run): the continue is offered once, below.
        if (m_Player) m_Player->LoadState();
    } catch (const eng::SaveError& error) {
        eng::Log::Error(error.what());
        BrokenSaveReload();
        co_return;
    }
    m_PlayerPosition = m_Player ? m_Player->GetTilePosition() : Vector2Int{0, 0};
    m_PlayerPreviousPosition = Vector2Int{0, 0};
    const bool alive = m_Player != nullptr && !m_Player->m_Dead;

    if (alive) m_Doors.m_SoundMaster->RequestMusic(m_Calendar.m_Day, m_Calendar.m_Week);
    m_Doors.m_UIMaster->RequestLevelStartEffects(m_Calendar.m_Day, LevelName(m_CurrentLevelData),
                                                 m_CurrentLevelData->GetPrimaryColor());
    m_Doors.m_SoundMaster->PlaySound(m_WeekStartClip, SoundPlay{});
    m_Doors.m_SoundMaster->SetAmbientTrack(m_CurrentLevelData->m_LevelAmbience);
    m_Doors.m_CameraEffects->RequestSnapCamera();
    m_Doors.m_UpgradeMenu->LoadState();
    co_await m_WaitTwoSeconds;
    // Saved between two levels, the restored player stood on the car, which took it on to the
    // next day: the level flow has the run.
    if (m_Calendar.m_Day != restoredDay) co_return;

    m_Doors.m_UIMaster->SetUserInterfaceGUI(true);
    m_Doors.m_UIMaster->SetGameplayGUI(true);
    m_Doors.m_CameraEffects->RequestScreenWipeLeft(ICameraEffects::kScreenWipeTime);
    m_LoadInProgress = false;
    FinishRestore();
    if (!alive) {
        // The death the save recorded: the continue is offered (once, with one countdown).
        RequestGameOver();
        co_return;
    }
    m_Doors.m_StatTracker->StartClock();
    StartRound();
}

}  // namespace qm
