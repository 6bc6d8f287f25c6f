// The end of a run and its one second chance: the game-over request and its decisions, the
// continue bookkeeping, the restart of a day in a new maze, and the sequences that lead to the
// "Game Over" and "Game Win" scenes. The statistics keep their numbers through both ends: the
// result scenes read them.

#include "characters/PlayerCharacter.hpp"
#include "characters/RangedPlayer.hpp"
#include "core/LevelData.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/World.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"
#include "weapons/PlayerWeaponController.hpp"

namespace qm {

namespace {

// A missing player counts as dead, so RequestGameOver treats a run without one as a death and not
// as a win.
bool IsAlive(const Character* t_Player) { return t_Player != nullptr && !t_Player->m_Dead; }

}  // namespace

void GameMaster::RequestGameOver() {
    if (m_GameOver) return;
    m_Doors.m_UIMaster->SetTouchInputGUI(false);
    m_Doors.m_StatTracker->StopClock();
    m_Doors.m_StatTracker->SetDaysSurvived(m_Calendar.m_Day);
    m_Doors.m_SoundMaster->MuteAllTracks();

    if (!IsAlive(m_Player)) {
        if (m_ShownContinue) {
            m_Doors.m_UIMaster->SetStatusGUI(false);
            m_GameOver = true;
            StartRoutine(GameOver());
            return;
        }
        // The first death: the run is kept as it stands at the end of this frame, and the
        // continue offered once. The turn loop goes on around the dead player until the prompt
        // answers.
        m_ShownContinue = true;
        m_DeathSavePending = true;
        return;
    }
    if (m_Calendar.m_Day > kLastDay) {
        m_GameOver = true;
        StartRoutine(GameWin());
    }
}

void GameMaster::LateUpdate() {
    if (m_DeathSavePending) MakeDeathSavePoint(true);
}

void GameMaster::MakeDeathSavePoint(bool t_OfferContinue) {
    m_DeathSavePending = false;
    if (m_GameOver) return;
    SaveState();
    m_DeathRandom = StoredRandom{eng::Random::CurrentSeed(), eng::Random::Rules().State()};
    if (t_OfferContinue) m_Doors.m_UIMaster->RequestContinuePrompt();
}

// Ends the run whether or not the player lives, and without offering a continue. Setting
// m_GameOver makes any later RequestGameOver return at once.
void GameMaster::RequestInstantGameOver() {
    m_Doors.m_UIMaster->SetTouchInputGUI(false);
    m_Doors.m_StatTracker->StopClock();
    m_Doors.m_StatTracker->SetDaysSurvived(m_Calendar.m_Day);
    m_Doors.m_SoundMaster->MuteAllTracks();
    m_Doors.m_UIMaster->SetStatusGUI(false);
    m_ShownContinue = true;
    m_GameOver = true;
    StartRoutine(GameOver());
}

void GameMaster::Retry() {
    if (m_AcceptedContinue) {
        eng::Log::Error("[GameMaster:Retry] Player attempted to retry more than once!");
        m_ShownContinue = true;
        RequestGameOver();
        return;
    }
    // Taken within the frame of the death, before its save point was made: it is made first,
    // without an offer that is already answered.
    if (m_DeathSavePending) MakeDeathSavePoint(false);
    m_AcceptedContinue = true;
    m_Doors.m_StatTracker->UsedContinue();
    StartRoutine(RestartLevel(true));
}

void GameMaster::Restart() { StartRoutine(RestartLevel()); }

eng::Routine GameMaster::RestartLevel(bool t_AfterContinue) {
    m_LoadInProgress = true;
    m_Doors.m_UIMaster->SetLoadingIcon(true);
    m_Doors.m_StatTracker->StopClock();
    m_Doors.m_CameraEffects->RequestScreenWipeRight(0.25f);
    m_Doors.m_UIMaster->SetUserInterfaceGUI(false);
    if (auto* player = dynamic_cast<PlayerCharacter*>(m_Player)) {
        player->Revive();
        if (auto* ranged = dynamic_cast<RangedPlayer*>(player); ranged && ranged->GetWeaponController())
            ranged->GetWeaponController()->RequestSilentReload();
    }
    m_RoundInProgress = false;
    m_Calendar.m_NewWeek = false;
    m_GameOver = false;
    co_await m_WaitOneSeconds;

    ClearLevelCharacters();
    m_DeadCharacters.clear();
    m_Doors.m_ItemMaster->ResetItems();
    m_Doors.m_EnemyMaster->ResetEnemyPools();
    co_await m_WaitOneSeconds;

    if (t_AfterContinue && m_DeathRandom) eng::Random::Resume(m_DeathRandom->seed, m_DeathRandom->rules);
    m_DeathRandom.reset();
    if (MazeGenerator* maze = MazeGenerator::m_Instance)
        GenerateDayMaze(*maze, true);
    else
        eng::Log::Error("[GameMaster:RestartLevel] No maze generator in the scene; the level has no maze.");
    m_PlayerPosition = m_Player ? m_Player->GetTilePosition() : Vector2Int{0, 0};
    m_PlayerPreviousPosition = Vector2Int{0, 0};
    m_Doors.m_UIMaster->SetItemStatus("Gas", false);
    co_await m_WaitOneSeconds;

    m_Doors.m_SoundMaster->RequestMusic(m_Calendar.m_Day, m_Calendar.m_Week);
    for (Character* character : m_LevelCharacters) character->RefreshAnimation();
    m_Doors.m_EnvironmentMaster->PlayEffects();
    if (m_Player) m_Player->RefreshAnimation();
    m_Doors.m_CameraEffects->RequestSnapCamera();
    m_Doors.m_UIMaster->RequestLevelStartEffects(
        m_Calendar.m_Day, m_CurrentLevelData ? m_CurrentLevelData->m_LevelName : std::string(),
        m_CurrentLevelData ? m_CurrentLevelData->GetPrimaryColor() : eng::Color::Black());
    m_Doors.m_SoundMaster->PlaySound(m_WeekStartClip, SoundPlay{});
    co_await m_WaitTwoSeconds;

    m_Doors.m_CameraEffects->RequestScreenWipeLeft(ICameraEffects::kScreenWipeTime);
    co_await m_WaitOneSeconds;

    m_LoadInProgress = false;
    m_Doors.m_UIMaster->SetLoadingIcon(false);
    m_Doors.m_UIMaster->SetUserInterfaceGUI(true);
    m_Doors.m_UIMaster->SetGameplayGUI(true);
    if (t_AfterContinue) m_Doors.m_UIMaster->ShowNotice(Notices::kContinueUsed);
    m_Doors.m_StatTracker->StartClock();
    // The restarted day is a new level, even in a run resumed at the death: the save point before
    // the next upgrade menu is made again.
    m_LoadedLevel = false;
    SaveState();
    StartRound();
}

eng::Routine GameMaster::GameOver() {
    DeleteAll();
    m_Doors.m_UIMaster->SetUserInterfaceGUI(false);
    m_Doors.m_SoundMaster->StopAmbience();
    m_Doors.m_SoundMaster->PlaySound(m_WeekStartClip, SoundPlay{});
    co_await m_WaitOneSeconds;

    m_Doors.m_SoundMaster->PlaySound(m_AnnouncerGameOverClip, SoundPlay{});
    co_await m_WaitOneSeconds;

    // The living light goes out and a small one stays on the body: the view of a lost run.
    if (auto* player = dynamic_cast<PlayerCharacter*>(m_Player)) player->RequestDeathEffects();
    co_await m_WaitTwoSeconds;

    ApplyPalette(DefaultPalette());
    m_Doors.m_SoundMaster->ResetAmbience();
    GetWorld().LoadScene(kGameOverScene);
}

eng::Routine GameMaster::GameWin() {
    // The run is over from this moment: a window closed during the sequence must not offer it
    // again.
    DeleteAll();
    m_Doors.m_UIMaster->SetUserInterfaceGUI(false);
    co_await m_WaitOneSeconds;

    m_Doors.m_CameraEffects->RequestScreenWipeRight(ICameraEffects::kScreenWipeTime);
    co_await m_WaitOneSeconds;

    ApplyPalette(DefaultPalette());
    m_Doors.m_SoundMaster->ResetAmbience();
    GetWorld().LoadScene(kGameWinScene);
}

}  // namespace qm
