/*
 * Passes the calls of the run controller's interface on to a real GameMaster, so code that knows
 * only the interface plays against the true turn loop. Some calls go to methods of the same name,
 * while others read or write the controller's public fields directly. The door keeps no state of
 * its own.
 */
#pragma once
// The run controller's door for the enemy tests, forwarding to a real GameMaster in the test
// world, so that the real turn loop hands turns to the enemies and back to the player.

#include "characters/Character.hpp"
#include "run/GameMaster.hpp"
#include "run/IGameMaster.hpp"

namespace qm::test {

class GameMasterDoor final : public IGameMaster {
public:
    // Takes the pointer itself by reference, so the door can be made while it is still null and
    // follows it when it is set later. It must be set before the first call, and the variable has
    // to outlive the door.
    explicit GameMasterDoor(GameMaster*& t_Master) : m_Master(t_Master) {}

    void AddCharacter(Character* t_Character) override { m_Master->AddCharacter(t_Character); }
    void EndTurn(Character* t_Character) override { m_Master->EndTurn(t_Character); }
    void ForgetCharacter(Character* t_Character) override { m_Master->ForgetCharacter(t_Character); }
    void DumbCheck() override { m_Master->DumbCheck(); }
    bool IsRoundInProgress() const override { return m_Master->IsRoundInProgress(); }
    bool IsLoading() const override { return m_Master->IsLoading(); }
    bool IsGameOver() const override { return m_Master->m_GameOver; }
    float GetGameTimeScale() const override { return m_Master->m_GameTimeScale; }
    Character* GetPlayer() const override { return m_Master->m_Player; }
    Vector2Int GetPlayerPosition() const override { return m_Master->m_PlayerPosition; }
    Vector2Int GetPlayerPreviousPosition() const override { return m_Master->m_PlayerPreviousPosition; }
    void SetPlayerPositions(Vector2Int t_Current, Vector2Int t_Previous) override {
        m_Master->m_PlayerPosition = t_Current;
        m_Master->m_PlayerPreviousPosition = t_Previous;
    }
    void PlacePlayer(Vector2Int t_Tile) override {
        // Does nothing while no player is registered. The door itself does not write the stored
        // positions here; SetPlayerPositions does that.
        if (m_Master->m_Player) m_Master->m_Player->MoveDirect(t_Tile);
    }
    void RequestGameOver() override { m_Master->RequestGameOver(); }
    void RequestNextLevel() override { m_Master->RequestNextLevel(); }
    int GetDay() const override { return m_Master->m_Day; }
    int GetWeek() const override { return m_Master->m_Week; }
    int GetEnemyCount() const override { return m_Master->GetEnemyCount(); }
    int GetItemBoxPerWeek() const override { return m_Master->GetItemBoxPerWeek(); }
    LevelData* GetCurrentLevelData() const override { return m_Master->GetCurrentLevelData(); }
    void HandleBrokenSave() override { m_Master->HandleBrokenSave(); }

private:
    GameMaster*& m_Master;
};

}  // namespace qm::test
