/*
 * Adapts one enemy to the pool's life cycle by passing each call to its EnemyCharacter and
 * tracking in m_Spawned whether the entry is in play. Spawn and a successful LoadState set the
 * flag, Reset clears it, and CacheState writes nothing without it.
 */
#include "enemies/PooledEnemy.hpp"

#include "enemies/EnemyCharacter.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "engine/store/Storage.hpp"

namespace qm {

void PooledEnemy::Awake() {
    if (m_EnemyCharacter == nullptr) m_EnemyCharacter = GetComponent<EnemyCharacter>();
}

void PooledEnemy::Reset() {
    if (m_EnemyCharacter == nullptr) {
        eng::Log::Error("PooledEnemy:Reset(): Enemy Pooler does not wrap an EnemyCharacter");
        return;
    }
    m_Spawned = false;
    m_EnemyCharacter->Reset();
}

void PooledEnemy::Spawn() {
    if (m_EnemyCharacter == nullptr) {
        eng::Log::Error("PooledEnemy:Spawn(): Enemy Pooler does not wrap an EnemyCharacter");
        return;
    }
    m_Spawned = true;
    m_EnemyCharacter->Spawn();
}

// The enemy is placed in the plane, so z is dropped.
void PooledEnemy::Spawn(eng::Vector3 t_WorldPosititon) {
    if (m_EnemyCharacter == nullptr) {
        eng::Log::Error("PooledEnemy:Spawn(): Enemy Pooler does not wrap an EnemyCharacter");
        return;
    }
    m_Spawned = true;
    m_EnemyCharacter->Spawn(Vector2{t_WorldPosititon.x, t_WorldPosititon.y});
}

// m_Spawned stays as it was, so a hidden entry can still be saved.
void PooledEnemy::Hide() {
    if (m_EnemyCharacter) m_EnemyCharacter->Hide();
}

void PooledEnemy::CacheState() {
    if (m_Spawned && m_EnemyCharacter) m_EnemyCharacter->CacheState();
}

void PooledEnemy::LoadState() {
    if (m_EnemyCharacter == nullptr) return;
    const eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    // The health key shows that this entry was saved; without it the entry keeps its present
    // state.
    if (!store.KeyExists(m_EnemyCharacter->HealthKey(), Actor::kActorsFile)) return;
    m_EnemyCharacter->LoadState();
    m_Spawned = true;
}

void PooledEnemy::DeleteState() {
    if (m_EnemyCharacter) m_EnemyCharacter->DeleteState();
}

}  // namespace qm
