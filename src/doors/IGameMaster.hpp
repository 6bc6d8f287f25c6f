#pragma once
// The run controller's door for the subsystems below it: the characters and their turns, the
// maze while it populates a level, the input, the items (the car ends the day) and the enemies.
// The run controller (GameMaster) implements it; the scene hands it to the maze, the run
// controller hands it to the player it spawns, and the enemy and item masters hand it to what
// they spawn. The null object stands for "no run in progress" (a menu, a test scene): no turn is
// ever handed over, nothing is loading, the game's time runs at 1.

#include <vector>

#include "doors/GameTypes.hpp"

namespace qm {

class Character;
class LevelData;

class IGameMaster {
public:
    virtual ~IGameMaster() = default;
    static IGameMaster& Null();

    // ---- Turn loop ----
    // A spawned enemy enters the round order (it acts from the next round on).
    virtual void AddCharacter(Character* t_Character) = 0;
    // A character spent its action points: the next one in the round acts, inside this call.
    virtual void EndTurn(Character* t_Character) = 0;
    // A character whose object goes leaves every list; the player slot is cleared.
    virtual void ForgetCharacter(Character* t_Character) = 0;
    // The recovery step: a player left without points outside a round gets its turn back.
    virtual void DumbCheck() = 0;
    // The level's enemies in the order they entered it (they act in reverse of it).
    virtual std::vector<const Character*> GetLevelCharacters() const = 0;
    virtual bool IsRoundInProgress() const = 0;
    // A level is being prepared or left: no action may start.
    virtual bool IsLoading() const = 0;
    virtual bool IsGameOver() const = 0;
    // m_GameTimeScale: 1 in play, 0 while the options menu is open.
    virtual float GetGameTimeScale() const = 0;
    // The hit-stop slows the game's own clock with the global one and puts it back to 1.
    virtual void SetGameTimeScale(float t_Scale) = 0;

    // ---- The player ----
    // The player character of the run, or null.
    virtual Character* GetPlayer() const = 0;
    // m_PlayerPosition and m_PlayerPreviousPosition, which the enemies' brains read.
    virtual Vector2Int GetPlayerPosition() const = 0;
    virtual Vector2Int GetPlayerPreviousPosition() const = 0;
    // The player reports every accepted step and push here.
    virtual void SetPlayerPositions(Vector2Int t_Current, Vector2Int t_Previous) = 0;
    // Population puts the player beside the car (a direct move that marks its tile).
    virtual void PlacePlayer(Vector2Int t_Tile) = 0;
    // The player died, or survived the last day.
    virtual void RequestGameOver() = 0;
    // The continue prompt's button: the player takes the run's one continue.
    virtual void Retry() = 0;
    // The car prompt was accepted: leave the level.
    virtual void RequestNextLevel() = 0;
    // The between-weeks upgrade menu closed: the level transition in progress goes on.
    virtual void RequestStartLevel() = 0;

    // ---- What population reads ----
    virtual int GetDay() const = 0;
    virtual int GetWeek() const = 0;
    virtual int GetEnemyCount() const = 0;
    virtual LevelData* GetCurrentLevelData() const = 0;
    // The maze's load found a save it cannot use: the run is discarded and reloaded.
    virtual void HandleBrokenSave() = 0;
};

class NullGameMaster : public IGameMaster {
public:
    void AddCharacter(Character*) override {}
    void EndTurn(Character*) override {}
    void ForgetCharacter(Character*) override {}
    void DumbCheck() override {}
    std::vector<const Character*> GetLevelCharacters() const override { return {}; }
    bool IsRoundInProgress() const override { return false; }
    bool IsLoading() const override { return false; }
    bool IsGameOver() const override { return false; }
    float GetGameTimeScale() const override { return 1.0f; }
    void SetGameTimeScale(float) override {}
    Character* GetPlayer() const override { return nullptr; }
    Vector2Int GetPlayerPosition() const override { return {0, 0}; }
    Vector2Int GetPlayerPreviousPosition() const override { return {0, 0}; }
    void SetPlayerPositions(Vector2Int, Vector2Int) override {}
    void PlacePlayer(Vector2Int) override {}
    void RequestGameOver() override {}
    void Retry() override {}
    void RequestNextLevel() override {}
    void RequestStartLevel() override {}
    int GetDay() const override { return 1; }
    int GetWeek() const override { return 1; }
    int GetEnemyCount() const override { return 0; }
    LevelData* GetCurrentLevelData() const override { return nullptr; }
    void HandleBrokenSave() override {}
};

inline IGameMaster& IGameMaster::Null() {
    static NullGameMaster s_Null;
    return s_Null;
}

}  // namespace qm
