#pragma once
// The narrow doors through which the maze, while it populates a level, reaches the subsystems that
// own what it places: the item master (car, gas can, item boxes), the enemy master (one random
// enemy per spawn tile), the player (its direct move), the run controller (how many enemies and
// boxes the day has, the week's level data, a broken save) and the particle effects (a broken
// wall). Each subsystem implements its door; the maze holds plain pointers set by the scene.
//
// With a door left unset the maze still completes the level and records what it asked for in
// MazePlacements, so that tests and the `maze` debug command can read where everything went.

#include <vector>

#include "core/GameTypes.hpp"

namespace qm {

class LevelData;

// ItemMaster.RequestSpawn(type, position) for CAR, GASCAN and ITEMBOX.
class IMazeItemSpawner {
public:
    virtual ~IMazeItemSpawner() = default;
    virtual void RequestSpawn(ItemType t_Type, Vector2 t_SpawnLocation) = 0;
};

// EnemyMaster.RequestRandomSpawn(position): draws the kind from the week's tickets and spawns it.
class IMazeEnemySpawner {
public:
    virtual ~IMazeEnemySpawner() = default;
    virtual void RequestRandomSpawn(Vector2 t_Position) = 0;
};

// The run controller's player: its direct move (which marks the tile CHARACTER through
// MazeGenerator::UpdateMazePosition) and the tile it stands on.
class IMazePlayer {
public:
    virtual ~IMazePlayer() = default;
    virtual void MoveDirect(Vector2Int t_Position) = 0;
    virtual Vector2Int GetTilePosition() const = 0;
};

// What the maze reads from the run controller and the item master during a level start, and
// the run controller's handling of a broken save (the maze load found no car position).
class IMazeRunState {
public:
    virtual ~IMazeRunState() = default;
    virtual int GetEnemyCount() const = 0;
    virtual int GetItemBoxPerWeek() const = 0;
    virtual LevelData* GetCurrentLevelData() const = 0;
    virtual void HandleBrokenSave() = 0;
};

// ParticleEffectMaster.RequestWallBreakEffect(position).
class IMazeEffects {
public:
    virtual ~IMazeEffects() = default;
    virtual void RequestWallBreakEffect(Vector2 t_WorldPosition) = 0;
};

struct MazeEnemyPlacement {
    Vector2Int position;
    // The kind the default spawner drew; UNKNOWN when an enemy spawner took the request.
    EnemyType type = EnemyType::UNKNOWN;
    bool operator==(const MazeEnemyPlacement&) const = default;
};

// Every placement the maze requested during the last population, in request order.
struct MazePlacements {
    Vector2Int car{-1, -1};
    Vector2Int gas{-1, -1};
    Vector2Int player{-1, -1};
    std::vector<Vector2Int> itemBoxes;
    std::vector<MazeEnemyPlacement> enemies;

    void Clear() { *this = MazePlacements{}; }
};

}  // namespace qm
