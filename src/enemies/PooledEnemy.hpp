#pragma once
// One entry of an enemy pool: the pool's member that wraps one enemy on the same object, so the
// enemy's save keys begin with the entry's numbered name ("Enemy Zombie [3]_Health"). m_Spawned
// marks an entry whose enemy is in play (alive, or a body where it fell); only those are saved.

#include "core/ObjectPool.hpp"

namespace qm {

class EnemyCharacter;

class PooledEnemy : public PooledObject {
public:
    // Found on the object when the scene left it unset.
    EnemyCharacter* m_EnemyCharacter = nullptr;

    void Awake() override;

    void Reset() override;
    void Spawn() override;
    void Spawn(eng::Vector3 t_WorldPosititon);
    void Hide() override;
    EnemyCharacter* GetEnemyCharacter() const { return m_EnemyCharacter; }

    void CacheState() override;
    void LoadState() override;
    void DeleteState() override;
};

}  // namespace qm
