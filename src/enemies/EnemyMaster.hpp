#pragma once
// The enemy roster of the game scene. All enemies of a level come from three pools, one per
// category: the week's bug, zombie and special templates, ten entries each. The run controller
// installs the week's templates (SetEnemies, after ClearEnemyPools at a week change, and on a
// resume), takes the last level's enemies out of play at every level start (ResetEnemyPools)
// and forwards the save points; the maze asks for one enemy per spawn tile (RequestRandomSpawn,
// a weighted draw from the week's tickets); a hurt skeleton asks for its bug.
//
// Its own keys, in the Actors file beside the enemies' position and health, are the pools'
// rotation indices, so that a resumed day hands out the next entries it would have handed out
// instead of yanking a restored enemy, and the round order, so that the restored enemies take
// their turns in the order they took them before. The master hands its doors (with itself as the enemy
// master) to every enemy it makes.

#include <string>
#include <vector>

#include "core/DebugObject.hpp"
#include "core/SaveFiles.hpp"
#include "doors/GameDoors.hpp"
#include "doors/IEnemyMaster.hpp"
#include "doors/ISaveable.hpp"

namespace eng {
struct Template;
class Transform;
}  // namespace eng

namespace qm {

class EnemyPooler;
class PooledEnemy;

// One entry in play, as the debug command and tests list them.
struct SpawnedEnemy {
    std::string m_Name;
    Vector2Int m_Tile{0, 0};
    EnemyType m_Type = EnemyType::UNKNOWN;
    bool m_Dead = false;
};

class EnemyMaster : public DebugObject, public IEnemyMaster, public ISaveable {
public:
    static inline EnemyMaster* m_Instance = nullptr;

    static constexpr const char* kActorsFile = SaveFiles::kActors;
    static constexpr const char* kBugIndexKey = "EnemyMaster_Bug_Index";
    static constexpr const char* kZombieIndexKey = "EnemyMaster_Zombie_Index";
    static constexpr const char* kSpecialIndexKey = "EnemyMaster_Special_Index";

    LevelData* m_LevelData = nullptr;
    int m_EnemyPoolSize = 10;
    EnemyPooler* m_BugPool = nullptr;
    EnemyPooler* m_ZombiePool = nullptr;
    EnemyPooler* m_SpecialPool = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // The doors the enemies call; the enemy master's door is always this master.
    void SetDoors(const GameDoors& t_Doors);
    const GameDoors& Doors() const { return m_Doors; }

    void SetEnemies(LevelData* t_LevelData) override;
    void SetPoolerSizes(int t_PoolSize);
    void SetBugPool(const eng::Template* t_Template);
    void SetZombiePool(const eng::Template* t_Template);
    void SetSpecialPool(const eng::Template* t_Template);
    void ClearEnemyPools() override;
    void ResetEnemyPools() override;

    void RequestRandomSpawn(Vector2 t_Position) override;
    void RequestSpawn(EnemyType t_Type, Vector2 t_SpawnLocation) override;
    // The spawned entry; null (with an error line) for a category outside the three or an
    // empty pool.
    PooledEnemy* SpawnEnemy(EnemyType t_Type, Vector2 t_SpawnLocation);
    void RequestSpawn(EnemyType t_Type, eng::Transform& t_SpawnTransform);

    void CacheState() override;
    void LoadState() override;
    void DeleteState() override;

    // Every entry in play, pool by pool (bugs, zombies, specials) in pool order.
    std::vector<SpawnedEnemy> SpawnedEnemies() const;

private:
    EnemyPooler* PoolOf(EnemyType t_Type) const;
    // The master's doors go to every entry of the pools (after each rebuild).
    void HandOutDoors();
    std::vector<EnemyPooler*> Pools() const;
    // The pool entries the stored Actors file holds, in the round order it names.
    std::vector<PooledEnemy*> StoredEntriesInTurnOrder() const;

    GameDoors m_Doors;
};

}  // namespace qm
