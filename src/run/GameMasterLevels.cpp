// The run controller's calendar and level flow: a new run, the day and the week, the size of each
// day's level, the level order, the player's creation, and the timed sequences between levels.
// Every step runs in the order the level flow needs it; the waits are the shared scaled-time
// waits, so slow motion stretches them.

#include <algorithm>

#include "characters/PlayerCharacter.hpp"
#include "characters/PlayerData.hpp"
#include "core/Utilities.hpp"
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
#include "input/TouchInputHandler.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"
#include "run/RunOptions.hpp"
#include "run/LevelAttributes.hpp"
#include "run/LevelData.hpp"
#include "run/LevelLibrary.hpp"

namespace qm {

namespace {

const std::string& LevelName(const LevelData* t_Level) {
    static const std::string kNone;
    return t_Level ? t_Level->m_LevelName : kNone;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A new run

eng::Routine GameMaster::StartFirstLevel() {
    m_Instance = this;
    m_ShownContinue = false;
    m_AcceptedContinue = false;
    m_Day = 0;
    m_LoadInProgress = true;
    if (m_Seams.m_UIMaster) m_Seams.m_UIMaster->SetLoadingIcon(true);

    InitializePlayer(ChosenPlayerClass(), false);
    if (m_Player) m_Player->Hide();
    SortLevelOrderRandom();

    co_await m_WaitOneSeconds;

    if (m_Seams.m_UIMaster) m_Seams.m_UIMaster->SetUserInterfaceGUI(false);
    CalculateDay();
    SetLevelAttributes();
    // A later start day lives through the days before it as the run would: each of them counted
    // and sized, the last one counted only (its level start sizes it).
    for (const int startDay = world().service<RunOptions>().m_StartDay; m_Day < startDay;) {
        if (m_Day > 1) SetLevelAttributes();
        CalculateDay();
    }
    if (m_Seams.m_ItemMaster) m_Seams.m_ItemMaster->ResetItems();
    if (m_Seams.m_EnemyMaster) m_Seams.m_EnemyMaster->ResetEnemyPools();
    // Camera and interface lay out again for the screen the run starts on.
    if (m_Seams.m_AspectRatioWatcher) m_Seams.m_AspectRatioWatcher->RaiseOrientationChangeEvent();
    if (m_Seams.m_UpgradeMenu) m_Seams.m_UpgradeMenu->ResetUpgradesDefault();
    m_LevelStartRoutine = StartRoutine(StartLevelWithDelay());
}

PlayerClass GameMaster::ChosenPlayerClass() const {
    if (const PlayerClass asked = world().service<RunOptions>().m_PlayerClass; asked != PlayerClass::NONE) return asked;
    if (m_Seams.m_StatTracker) return m_Seams.m_StatTracker->GetPlayerClass();
    // Without the statistics the character select's choice is read where it stored it.
    try {
        const PlayerClass stored = world().service<eng::Storage>().save().ReadEnum<PlayerClass>(
            kPlayerClassKey, m_DefaultClass, kPlayerFile);
        if (stored == PlayerClass::SURVIVOR || stored == PlayerClass::ASSAULT || stored == PlayerClass::HUNTER)
            return stored;
        // A damaged or hand-edited file must not start a day with no player at all.
        eng::Log::Error("[GameMaster:StartFirstLevel] The stored class " + std::to_string(static_cast<int>(stored)) +
                        " is not a player class; the default class plays.");
        return m_DefaultClass;
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[GameMaster:StartFirstLevel] The chosen class cannot be read (") +
                          error.what() + "); the default class plays.");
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
    const eng::Template* prefab = world().FindTemplate(*name);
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

    eng::GameObject& copy = world().Instantiate(*t_PlayerPrefab);
    PlayerCharacter* player = copy.GetComponentInChildren<PlayerCharacter>(true);
    if (player == nullptr) {
        eng::Log::Error("[GameMaster:SpawnPlayer] The template \"" + t_PlayerPrefab->name +
                        "\" has no player character; no player is created.");
        world().Destroy(copy);
        return;
    }

    // A run has one player; one made earlier in this scene goes.
    if (m_Player != nullptr) {
        Character* previous = m_Player;
        if (MazeGenerator* maze = MazeGenerator::m_Instance; maze && maze->m_Player == previous) maze->m_Player = nullptr;
        ForgetCharacter(previous);
        world().Destroy(previous->gameObject());
    }
    m_Player = player;
    // The player's death comes back here, unless the template wired it elsewhere.
    if (player->m_Seams.run == nullptr) {
        PlayerSeams seams = player->m_Seams;
        seams.run = this;
        player->SetSeams(seams);
    }
    player->SetDefaults();
    player->Hide();

    CharacterController2D* controller = player->m_CharacterController2D;
    // The on-screen controls steer on a touch device, or wherever they were asked for.
    const bool touch = world().service<eng::Device>().touchDevice() || CharacterController2D::m_PreferTouchInput;
    if (m_TouchControls && touch) {
        m_TouchControls->SetCharacterController(controller);
        m_TouchControls->SetSkipTurnController(controller ? controller->GetSkipTurnController() : nullptr);
    }
    if (m_HardwareControls) m_HardwareControls->SetCharacterController(controller);
    if (m_CameraFollower) m_CameraFollower->SetPlayerTransform(&player->transform());
    if (m_Seams.m_UIMaster && player->GetPlayerData())
        m_Seams.m_UIMaster->SetCharacterPortrait(player->GetPlayerData()->GetPortraitAnimations());
}

// ---------------------------------------------------------------------------------------------
// The level order

void GameMaster::SortLevelOrderRandom() {
    m_LevelOrder.clear();
    LevelLibrary* library = LevelLibrary::m_Instance;
    if (library == nullptr) {
        eng::Log::Error("[GameMaster:SortLevelOrderRandom] No level library in the scene; the run has no levels.");
    } else {
        m_LevelOrder.push_back(library->GetRandomLevel("Imp"));
        m_LevelOrder.push_back(library->GetRandomLevel("Bloater"));
        m_LevelOrder.push_back(library->GetRandomLevel("Skelly"));
        // Each shuffle is a cyclic permutation of the three, so weeks 1 to 3 always follow one of
        // the rotations of Imp, Bloater, Skelly. k from 2 to 5, the upper bound excluded.
        const int shuffles = eng::Random::Rules().Range(2, 5);
        for (int i = 0; i < shuffles; ++i) Utilities::Randomizer::SortRandomList(&m_LevelOrder);
        // The final week is always the city.
        m_LevelOrder.push_back(library->GetFinalLevel());
    }
    const std::array<int, kLevelOrderLength> order = LevelOrderToIntArray();
    world().service<eng::Storage>().save().Write(kLevelOrderKey, std::vector<int>(order.begin(), order.end()),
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

// ---------------------------------------------------------------------------------------------
// The calendar

LevelAttributes GameMaster::Calendar() const {
    LevelAttributes calendar;
    calendar.m_Day = m_Day;
    calendar.m_DayOfTheWeek = m_DayOfTheWeek;
    calendar.m_Week = m_Week;
    calendar.m_NewWeek = m_NewWeek;
    calendar.m_LevelRows = m_LevelRows;
    calendar.m_LevelColumns = m_LevelColumns;
    calendar.m_EnemyCount = m_EnemyCount;
    calendar.m_DaysPerAddEnemy = m_DaysPerAddEnemy;
    return calendar;
}

void GameMaster::SetCalendar(const LevelAttributes& t_Calendar) {
    m_Day = t_Calendar.m_Day;
    m_DayOfTheWeek = t_Calendar.m_DayOfTheWeek;
    m_Week = t_Calendar.m_Week;
    m_NewWeek = t_Calendar.m_NewWeek;
    m_LevelRows = t_Calendar.m_LevelRows;
    m_LevelColumns = t_Calendar.m_LevelColumns;
    m_EnemyCount = t_Calendar.m_EnemyCount;
    m_DaysPerAddEnemy = t_Calendar.m_DaysPerAddEnemy;
}

void GameMaster::CalculateDay() {
    // The numbers are the calendar's (LevelAttributes); the run controller adds the calls into
    // the statistics and the achievements.
    LevelAttributes calendar = Calendar();
    const int weeksSurvived = calendar.CalculateDay();
    SetCalendar(calendar);
    if (m_Seams.m_StatTracker) m_Seams.m_StatTracker->SetDaysSurvived(m_Day);
    // The first day of a week rewards surviving the week before.
    if (m_NewWeek && weeksSurvived >= 1) UnlockSurvivalistAchievment(weeksSurvived);
}

void GameMaster::UnlockSurvivalistAchievment(int t_WeekNumber) {
    SeamAchievmentType achievement{};
    switch (t_WeekNumber) {
        case 1: achievement = SeamAchievmentType::SURVIVALIST_I; break;
        case 2: achievement = SeamAchievmentType::SURVIVALIST_II; break;
        case 3: achievement = SeamAchievmentType::SURVIVALIST_III; break;
        case 4: achievement = SeamAchievmentType::SURVIVALIST_IV; break;
        default: return;
    }
    if (m_Seams.m_AchievementMaster) m_Seams.m_AchievementMaster->UnlockAchievment(achievement);
}

int GameMaster::GetItemBoxPerWeek() const { return m_Day == 1 ? 0 : m_Week; }

void GameMaster::SetLevelAttributes() {
    // Maze size, enemy count and pace come from the calendar; none of the calls below reads them
    // before the effect is sized, so the order of the steps is kept.
    LevelAttributes calendar = Calendar();
    calendar.SetLevelAttributes();
    SetCalendar(calendar);

    if (m_Seams.m_ItemMaster) m_Seams.m_ItemMaster->SetItemBoxesPerWeek(calendar.m_ItemBoxesPerWeek);

    if (m_NewWeek) {
        const int index = m_Week - 1;
        if (index >= 0 && index < static_cast<int>(m_LevelOrder.size()))
            m_CurrentLevelData = m_LevelOrder[static_cast<std::size_t>(index)];
        else
            eng::Log::Error("[GameMaster:SetLevelAttributes] The level order has no level for week " +
                            std::to_string(m_Week) + "; the week keeps the level it has.");

        if (m_Seams.m_SoundMaster && m_CurrentLevelData)
            m_Seams.m_SoundMaster->SetAmbientTrack(m_CurrentLevelData->m_LevelAmbience);
        if (m_CurrentLevelData) m_CurrentLevelData->SetEnemyTicketDistrobution(m_Week);
        // Rebuilt even when the new week uses the same templates.
        if (m_Seams.m_EnemyMaster) {
            m_Seams.m_EnemyMaster->ClearEnemyPools();
            m_Seams.m_EnemyMaster->SetEnemies(m_CurrentLevelData);
        }
        if (m_Seams.m_EnvironmentMaster)
            m_Seams.m_EnvironmentMaster->RequestEnvironmentEffects(
                m_CurrentLevelData ? m_CurrentLevelData->m_EnvironmentType : EnvironmentType::UNKNOWN);
        if (m_Week <= 3 && m_Seams.m_ItemMaster) {
            m_Seams.m_ItemMaster->ResetWeeklyItemBoxChance();
            m_Seams.m_ItemMaster->SetUpgradesToSpawn(1);
        }
    }

    if (m_Seams.m_EnvironmentMaster)
        if (IEnvironmentEffect* effect = m_Seams.m_EnvironmentMaster->GetCurrentEffect())
            effect->SetEffectSize(m_LevelColumns, m_LevelRows);
}

// ---------------------------------------------------------------------------------------------
// Between levels

void GameMaster::RequestNextLevel() {
    m_LoadInProgress = true;
    if (m_Seams.m_UIMaster) m_Seams.m_UIMaster->SetLoadingIcon(true);
    m_RoundInProgress = false;

    if (m_Seams.m_CameraEffects) m_Seams.m_CameraEffects->RequestFollowCar();
    if (m_Seams.m_StatTracker) m_Seams.m_StatTracker->StopClock();
    if (m_Player) m_Player->Hide();
    if (m_Seams.m_UIMaster) m_Seams.m_UIMaster->SetUserInterfaceGUI(false);

    CalculateDay();
    if (m_Day > kLastDay) {
        // With a living player this is the win.
        RequestGameOver();
        return;
    }
    const bool holdsUpgrade = m_Seams.m_ItemMaster && m_Seams.m_ItemMaster->GetAvailableUpgrades() > 0;
    if (m_Day > 1 && m_NewWeek && holdsUpgrade)
        StartRoutine(ShowUpgradeMenu());
    else
        m_LevelStartRoutine = StartRoutine(StartLevelWithDelay());
}

eng::Routine GameMaster::ShowUpgradeMenu() {
    if (m_Seams.m_StatTracker) m_Seams.m_StatTracker->StopClock();
    // A level resumed from a save has nothing new to keep: its save point is the stored one.
    if (!m_LoadedLevel) SaveDynamic();
    co_await m_WaitOneSeconds;

    if (m_Seams.m_CameraEffects) m_Seams.m_CameraEffects->RequestScreenWipeRight(SeamICameraEffects::kScreenWipeTime);
    if (m_Seams.m_EnvironmentMaster) m_Seams.m_EnvironmentMaster->StopEffects();
    if (m_Seams.m_SoundMaster) {
        if (m_Seams.m_MusicMaster) m_Seams.m_MusicMaster->RequestSaveTheme();
        m_Seams.m_SoundMaster->ResetAmbience();
    }
    co_await m_WaitOneSeconds;

    if (m_Seams.m_UIMaster) m_Seams.m_UIMaster->SetLoadingIcon(false);
    ApplyPalette(DefaultPalette());
    // The menu's close calls RequestStartLevel.
    if (m_Seams.m_UIMaster) m_Seams.m_UIMaster->ShowUpgradeMenu();
}

void GameMaster::RequestStartLevel() {
    if (!m_LoadInProgress) return;
    if (m_LevelStartRoutine && world().scheduler().IsRunning(m_LevelStartRoutine)) return;
    m_LevelStartRoutine = StartRoutine(StartLevelWithDelay());
}

eng::Routine GameMaster::StartLevelWithDelay() {
    co_await m_WaitOneSeconds;

    if (m_Seams.m_CameraEffects) m_Seams.m_CameraEffects->RequestScreenWipeRight(SeamICameraEffects::kScreenWipeTime);
    SetLevelAttributes();
    if (m_Seams.m_EnvironmentMaster) m_Seams.m_EnvironmentMaster->StopEffects();

    if (m_Seams.m_UIMaster)
        m_Seams.m_UIMaster->RequestLevelStartEffects(
            m_Day, LevelName(m_CurrentLevelData),
            m_CurrentLevelData ? m_CurrentLevelData->GetPrimaryColor() : eng::Color::black());
    if (m_NewWeek) {
        if (m_Seams.m_MusicMaster) m_Seams.m_MusicMaster->SetMusicTracks(m_Week);
        if (m_Seams.m_SoundMaster && m_CurrentLevelData)
            m_Seams.m_SoundMaster->SetAmbientTrack(m_CurrentLevelData->m_LevelAmbience);
        if (m_GameSounds) {
            m_GameSounds->PitchShift();
            m_GameSounds->PlayClip(m_WeekStartClip);
        }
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
    if (m_Seams.m_ItemMaster) m_Seams.m_ItemMaster->ResetItems();
    if (m_Seams.m_EnemyMaster) m_Seams.m_EnemyMaster->ResetEnemyPools();
    ClearLevelCharacters();
    if (m_Seams.m_SoundMaster && m_Seams.m_MusicMaster) m_Seams.m_MusicMaster->RequestMusic(m_Day, m_Week);

    if (MazeGenerator* maze = MazeGenerator::m_Instance) {
        // The maze asks the run controller for the day's counts and places the run's player,
        // unless the scene wired it to others.
        if (maze->m_RunState == nullptr) maze->m_RunState = this;
        if (maze->m_Player == nullptr) maze->m_Player = m_Player;
        maze->RequestGenerateMaze(m_LevelColumns, m_LevelRows, m_CurrentLevelData);
    } else {
        eng::Log::Error("[GameMaster:StartLevel] No maze generator in the scene; the level has no maze.");
    }

    m_PlayerPosition = m_Player ? m_Player->GetTilePosition() : Vector2Int{0, 0};
    m_PlayerPreviousPosition = Vector2Int{0, 0};
    m_LoadInProgress = false;
    if (m_Seams.m_UIMaster) m_Seams.m_UIMaster->SetLoadingIcon(false);

    if (m_Player) m_Player->RefreshAnimation();
    if (m_Seams.m_EnvironmentMaster)
        if (IEnvironmentEffect* effect = m_Seams.m_EnvironmentMaster->GetCurrentEffect()) effect->Play();
    if (m_NewWeek && m_CurrentLevelData) ApplyPalette(m_CurrentLevelData->m_LevelPalette);

    if (m_Seams.m_CameraEffects) m_Seams.m_CameraEffects->RequestScreenWipeLeft(SeamICameraEffects::kScreenWipeTime);
    if (m_Seams.m_UIMaster) {
        m_Seams.m_UIMaster->SetUserInterfaceGUI(true);
        m_Seams.m_UIMaster->SetGameplayGUI(true);
    }

    for (Character* character : m_LevelCharacters) character->RefreshAnimation();

    if (m_Seams.m_StatTracker) m_Seams.m_StatTracker->StartClock();
    if (m_Seams.m_CameraEffects) m_Seams.m_CameraEffects->RequestSnapCamera();

    SaveState();
    StartRound();
}

void GameMaster::RequestGameOver() {
    eng::Log::Warning("[GameMaster:RequestGameOver] The end of a run is not handled in this build (day " +
                      std::to_string(m_Day) + ").");
}

// ---------------------------------------------------------------------------------------------
// Palette

const eng::Palette* GameMaster::DefaultPalette() const {
    if (m_DefaultPalette) return m_DefaultPalette;
    const eng::PaletteLibrary* palettes = world().findService<eng::PaletteLibrary>();
    return palettes ? palettes->Get(eng::PaletteLibrary::kDefaultName) : nullptr;
}

void GameMaster::ApplyPalette(const eng::Palette* t_Palette) {
    if (m_PaletteSwapper == nullptr) m_PaletteSwapper = world().FindObjectOfType<PaletteSwapper>();
    if (m_PaletteSwapper) m_PaletteSwapper->SetPalette(t_Palette);
}

}  // namespace qm
