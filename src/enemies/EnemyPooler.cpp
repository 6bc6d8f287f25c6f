/*
 * Hands out the pool's entries in rotation, where each spawn takes the next entry, resets it,
 * brings it into play and only then advances, so a failed take leaves the rotation where it was.
 */
#include "enemies/EnemyPooler.hpp"

#include "enemies/PooledEnemy.hpp"
#include "engine/scene/GameObject.hpp"

namespace qm {

PooledEnemy* EnemyPooler::Entry(std::size_t t_Index) const {
    // An index past the end and a member of another type both give null.
    return t_Index < m_PooledObjs.size() ? dynamic_cast<PooledEnemy*>(m_PooledObjs[t_Index]) : nullptr;
}

PooledObject* EnemyPooler::RequestSpawn(eng::Vector3 t_WorldPos) {
    PooledObject* member = TakeNext();
    if (member == nullptr) return nullptr;
    // The reset must precede the spawn: the entry may still be in play, and resetting it
    // afterwards would undo the new enemy.
    member->Reset();
    if (auto* entry = dynamic_cast<PooledEnemy*>(member))
        entry->Spawn(t_WorldPos);
    else
        member->Spawn();
    Advance();
    return member;
}

PooledObject* EnemyPooler::RequestSpawn(eng::Vector3 t_WorldPos, float) { return RequestSpawn(t_WorldPos); }

PooledObject* EnemyPooler::RequestSpawn(eng::Transform& t_ParentTransform) {
    PooledObject* member = TakeNext();
    if (member == nullptr) return nullptr;
    member->Reset();
    // The enemy is the entry's own object: it takes the transform's place and stays in its pool.
    member->GetTransform().SetPosition(t_ParentTransform.Position());
    member->Spawn();
    Advance();
    return member;
}

void EnemyPooler::ResetPool() {
    for (PooledObject* member : m_PooledObjs)
        if (member) member->DeleteState();
    ObjectPool::ResetPool();
}

void EnemyPooler::CacheState() {
    for (PooledObject* member : m_PooledObjs)
        if (member) member->CacheState();
}

}  // namespace qm
