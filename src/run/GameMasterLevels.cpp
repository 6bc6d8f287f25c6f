// The run controller's calendar and level flow: a new run, the day and the week, the size of each
// day's level, the level order, the player's creation, and the timed sequences between levels.
// Every step runs in the order the level flow needs it; the waits are the shared scaled-time
// waits, so slow motion stretches them.

#include <algorithm>
#include <utility>

#include "characters/PlayerCharacter.hpp"
#include "characters/PlayerData.hpp"
#include "core/LevelData.hpp"
#include "core/SaveKeys.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/PaletteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "fx/PaletteSwapper.hpp"
#include "input/CharacterController2D.hpp"
#include "input/HardwareInputHandler.hpp"
#include "input/InputMode.hpp"
#include "input/TouchInputHandler.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"
#include "run/LevelAttributes.hpp"
#include "run/LevelLibrary.hpp"
#include "run/RunOptions.hpp"
#include "run/RunRecordingLink.hpp"
#include "run/RunStreams.hpp"
#include "services/DailyRun.hpp"

namespace qm {

namespace {

// A later run of one sitting draws its seed from the one before: the number names that part.
constexpr std::uint64_t kNextRunPart = 0x4E5854;

const std::string& LevelName(const LevelData* t_Level) {
    static const std::string kNone;
    return t_Level ? t_Level->m_LevelName : kNone;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A new run

eng::Routine GameMaster::StartFirstLevel() {
    // A run is opened by the controller that holds the slot; a second one in the scene is gone.
    if (!eng::ClaimInstance(m_Instance, *this)) co_return;
    m_ShownContinue = false;
    m_AcceptedContinue = false;
    m_Resumes = 0;
    m_Calendar.m_Day = 0;
    m_LoadInProgress = true;
    m_Doors.m_UIMaster->SetLoadingIcon(true);

    // The statistics keep the class of the run for the results and the class records.
    const PlayerClass playerClass = ChosenPlayerClass();
    m_Doors.m_StatTracker->SetPlayerClass(playerClass);
    StartDailyRun(SeedNewRun());
    TellRunStarted(playerClass);
    InitializePlayer(playerClass, false);
    if (m_Player) m_Player->Hide();
    SortLevelOrderRandom();

    co_await m_WaitOneSeconds;

    m_Doors.m_UIMaster->SetUserInterfaceGUI(false);
    CalculateDay();
    SetLevelAttributes();
    // A later start day lives through the days before it as the calendar would: each of them
    // counted and sized, the last one counted only (its level start sizes it). The days are
    // skipped, not survived: neither the statistics nor the achievements hear of them.
    for (const int startDay = GetWorld().GetService<RunOptions>().m_StartDay; m_Calendar.m_Day < startDay;) {
        if (m_Calendar.m_Day > 1) SetLevelAttributes();
        m_Calendar.CalculateDay();
    }
    // The run's first start wears its week's colours from here on, as every later start does.
    if (m_CurrentLevelData) ApplyPalette(m_CurrentLevelData->m_LevelPalette);
    // A run begun on a later day of a week never passes that week's start, where the week's
    // songs are chosen: choose them here, or its days would be silent.
    if (!m_Calendar.m_NewWeek) m_Doors.m_SoundMaster->SetMusicTracks(m_Calendar.m_Week);
    m_Doors.m_ItemMaster->ResetItems();
    m_Doors.m_EnemyMaster->ResetEnemyPools();
    // Camera and interface lay out again for the screen the run starts on.
    m_Doors.m_AspectRatioWatcher->RaiseOrientationChangeEvent();
    m_Doors.m_UpgradeMenu->ResetUpgradesDefault();
    m_LevelStartRoutine = StartRoutine(StartLevelWithDelay());
}

std::string GameMaster::DailyDateAskedFor() {
    RunOptions& options = GetWorld().GetService<RunOptions>();
    if (!options.m_DailyDate.empty()) return std::exchange(options.m_DailyDate, std::string());
    // The title's "Daily run" leaves the date beside the chosen class; it is taken once, so that
    // a run the title did not start never finds it.
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    try {
        const std::string date = store.Read<std::string>(SaveKeys::Player::kNextRunDaily, std::string(), kPlayerFile);
        if (!date.empty()) store.DeleteKey(SaveKeys::Player::kNextRunDaily, kPlayerFile);
        return date;
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[GameMaster:StartFirstLevel] The choice of a daily run cannot be read (") +
                          error.what() + "); the run is no daily run.");
        return {};
    }
}

std::string GameMaster::SeedNewRun() {
    RunOptions& options = GetWorld().GetService<RunOptions>();
    const bool later = options.m_RunsStarted++ > 0;
    std::string daily = DailyDateAskedFor();
    const std::optional<LocalDate> date = daily.empty() ? std::nullopt : LocalDate::Parse(daily);
    if (!daily.empty() && !date) {
        eng::Log::Error("[GameMaster:StartFirstLevel] \"" + daily + "\" is no date; the run is no daily run.");
        daily.clear();
    }
    // Seeded anew even for the first run of a sitting: whatever the title drew before does not
    // reach the run, so the run plays as its recording (which opens it straight away) replays it.
    const std::uint64_t seed = date    ? DailySeed(*date)
                               : later ? eng::Random::DeriveSeed(eng::Random::CurrentSeed(), kNextRunPart)
                                       : eng::Random::CurrentSeed();
    eng::Random::Seed(seed);
    if (date || later) eng::Log::Info("Seed: " + std::to_string(seed) + " (a new run)");
    return daily;
}

RunStartFacts GameMaster::StartFacts(PlayerClass t_Class) const {
    const RunStatistics stats = m_Doors.m_StatTracker->GetStatistics();
    RunStartFacts facts;
    facts.scene = GetWorld().ActiveSceneName();
    facts.playerClass = std::string(ToString(t_Class));
    facts.seed = RunSeed();
    facts.startDay = GetWorld().GetService<RunOptions>().m_StartDay;
    facts.dailyDate = stats.m_DailyDate;
    facts.dailyPractice = stats.m_DailyPractice;
    return facts;
}

void GameMaster::TellRunStarted(PlayerClass t_Class) {
    RunRecordingLink& link = GetWorld().GetService<RunRecordingLink>();
    link.m_Recording = link.m_RunStarted ? link.m_RunStarted(StartFacts(t_Class)) : std::string();
}

void GameMaster::StartDailyRun(const std::string& t_Date) {
    if (t_Date.empty()) return;
    RunOptions& options = GetWorld().GetService<RunOptions>();
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    const bool practice = options.m_DailyPractice.value_or(WasDailyAttempted(store, t_Date));
    options.m_DailyPractice.reset();
    MarkDailyAttempted(store, t_Date);
    m_Doors.m_StatTracker->SetDailyRun(t_Date, practice);
    eng::Log::Info("[GameMaster:StartFirstLevel] " + DailyLabel(t_Date, practice) + ": seed " +
                   std::to_string(RunSeed()) +
                   (practice ? "; the first attempt of the day counted." : "; this attempt counts."));
}

PlayerClass GameMaster::ChosenPlayerClass() const {
    if (const PlayerClass asked = GetWorld().GetService<RunOptions>().m_PlayerClass; asked != PlayerClass::NONE)
        return asked;
    // The character select's choice is read where it stored it. A fresh statistics tracker
    // always names the first class, so it only speaks when nothing was chosen.
    try {
        const eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
        if (!store.KeyExists(kPlayerClassKey, kPlayerFile)) {
            const PlayerClass tracked = m_Doors.m_StatTracker->GetPlayerClass();
            return IsPlayableClass(tracked) ? tracked : m_DefaultClass;
        }
        const PlayerClass stored = store.ReadEnum<PlayerClass>(kPlayerClassKey, kPlayerFile);
        if (IsPlayableClass(stored)) return stored;
        // A day without a player cannot be played: the default class stands in.
        eng::Log::Error("[GameMaster:StartFirstLevel] The stored \"" + std::string(kPlayerClassKey) + "\" value " +
                        std::to_string(static_cast<int>(stored)) + " names no player class; the default class " +
                        std::string(ToString(m_DefaultClass)) + " plays.");
        return m_DefaultClass;
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[GameMaster:StartFirstLevel] The chosen class cannot be read (") + error.what() +
                          "); the default class plays.");
        return m_DefaultClass;
    }
}

// ---------------------------------------------------------------------------------------------
// The player

void GameMaster::InitializePlayer(PlayerClass t_PlayerClass, bool t_LoadedPlayer) {
    const std::string* name = nullptr;
    switch (t_PlayerClass) {
        case PlayerClass::SURVIVOR: name = &m_SurvivorPrefab; break;
        case PlayerClass::ASSAULT: name = &m_AssaultPrefab; break;
        case PlayerClass::HUNTER: name = &m_HunterPrefab; break;
        default: break;
    }
    if (name == nullptr) {
        eng::Log::Error("[GameMaster:InitializePlayer] No player class " +
                        std::to_string(static_cast<int>(t_PlayerClass)) + "; no player is created.");
        return;
    }
    const eng::Template* prefab = GetWorld().FindTemplate(*name);
    if (prefab == nullptr) {
        eng::Log::Error("[GameMaster:InitializePlayer] No player template named \"" + *name + "\" for the class " +
                        std::string(ToString(t_PlayerClass)) + "; no player is created.");
        return;
    }
    SpawnPlayer(prefab, t_LoadedPlayer);
}

void GameMaster::SpawnPlayer(const eng::Template* t_PlayerPrefab, bool t_LoadedPlayer) {
    // Whether the player comes from a save changes nothing here: the resume restores it later.
    static_cast<void>(t_LoadedPlayer);
    if (t_PlayerPrefab == nullptr) return;

    eng::GameObject& copy = GetWorld().Instantiate(*t_PlayerPrefab);
    PlayerCharacter* player = copy.GetComponentInChildren<PlayerCharacter>(true);
    if (player == nullptr) {
        eng::Log::Error("[GameMaster:SpawnPlayer] The template \"" + t_PlayerPrefab->name +
                        "\" has no player character; no player is created.");
        GetWorld().Destroy(copy);
        return;
    }

    // A run has one player; one made earlier in this scene goes.
    if (m_Player != nullptr) {
        Character* previous = m_Player;
        ForgetCharacter(previous);
        GetWorld().Destroy(previous->GetGameObject());
    }
    m_Player = player;
    // The player reaches the run (its turns, its death) and every other subsystem through these.
    player->SetDoors(DoorsForActors());
    player->SetDefaults();
    player->Hide();

    CharacterController2D* controller = player->m_CharacterController2D;
    // The on-screen controls steer on a touch device, or wherever they were asked for.
    const bool touch = GetWorld().GetService<InputMode>().TouchActive(GetWorld().GetService<eng::Device>());
    if (m_TouchControls && touch) {
        m_TouchControls->SetCharacterController(controller);
        m_TouchControls->SetSkipTurnController(controller ? controller->GetSkipTurnController() : nullptr);
    }
    if (m_HardwareControls) m_HardwareControls->SetCharacterController(controller);
    m_Doors.m_CameraEffects->SetPlayerTransform(&player->GetTransform());
    if (const PlayerData* data = player->GetPlayerData())
        m_Doors.m_UIMaster->SetCharacterPortrait(data->GetPortraitAnimations());
}

// ---------------------------------------------------------------------------------------------
// The level order

void GameMaster::SortLevelOrderRandom() {
    m_LevelOrder.clear();
    if (LevelLibrary* library = LevelLibrary::m_Instance) {
        const eng::ScopedRulesStream levelOrderStream(LevelOrderSeed(RunSeed()));
        m_LevelOrder = library->DrawLevelOrder();
    } else {
        eng::Log::Error("[GameMaster:SortLevelOrderRandom] No level library in the scene; the run has no levels.");
    }
    const std::array<int, kLevelOrderLength> order = LevelOrderToIntArray();
    GetWorld().GetService<eng::Storage>().Save().Write(kLevelOrderKey, std::vector<int>(order.begin(), order.end()),
                                                       kGameFile, eng::Location::Cache);
}

std::array<int, GameMaster::kLevelOrderLength> GameMaster::LevelOrderToIntArray() const {
    std::array<int, kLevelOrderLength> order{};
    if (m_LevelOrder.size() < kLevelOrderLength)
        eng::Log::Error("[GameMaster:LevelOrderToIntArray] The level order holds " +
                        std::to_string(m_LevelOrder.size()) + " levels instead of 4; the missing weeks are UNKNOWN.");
    for (std::size_t i = 0; i < order.size() && i < m_LevelOrder.size(); ++i)
        if (m_LevelOrder[i] != nullptr) order[i] = static_cast<int>(m_LevelOrder[i]->m_EnvironmentType);
    return order;
}

std::uint64_t GameMaster::RunSeed() const { return m_StoredRandom ? m_StoredRandom->seed : eng::Random::CurrentSeed(); }

void GameMaster::GenerateDayMaze(MazeGenerator& t_Maze, bool t_Restart) {
    const std::uint64_t seed =
        t_Restart ? RestartMazeSeed(RunSeed(), m_Calendar.m_Day) : DayMazeSeed(RunSeed(), m_Calendar.m_Day);
    const eng::ScopedRulesStream dayStream(seed);
    t_Maze.RequestGenerateMaze(m_Calendar.m_LevelColumns, m_Calendar.m_LevelRows, m_CurrentLevelData);
}

// ---------------------------------------------------------------------------------------------
// The calendar

void GameMaster::CalculateDay() {
    // The numbers are the calendar's (LevelAttributes); the run controller adds the calls into
    // the statistics and the achievements.
    const int weeksSurvived = m_Calendar.CalculateDay();
    m_Doors.m_StatTracker->SetDaysSurvived(m_Calendar.m_Day);
    // The first day of a week rewards surviving the week before.
    if (m_Calendar.m_NewWeek && weeksSurvived >= 1) UnlockSurvivalistAchievment(weeksSurvived);
}

void GameMaster::UnlockSurvivalistAchievment(int t_WeekNumber) {
    AchievmentType achievement{};
    switch (t_WeekNumber) {
        case 1: achievement = AchievmentType::SURVIVALIST_I; break;
        case 2: achievement = AchievmentType::SURVIVALIST_II; break;
        case 3: achievement = AchievmentType::SURVIVALIST_III; break;
        case 4: achievement = AchievmentType::SURVIVALIST_IV; break;
        default: return;
    }
    m_Doors.m_AchievementMaster->UnlockAchievment(achievement);
}

void GameMaster::SetLevelAttributes() {
    // Maze size, enemy count and pace come from the calendar; none of the calls below reads them
    // before the effect is sized, so the order of the steps is kept.
    m_Calendar.SetLevelAttributes();

    m_Doors.m_ItemMaster->SetItemBoxesPerWeek(m_Calendar.m_ItemBoxesPerWeek);

    if (m_Calendar.m_NewWeek) {
        const int index = m_Calendar.m_Week - 1;
        if (index >= 0 && index < static_cast<int>(m_LevelOrder.size()))
            m_CurrentLevelData = m_LevelOrder[static_cast<std::size_t>(index)];
        else
            eng::Log::Error("[GameMaster:SetLevelAttributes] The level order has no level for week " +
                            std::to_string(m_Calendar.m_Week) + "; the week keeps the level it has.");

        if (m_CurrentLevelData) m_Doors.m_SoundMaster->SetAmbientTrack(m_CurrentLevelData->m_LevelAmbience);
        if (m_CurrentLevelData) m_CurrentLevelData->SetEnemyTicketDistrobution(m_Calendar.m_Week);
        // Rebuilt even when the new week uses the same templates.
        m_Doors.m_EnemyMaster->ClearEnemyPools();
        m_Doors.m_EnemyMaster->SetEnemies(m_CurrentLevelData);
        m_Doors.m_EnvironmentMaster->RequestEnvironmentEffects(
            m_CurrentLevelData ? m_CurrentLevelData->m_EnvironmentType : EnvironmentType::UNKNOWN);
        if (m_Calendar.m_Week <= 3) {
            m_Doors.m_ItemMaster->ResetWeeklyItemBoxChance();
            m_Doors.m_ItemMaster->SetUpgradesToSpawn(1);
        }
    }

    m_Doors.m_EnvironmentMaster->ResizeEffects(m_Calendar.m_LevelColumns, m_Calendar.m_LevelRows);
}

// ---------------------------------------------------------------------------------------------
// Between levels

void GameMaster::RequestNextLevel() {
    // A resume whose restored player stood on the car: the car takes it on before the restore
    // has ended, and the run draws from its save point from here.
    const bool restoring = m_RestorePending;
    FinishRestore();
    m_LoadInProgress = true;
    m_Doors.m_UIMaster->SetLoadingIcon(true);
    m_RoundInProgress = false;

    m_Doors.m_CameraEffects->RequestFollowCar();
    m_Doors.m_StatTracker->StopClock();
    if (m_Player) m_Player->Hide();
    m_Doors.m_UIMaster->SetUserInterfaceGUI(false);

    CalculateDay();
    if (m_Calendar.m_Day > kLastDay) {
        // With a living player this is the win.
        RequestGameOver();
        return;
    }
    // The restore loaded the upgrades of the day it restored; the new week's are the stored ones.
    if (restoring) m_Doors.m_UpgradeMenu->LoadState();
    const bool holdsUpgrade = m_Doors.m_ItemMaster->GetAvailableUpgrades() > 0;
    if (m_Calendar.m_Day > 1 && m_Calendar.m_NewWeek && holdsUpgrade && !m_UpgradeMenuClosed)
        StartRoutine(ShowUpgradeMenu());
    else
        m_LevelStartRoutine = StartRoutine(StartLevelWithDelay());
}

eng::Routine GameMaster::ShowUpgradeMenu() {
    m_Doors.m_StatTracker->StopClock();
    // A level resumed from a save has nothing new to keep: its save point is the stored one.
    if (!m_LoadedLevel) SaveDynamic();
    co_await m_WaitOneSeconds;

    m_Doors.m_CameraEffects->RequestScreenWipeRight(ICameraEffects::kScreenWipeTime);
    m_Doors.m_EnvironmentMaster->StopEffects();
    m_Doors.m_SoundMaster->RequestSaveTheme();
    m_Doors.m_SoundMaster->ResetAmbience();
    co_await m_WaitOneSeconds;

    m_Doors.m_UIMaster->SetLoadingIcon(false);
    ApplyPalette(DefaultPalette());
    // The menu's close calls RequestStartLevel.
    m_Doors.m_UIMaster->ShowUpgradeMenu();
}

void GameMaster::RequestStartLevel() {
    if (!m_LoadInProgress) return;
    if (m_LevelStartRoutine && GetWorld().GetScheduler().IsRunning(m_LevelStartRoutine)) return;
    // The menu has just closed: what was taken reaches storage with the counters it changed.
    SaveUpgradeChoice();
    m_LevelStartRoutine = StartRoutine(StartLevelWithDelay());
}

eng::Routine GameMaster::StartLevelWithDelay() {
    co_await m_WaitOneSeconds;

    m_Doors.m_CameraEffects->RequestScreenWipeRight(ICameraEffects::kScreenWipeTime);
    SetLevelAttributes();
    // The day's card already wears its week's colours, rather than the grey of the upgrade menu
    // (or the renderer's plain black, white and grey on a run's first start) until the maze
    // appears.
    if (m_CurrentLevelData) ApplyPalette(m_CurrentLevelData->m_LevelPalette);
    m_Doors.m_EnvironmentMaster->StopEffects();

    m_Doors.m_UIMaster->RequestLevelStartEffects(
        m_Calendar.m_Day, LevelName(m_CurrentLevelData),
        m_CurrentLevelData ? m_CurrentLevelData->GetPrimaryColor() : eng::Color::Black());
    if (m_Calendar.m_NewWeek) {
        m_Doors.m_SoundMaster->SetMusicTracks(m_Calendar.m_Week);
        if (m_CurrentLevelData) m_Doors.m_SoundMaster->SetAmbientTrack(m_CurrentLevelData->m_LevelAmbience);
        m_Doors.m_SoundMaster->PlaySound(m_WeekStartClip, SoundPlay{.m_PitchShift = true});
    }
    co_await m_WaitTwoSeconds;

    m_LoadedLevel = false;
    StartLevel();
}

void GameMaster::ClearLevelCharacters() {
    m_LevelCharacters.clear();
    m_TurnOrder.clear();
}

void GameMaster::StartLevel() {
    m_Doors.m_ItemMaster->ResetItems();
    m_Doors.m_EnemyMaster->ResetEnemyPools();
    ClearLevelCharacters();
    m_Doors.m_SoundMaster->RequestMusic(m_Calendar.m_Day, m_Calendar.m_Week);

    if (MazeGenerator* maze = MazeGenerator::m_Instance) {
        // The maze asks this controller (its door, wired by the scene) for the day's counts and
        // to place the player.
        GenerateDayMaze(*maze);
    } else {
        eng::Log::Error("[GameMaster:StartLevel] No maze generator in the scene; the level has no maze.");
    }

    m_PlayerPosition = m_Player ? m_Player->GetTilePosition() : Vector2Int{0, 0};
    m_PlayerPreviousPosition = Vector2Int{0, 0};
    m_LoadInProgress = false;
    m_Doors.m_UIMaster->SetLoadingIcon(false);

    if (m_Player) m_Player->RefreshAnimation();
    m_Doors.m_EnvironmentMaster->PlayEffects();
    // Every day shows its week's colours: a week start after the grey upgrade screen, and also a
    // run begun on a later day (--start-day), whose week started in days it skipped.
    if (m_CurrentLevelData) ApplyPalette(m_CurrentLevelData->m_LevelPalette);

    m_Doors.m_CameraEffects->RequestScreenWipeLeft(ICameraEffects::kScreenWipeTime);
    m_Doors.m_UIMaster->SetUserInterfaceGUI(true);
    m_Doors.m_UIMaster->SetGameplayGUI(true);

    for (Character* character : m_LevelCharacters) character->RefreshAnimation();

    m_Doors.m_StatTracker->StartClock();
    m_Doors.m_CameraEffects->RequestSnapCamera();

    SaveState();
    StartRound();
}

// ---------------------------------------------------------------------------------------------
// Palette

const eng::Palette* GameMaster::DefaultPalette() const {
    if (m_DefaultPalette) return m_DefaultPalette;
    const eng::PaletteLibrary* palettes = GetWorld().FindService<eng::PaletteLibrary>();
    return palettes ? palettes->Get(eng::PaletteLibrary::kDefaultName) : nullptr;
}

void GameMaster::ApplyPalette(const eng::Palette* t_Palette) {
    if (m_PaletteSwapper == nullptr) m_PaletteSwapper = GetWorld().FindObjectOfType<PaletteSwapper>();
    if (m_PaletteSwapper) m_PaletteSwapper->SetPalette(t_Palette);
}

}  // namespace qm
