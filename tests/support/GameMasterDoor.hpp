#pragma once
// The run controller's door for item tests: reads and the turn loop go to a real GameMaster in
// the test world, but the two level requests (the car's drive and the upgrade menu's close) are
// counted instead of running a level transition, so a test can see that each was asked once; so
// are the continue prompt's two answers (a retry, a game-over request).

#include "doors/IGameMaster.hpp"
#include "run/GameMaster.hpp"

namespace qmtest {

class GameMasterDoor final : public qm::IGameMaster {
public:
    explicit GameMasterDoor(qm::GameMaster& t_Master) : m_Master(t_Master) {}

    int nextLevelRequests = 0;
    int startLevelRequests = 0;
    int gameOverRequests = 0;
    int retries = 0;

    void AddCharacter(qm::Character* t_Character) override { m_Master.AddCharacter(t_Character); }
    void EndTurn(qm::Character* t_Character) override { m_Master.EndTurn(t_Character); }
    void ForgetCharacter(qm::Character*) override {}
    void DumbCheck() override { m_Master.DumbCheck(); }
    std::vector<const qm::Character*> GetLevelCharacters() const override { return m_Master.GetLevelCharacters(); }
    bool IsRoundInProgress() const override { return m_Master.IsRoundInProgress(); }
    bool IsLoading() const override { return m_Master.IsLoading(); }
    bool IsGameOver() const override { return false; }
    float GetGameTimeScale() const override { return m_Master.m_GameTimeScale; }
    void SetGameTimeScale(float t_Scale) override { m_Master.SetGameTimeScale(t_Scale); }
    qm::Character* GetPlayer() const override { return m_Master.m_Player; }
    qm::Vector2Int GetPlayerPosition() const override { return m_Master.m_PlayerPosition; }
    qm::Vector2Int GetPlayerPreviousPosition() const override { return m_Master.m_PlayerPreviousPosition; }
    void SetPlayerPositions(qm::Vector2Int t_Current, qm::Vector2Int t_Previous) override {
        m_Master.m_PlayerPosition = t_Current;
        m_Master.m_PlayerPreviousPosition = t_Previous;
    }
    void PlacePlayer(qm::Vector2Int) override {}
    void RequestGameOver() override { ++gameOverRequests; }
    void RequestNextLevel() override { ++nextLevelRequests; }
    void RequestStartLevel() override { ++startLevelRequests; }
    void Retry() override { ++retries; }
    int GetDay() const override { return m_Master.m_Calendar.m_Day; }
    int GetWeek() const override { return m_Master.m_Calendar.m_Week; }
    int GetEnemyCount() const override { return m_Master.GetEnemyCount(); }
    qm::LevelData* GetCurrentLevelData() const override { return m_Master.GetCurrentLevelData(); }
    void HandleBrokenSave() override {}

private:
    qm::GameMaster& m_Master;
};

}  // namespace qmtest
