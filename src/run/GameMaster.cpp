#include "run/GameMaster.hpp"

#include <algorithm>
#include <string>

#include "characters/Character.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "fx/PaletteSwapper.hpp"
#include "run/RunOptions.hpp"

namespace qm {

namespace {

std::string ObjectName(const Character* t_Character) {
    return t_Character ? t_Character->GetGameObject().Name() : std::string("(none)");
}

bool Contains(const std::vector<Character*>& t_List, const Character* t_Character) {
    return std::find(t_List.begin(), t_List.end(), t_Character) != t_List.end();
}

}  // namespace

void GameMaster::Awake() {
    if (!eng::ClaimInstance(m_Instance, *this)) return;
    // Made once with the run controller and shared by every timed sequence of the level flow.
    m_WaitOneSeconds = eng::WaitForSeconds{1.0f};
    m_WaitTwoSeconds = eng::WaitForSeconds{3.0f};
    if (m_PaletteSwapper == nullptr) m_PaletteSwapper = GetWorld().FindObjectOfType<PaletteSwapper>();
}

void GameMaster::Start() {
    if (m_Instance != this || !m_OpenRunOnStart) return;
    OpenRun();
}

void GameMaster::OpenRun() {
    if (GetWorld().GetService<RunOptions>().m_NewRun) {
        StartRoutine(StartFirstLevel());
        return;
    }
    if (VerifySaveFile()) {
        LoadState();
        return;
    }
    // A Game file that is there but cannot be read is a broken save, not the absence of one: it
    // is deleted with the rest of its run, and the reload starts a new run.
    if (StoredGameDamaged()) {
        BrokenSaveReload();
        return;
    }
    StartRoutine(StartFirstLevel());
}

void GameMaster::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

void GameMaster::StartRound() {
    // A round asked for during a load is dropped, not queued: the sequence that ends the load
    // starts the round itself.
    if (m_LoadInProgress) return;
    CreateTurnOrder();
    m_RoundInProgress = true;
    ++m_RoundsTaken;
    if (m_Player) m_Player->RequestStartTurn();
}

void GameMaster::CreateTurnOrder() {
    m_TurnOrder.clear();
    for (Character* character : m_LevelCharacters) {
        if (character->m_Dead)
            m_DeadCharacters.push_back(character);
        else
            m_TurnOrder.push_back(character);
    }
    for (Character* dead : m_DeadCharacters)
        m_LevelCharacters.erase(std::remove(m_LevelCharacters.begin(), m_LevelCharacters.end(), dead),
                                m_LevelCharacters.end());
    m_DeadCharacters.clear();
}

bool GameMaster::PlayerHasActionPoints() const { return m_Player && m_Player->HasActionPoints(); }

void GameMaster::EndTurn(Character* t_Character) {
    // Dead characters popped from the order are skipped; each skip checks the stop conditions again.
    while (true) {
        if (m_GameOver || PlayerHasActionPoints()) return;
        if (m_DebugMode)
            eng::Log::Info("[ " + std::to_string(m_RoundsTaken) + " ] End Turn: " + ObjectName(t_Character));
        if (m_TurnOrder.empty()) {
            m_RoundInProgress = false;
            StartRound();
            return;
        }
        Character* next = m_TurnOrder.back();
        m_TurnOrder.pop_back();
        if (next->m_Dead) {
            t_Character = next;
            continue;
        }
        if (m_DebugMode) eng::Log::Info("[ " + std::to_string(m_RoundsTaken) + " ] Start Turn: " + ObjectName(next));
        StartTurn(next);
        return;
    }
}

void GameMaster::StartTurn(Character* t_Character) {
    if (m_GameOver || t_Character == nullptr) return;
    t_Character->RequestStartTurn();
}

void GameMaster::AddCharacter(Character* t_NewCharacter) {
    // A pooled enemy spawned again while its dead earlier self is still listed keeps its place.
    if (t_NewCharacter == nullptr || Contains(m_LevelCharacters, t_NewCharacter)) return;
    m_LevelCharacters.push_back(t_NewCharacter);
}

void GameMaster::DumbCheck() {
    eng::Log::Info("DUMB CHECK");
    // No turn is handed out while a level is prepared or restored, or once the run is over.
    if (m_LoadInProgress || m_GameOver) return;
    // A full order of enemies still to act is left alone. A player alone in the level has no one
    // to hand the turn back to it, so an empty level always gives the player its turn.
    if (!m_LevelCharacters.empty() && m_TurnOrder.size() >= m_LevelCharacters.size()) return;
    for (Character* character : m_LevelCharacters)
        if (!Contains(m_TurnOrder, character)) m_TurnOrder.push_back(character);
    if (m_Player) m_Player->RequestStartTurn();
}

void GameMaster::ForgetCharacter(Character* t_Character) {
    const auto drop = [t_Character](std::vector<Character*>& t_List) {
        t_List.erase(std::remove(t_List.begin(), t_List.end(), t_Character), t_List.end());
    };
    drop(m_LevelCharacters);
    drop(m_DeadCharacters);
    drop(m_TurnOrder);
    if (m_Player == t_Character) m_Player = nullptr;
}

GameDoors GameMaster::DoorsForActors() {
    GameDoors doors = m_Doors;
    doors.m_GameMaster = *this;
    return doors;
}

void GameMaster::SetPlayerPositions(Vector2Int t_Current, Vector2Int t_Previous) {
    m_PlayerPosition = t_Current;
    m_PlayerPreviousPosition = t_Previous;
}

void GameMaster::PlacePlayer(Vector2Int t_Tile) {
    if (m_Player) m_Player->MoveDirect(t_Tile);
}

void GameMaster::OnApplicationPause(bool t_Paused) {
    // Nothing is saved here: a later resume restores the last save point.
    // The upgrade menu is open only inside a level transition, so the load flag covers it too.
    if (!t_Paused || m_LoadInProgress) return;
    eng::Log::Info("[GameMaster:OnApplicationPause(True)] Device paused the application during gameplay.");
}

void GameMaster::OnApplicationQuit() { m_Doors.m_StatTracker->SavePlaytime(); }

void GameMaster::OnApplicationFocus(bool t_Focused) {
    if (!t_Focused && m_HasFocus) {
        eng::Log::Info("[GameMaster:OnApplicationFocus(False)] Player unfocused the game.");
        m_HasFocus = false;
    } else if (t_Focused && !m_HasFocus) {
        eng::Log::Info("[GameMaster:OnApplicationFocus(True)] Player focused the game.");
        m_HasFocus = true;
    }
}

}  // namespace qm
