#pragma once
// The enemy master's door: the week's enemy pools, spawning on a tile, and the enemies' save
// entries. The run controller calls it at week starts, level starts and save points; the maze
// calls RequestRandomSpawn once per enemy spawn tile while it populates a level; a skeleton that
// is hurt calls RequestSpawn for its bug. The null object spawns nothing: a day without enemies.

#include "doors/GameTypes.hpp"

namespace qm {

class LevelData;

class IEnemyMaster {
public:
    virtual ~IEnemyMaster() = default;
    static IEnemyMaster& Null();

    // The week's enemy templates and tickets, from its level data.
    virtual void SetEnemies(LevelData* t_LevelData) = 0;
    // Takes every enemy of the last level out of play; the pools stay.
    virtual void ResetEnemyPools() = 0;
    // Empties the pools before a new week's templates fill them.
    virtual void ClearEnemyPools() = 0;
    // Draws a kind from the week's tickets and spawns it on the tile.
    virtual void RequestRandomSpawn(Vector2 t_Position) = 0;
    virtual void RequestSpawn(EnemyType t_Type, Vector2 t_Position) = 0;
    virtual void CacheState() = 0;
    virtual void LoadState() = 0;
};

class NullEnemyMaster : public IEnemyMaster {
public:
    void SetEnemies(LevelData*) override {}
    void ResetEnemyPools() override {}
    void ClearEnemyPools() override {}
    void RequestRandomSpawn(Vector2) override {}
    void RequestSpawn(EnemyType, Vector2) override {}
    void CacheState() override {}
    void LoadState() override {}
};

inline IEnemyMaster& IEnemyMaster::Null() {
    static NullEnemyMaster s_Null;
    return s_Null;
}

}  // namespace qm
