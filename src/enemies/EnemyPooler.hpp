#pragma once
// The object pool of one enemy category. A spawn takes the next entry in rotation, takes its
// enemy out of play (a living one too: with ten entries the eleventh bug of a day takes over the
// first bug's entry) and lets the enemy place itself on the tile; unlike the general pool, the
// entry's object is neither moved nor re-parented by the pool. Resetting the pool removes every
// entry's save keys before it hides and resets them.

#include "core/ObjectPool.hpp"

namespace qm {

class PooledEnemy;

class EnemyPooler : public ObjectPool {
public:
    PooledObject* RequestSpawn(eng::Vector3 t_WorldPos);
    // The rotation plays no part.
    PooledObject* RequestSpawn(eng::Vector3 t_WorldPos, float t_WorldRot) override;
    // The entry takes the transform's place and comes alive where it stands.
    PooledObject* RequestSpawn(eng::Transform& t_ParentTransform) override;
    void ResetPool() override;
    void CacheState() override;

    // The entries in pool order (every member of an enemy pool is a PooledEnemy).
    PooledEnemy* Entry(std::size_t t_Index) const;
};

}  // namespace qm
