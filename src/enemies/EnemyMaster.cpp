/*
 * Keeps the enemies of a level in three pools, routes each spawn to the pool of its category and
 * moves the enemies' state to and from the Actors save file. SetEnemies has to run before random
 * spawns, because they draw from the level data it stores. A save writes the pools' entries,
 * rotation indices and brains first and the round order last; a load restores the brains, then the
 * entries in round order, then the indices. Brain keys and the round order both rest on the names
 * of the enemies' objects, so a saved enemy is matched again through its object's name.
 */
#include "enemies/EnemyMaster.hpp"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "core/LevelData.hpp"
#include "core/SaveKeys.hpp"
#include "enemies/EnemyCharacter.hpp"
#include "enemies/EnemyPooler.hpp"
#include "enemies/PooledEnemy.hpp"
#include "enemies/SearchingBrain.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/SaveStore.hpp"
#include "engine/store/Storage.hpp"

namespace qm {

namespace {

std::string Written(Vector2 t_Position) {
    std::ostringstream text;
    text << t_Position;
    return text.str();
}

// What a spawn leaves of an entry's brain, kept for every entry of the pools.
void CacheBrain(eng::SaveStore& t_Store, const EnemyCharacter& t_Enemy) {
    // The cast gives null for a missing brain as well as for one of another type; such an enemy
    // gets no brain keys.
    const auto* brain = dynamic_cast<const SearchingBrain*>(t_Enemy.m_EnemyBrain);
    if (brain == nullptr) return;
    const std::string& name = t_Enemy.GetGameObject().Name();
    const Vector2Int facing = brain->m_CurrentDirection;
    t_Store.Write(name + SaveKeys::Actors::kAlertedSuffix, brain->m_Alerted, EnemyMaster::kActorsFile,
                  eng::Location::Cache);
    t_Store.Write(name + SaveKeys::Actors::kHuntingTurnsSuffix, brain->m_HuntingModeTurns, EnemyMaster::kActorsFile,
                  eng::Location::Cache);
    // The tile direction is stored as a Vector3 with z at 0, the type LoadBrain reads back: (-1,
    // 0) is written as (-1, 0, 0).
    t_Store.Write(name + SaveKeys::Actors::kDirectionSuffix,
                  eng::Vector3{static_cast<float>(facing.x), static_cast<float>(facing.y), 0.0f},
                  EnemyMaster::kActorsFile, eng::Location::Cache);
}

// A run stored before these keys existed leaves the fresh brain as it is.
void LoadBrain(const eng::SaveStore& t_Store, EnemyCharacter& t_Enemy) {
    auto* brain = dynamic_cast<SearchingBrain*>(t_Enemy.m_EnemyBrain);
    if (brain == nullptr) return;
    const std::string& name = t_Enemy.GetGameObject().Name();
    const std::string file = EnemyMaster::kActorsFile;
    brain->m_Alerted = t_Store.Read<bool>(name + SaveKeys::Actors::kAlertedSuffix, brain->m_Alerted, file);
    brain->m_HuntingModeTurns =
        t_Store.Read<int>(name + SaveKeys::Actors::kHuntingTurnsSuffix, brain->m_HuntingModeTurns, file);
    const eng::Vector3 facing =
        t_Store.Read<eng::Vector3>(name + SaveKeys::Actors::kDirectionSuffix,
                                   eng::Vector3{static_cast<float>(brain->m_CurrentDirection.x),
                                                static_cast<float>(brain->m_CurrentDirection.y), 0.0f},
                                   file);
    // The floats go back to whole tiles before the check. A stored (0, -1) sums to 1 and is taken;
    // (1, 1) sums to 2, so the brain keeps the direction it has.
    const Vector2Int direction = ToTile(Vector2(facing.x, facing.y));
    // Only a step along the grid (or none) is a direction.
    if (std::abs(direction.x) + std::abs(direction.y) <= 1) brain->m_CurrentDirection = direction;
}

// Every type other than BUG and ZOMBIE falls to the special key, so callers pass only the three
// pooled types. PoolOf differs here: it answers null for a type it does not know.
const char* IndexKey(EnemyType t_Type) {
    switch (t_Type) {
        case EnemyType::BUG: return EnemyMaster::kBugIndexKey;
        case EnemyType::ZOMBIE: return EnemyMaster::kZombieIndexKey;
        default: return EnemyMaster::kSpecialIndexKey;
    }
}

}  // namespace

void EnemyMaster::Awake() { eng::ClaimInstance(m_Instance, *this); }

void EnemyMaster::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

void EnemyMaster::SetDoors(const GameDoors& t_Doors) {
    m_Doors = t_Doors;
    // This has to follow the copy, which would otherwise put back whatever enemy master the
    // caller's doors held. A hurt skeleton asking for its bug reaches this object through that
    // door.
    m_Doors.m_EnemyMaster = *this;
    HandOutDoors();
}

// A pool that was not assigned appears as null, so each loop over the list tests the pointer. The
// order also fixes the order of SpawnedEnemies and of restored enemies that the round order does
// not name.
std::vector<EnemyPooler*> EnemyMaster::Pools() const { return {m_BugPool, m_ZombiePool, m_SpecialPool}; }

void EnemyMaster::HandOutDoors() {
    for (EnemyPooler* pool : Pools()) {
        if (pool == nullptr) continue;
        for (std::size_t i = 0; i < pool->m_PooledObjs.size(); ++i)
            if (PooledEnemy* entry = pool->Entry(i); entry && entry->GetEnemyCharacter())
                entry->GetEnemyCharacter()->SetDoors(m_Doors);
    }
}

// Null returns before m_LevelData changes, so random spawns go on drawing from the level set
// before.
void EnemyMaster::SetEnemies(LevelData* t_LevelData) {
    if (t_LevelData == nullptr) {
        eng::Log::Error("[EnemyMaster:SetEnemies] No level data; the pools keep the templates they have.");
        return;
    }
    m_LevelData = t_LevelData;
    // A missing template is logged but still returned as null and passed to its pool, and the
    // other two pools are set all the same. The message reads the level name through m_LevelData,
    // so the assignment above must come first.
    const auto find = [this](const std::string& t_Name) -> const eng::Template* {
        const eng::Template* found = GetWorld().FindTemplate(t_Name);
        if (found == nullptr)
            eng::Log::Error("[EnemyMaster:SetEnemies] The level \"" + m_LevelData->m_LevelName +
                            "\" names the enemy template \"" + t_Name + "\", which does not exist.");
        return found;
    };
    SetBugPool(find(t_LevelData->m_EnemyBugPrefab));
    SetZombiePool(find(t_LevelData->m_EnemyZombiePrefab));
    SetSpecialPool(find(t_LevelData->m_EnemySpecial));
    // The sizing comes last because it ends by handing out the doors, which must reach the entries
    // once templates and size are both settled.
    SetPoolerSizes(m_EnemyPoolSize);
}

void EnemyMaster::SetPoolerSizes(int t_PoolSize) {
    for (EnemyPooler* pool : Pools())
        if (pool) pool->SetPoolSize(t_PoolSize);
    HandOutDoors();
}

void EnemyMaster::SetBugPool(const eng::Template* t_Template) {
    if (m_BugPool) m_BugPool->SetPooledPrefab(t_Template);
}
void EnemyMaster::SetZombiePool(const eng::Template* t_Template) {
    if (m_ZombiePool) m_ZombiePool->SetPooledPrefab(t_Template);
}
void EnemyMaster::SetSpecialPool(const eng::Template* t_Template) {
    if (m_SpecialPool) m_SpecialPool->SetPooledPrefab(t_Template);
}

void EnemyMaster::ClearEnemyPools() {
    for (EnemyPooler* pool : Pools())
        if (pool) pool->Clear();
}

void EnemyMaster::ResetEnemyPools() {
    for (EnemyPooler* pool : Pools())
        if (pool) pool->ResetPool();
    // The pools have removed their entries' keys by now; dropping the whole cached file also takes
    // away what the master wrote there itself, such as the rotation indices and the round order.
    GetWorld().GetService<eng::Storage>().Save().DeleteFile(kActorsFile, eng::Location::Cache);
}

// Null can mean two things to a caller: a type outside the three, or a pool that was not assigned.
EnemyPooler* EnemyMaster::PoolOf(EnemyType t_Type) const {
    switch (t_Type) {
        case EnemyType::BUG: return m_BugPool;
        case EnemyType::ZOMBIE: return m_ZombiePool;
        case EnemyType::SPECIAL: return m_SpecialPool;
        default: return nullptr;
    }
}

PooledEnemy* EnemyMaster::SpawnEnemy(EnemyType t_Type, Vector2 t_SpawnLocation) {
    EnemyPooler* pool = PoolOf(t_Type);
    if (pool == nullptr) {
        eng::Log::Error("[EnemyMaster:RequestSpawn] Cannot spawn an enemy of type " + std::string(ToString(t_Type)) +
                        " at " + Written(t_SpawnLocation) + ".");
        return nullptr;
    }
    if (pool->m_PooledObjs.empty()) {
        eng::Log::Error("[EnemyMaster:RequestSpawn] The " + std::string(ToString(t_Type)) +
                        " pool has no entries; nothing spawns at " + Written(t_SpawnLocation) + ".");
        return nullptr;
    }
    // The tile position goes in with z at 0. The result is also null when the pool yields no
    // entry, a case that logs nothing here, so callers that use the entry must test it.
    return dynamic_cast<PooledEnemy*>(pool->RequestSpawn(eng::Vector3{t_SpawnLocation.x, t_SpawnLocation.y, 0.0f}));
}

void EnemyMaster::RequestSpawn(EnemyType t_Type, Vector2 t_SpawnLocation) { SpawnEnemy(t_Type, t_SpawnLocation); }

void EnemyMaster::RequestSpawn(EnemyType t_Type, eng::Transform& t_SpawnTransform) {
    EnemyPooler* pool = PoolOf(t_Type);
    // Both failures share one message here, and the transform's position is read only for that
    // text; the pool itself receives the transform.
    if (pool == nullptr || pool->m_PooledObjs.empty()) {
        const eng::Vector3 at = t_SpawnTransform.Position();
        eng::Log::Error("[EnemyMaster:RequestSpawn] Cannot spawn an enemy of type " + std::string(ToString(t_Type)) +
                        " at " + Written(Vector2{at.x, at.y}) + ".");
        return;
    }
    pool->RequestSpawn(t_SpawnTransform);
}

void EnemyMaster::RequestRandomSpawn(Vector2 t_Position) {
    if (m_LevelData == nullptr) {
        eng::Log::Error("[EnemyMaster:RequestRandomSpawn] No week's level data; nothing spawns at " +
                        Written(t_Position) + ".");
        return;
    }
    // Each call makes one draw. A drawn type outside the three pools ends in SpawnEnemy's error
    // line and spawns nothing.
    RequestSpawn(m_LevelData->GetRandomEnemy(), t_Position);
}

void EnemyMaster::CacheState() {
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    for (const EnemyType type : {EnemyType::BUG, EnemyType::ZOMBIE, EnemyType::SPECIAL}) {
        EnemyPooler* pool = PoolOf(type);
        if (pool == nullptr) continue;
        pool->CacheState();
        // The index goes out as it stands after the last spawn, so a resumed pool continues with
        // the entry that was next in line.
        store.Write<int>(IndexKey(type), pool->m_CurrentObjIdx, kActorsFile, eng::Location::Cache);
        for (std::size_t i = 0; i < pool->m_PooledObjs.size(); ++i)
            if (const PooledEnemy* entry = pool->Entry(i); entry && entry->GetEnemyCharacter())
                CacheBrain(store, *entry->GetEnemyCharacter());
    }
    // The pools cache their entries pool by pool; the round order is the order of entry into
    // the level, which the run controller keeps.
    std::string order;
    // The game master is reached through the doors, so SetDoors must have run before the first
    // save. The cast below passes over characters that are not enemies, such as the player.
    for (const Character* character : m_Doors.m_GameMaster->GetLevelCharacters()) {
        const auto* enemy = dynamic_cast<const EnemyCharacter*>(character);
        // Either sign is enough to leave an enemy out: the dead mark, or health at zero or below.
        if (enemy == nullptr || enemy->IsDead() || enemy->GetHealthPoints() <= 0) continue;
        // Each name is closed by a newline, so two enemies A and B give "A", newline, "B",
        // newline. A name must therefore not contain a newline itself.
        order += enemy->GetGameObject().Name();
        order += '\n';
    }
    // The key is written even if no enemy qualified. The reader then skips its loop and returns
    // the stored entries pool by pool.
    store.Write(SaveKeys::Actors::kTurnOrder, order, kActorsFile, eng::Location::Cache);
}

std::vector<PooledEnemy*> EnemyMaster::StoredEntriesInTurnOrder() const {
    const eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    std::vector<PooledEnemy*> stored;
    for (const EnemyPooler* pool : Pools()) {
        if (pool == nullptr) continue;
        for (std::size_t i = 0; i < pool->m_PooledObjs.size(); ++i) {
            PooledEnemy* entry = pool->Entry(i);
            const EnemyCharacter* enemy = entry ? entry->GetEnemyCharacter() : nullptr;
            // The health key alone decides whether an entry counts as stored.
            if (enemy && store.KeyExists(enemy->HealthKey(), kActorsFile)) stored.push_back(entry);
        }
    }
    // A run stored before the order was kept has none: its enemies come back pool by pool.
    if (!store.KeyExists(SaveKeys::Actors::kTurnOrder, kActorsFile)) return stored;
    const std::string order = store.Read<std::string>(SaveKeys::Actors::kTurnOrder, kActorsFile);
    std::vector<PooledEnemy*> ordered;
    std::size_t start = 0;
    while (start < order.size()) {
        // With no newline left, find gives npos and min cuts it to the text's length, so an
        // unclosed last name is still read. For "A", newline, "BC" (size 4) the first pass takes 0
        // to 1 and the second 2 to 4; start then becomes 5 and the loop ends.
        const std::size_t end = std::min(order.find('\n', start), order.size());
        const std::string name = order.substr(start, end - start);
        start = end + 1;
        const auto found = std::find_if(stored.begin(), stored.end(),
                                        [&name](const PooledEnemy* e) { return e->GetGameObject().Name() == name; });
        if (found == stored.end()) {
            if (!name.empty())
                eng::Log::Warning("[EnemyMaster:LoadState] The round order names \"" + name +
                                  "\", which is not a stored enemy of this week; it is left out.");
            continue;
        }
        // The entry is copied before the erase, which invalidates the iterator. Erasing it keeps
        // an entry from being loaded twice: a name listed again finds no match and only brings the
        // warning.
        ordered.push_back(*found);
        stored.erase(found);
    }
    // Entries stored but missing from the order follow, pool by pool.
    ordered.insert(ordered.end(), stored.begin(), stored.end());
    return ordered;
}

void EnemyMaster::LoadState() {
    const eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    // Without a stored file the function leaves pools, brains and indices as they are.
    if (!store.FileExists(kActorsFile, eng::Location::File)) return;
    for (const EnemyPooler* pool : Pools()) {
        if (pool == nullptr) continue;
        for (std::size_t i = 0; i < pool->m_PooledObjs.size(); ++i)
            if (PooledEnemy* entry = pool->Entry(i); entry && entry->GetEnemyCharacter())
                LoadBrain(store, *entry->GetEnemyCharacter());
    }
    // The sequence of these calls matters, since it is what brings the enemies back in their
    // former round order.
    for (PooledEnemy* entry : StoredEntriesInTurnOrder()) entry->LoadState();
    for (const EnemyType type : {EnemyType::BUG, EnemyType::ZOMBIE, EnemyType::SPECIAL}) {
        EnemyPooler* pool = PoolOf(type);
        if (pool == nullptr) continue;
        // A pool without a stored index keeps its present one. A negative stored value becomes 0,
        // as no entry has a negative position.
        if (!store.KeyExists(IndexKey(type), kActorsFile)) continue;
        const int index = store.Read<int>(IndexKey(type), kActorsFile);
        // An index past the pool wraps at the next spawn, as the pool's own rotation does.
        pool->m_CurrentObjIdx = index >= 0 ? index : 0;
    }
}

void EnemyMaster::DeleteState() {
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    for (const EnemyType type : {EnemyType::BUG, EnemyType::ZOMBIE, EnemyType::SPECIAL}) {
        EnemyPooler* pool = PoolOf(type);
        if (pool == nullptr) continue;
        // The pool removes its entries' keys; the rotation index is a key of the master, so it is
        // deleted separately below.
        pool->DeleteState();
        store.DeleteKey(IndexKey(type), kActorsFile, eng::Location::Cache);
    }
}

std::vector<SpawnedEnemy> EnemyMaster::SpawnedEnemies() const {
    std::vector<SpawnedEnemy> out;
    for (const EnemyPooler* pool : Pools()) {
        if (pool == nullptr) continue;
        for (std::size_t i = 0; i < pool->m_PooledObjs.size(); ++i) {
            const PooledEnemy* entry = pool->Entry(i);
            // A dead enemy whose entry still counts as spawned is listed too, with its dead flag
            // set. The list holds copies of the values, so later spawns do not change it.
            if (entry == nullptr || !entry->m_Spawned || entry->GetEnemyCharacter() == nullptr) continue;
            const EnemyCharacter& enemy = *entry->GetEnemyCharacter();
            out.push_back(
                {entry->GetGameObject().Name(), enemy.GetTilePosition(), enemy.GetEnemyType(), enemy.IsDead()});
        }
    }
    return out;
}

}  // namespace qm
