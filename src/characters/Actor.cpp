/*
 * Carries an actor's health from damage or healing to death, and keeps its save entries in step.
 * TakeDamage, Kill and SetHealth set the health first and then call Die, which sets the death
 * mark, updates the maze and deletes the cached entries. CacheState writes to the cache, while
 * LoadState takes the health back from the store. The maze helpers do nothing, or answer false,
 * when there is no maze.
 */
#include "characters/Actor.hpp"

#include <algorithm>

#include "core/SaveKeys.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/SaveStore.hpp"
#include "engine/store/Storage.hpp"
#include "maze/MazeGenerator.hpp"

namespace qm {

std::string Actor::PositionKey() const { return GetGameObject().Name() + SaveKeys::Actors::kPositionSuffix; }
std::string Actor::HealthKey() const { return GetGameObject().Name() + SaveKeys::Actors::kHealthSuffix; }

eng::SaveStore& Actor::SaveStoreOfRun() const { return GetWorld().GetService<eng::Storage>().Save(); }

bool Actor::MazeTileIs(Vector2Int t_Tile, TileType t_Type) {
    const MazeGenerator* maze = MazeGenerator::m_Instance;
    const MazeTile* tile = maze ? maze->GetMazeTile(t_Tile) : nullptr;
    return tile != nullptr && tile->Value == t_Type;
}

void Actor::UpdateMazePosition(TileType t_Type, Vector2Int t_Previous, Vector2Int t_Current) {
    if (MazeGenerator* maze = MazeGenerator::m_Instance) maze->UpdateMazePosition(t_Type, t_Previous, t_Current);
}

void Actor::DrawDebugView(DebugCanvas& t_Canvas) const {
    constexpr Vector2Int kUnplaced{0, 0};
    if (m_Dead || m_CurrentPosition == kUnplaced) return;
    // A ring one pixel outside the tile, so that the sprite on it does not hide it.
    t_Canvas.Square(Vector2(m_CurrentPosition), 1.125f, DebugPen::Solid);
    // An actor that has not moved, or has only just been placed, has no step to draw.
    if (m_PreviousPosition != kUnplaced && m_PreviousPosition != m_CurrentPosition)
        t_Canvas.Line(Vector2(m_PreviousPosition), Vector2(m_CurrentPosition), DebugPen::Dotted);
}

void Actor::TakeDamage(int t_Damage, DamageType t_Type) {
    if (m_Dead) return;
    // With 4 health, 6 damage leaves -2 and calls Die; later hits return at the test above.
    m_CurrentHealthPoints -= t_Damage;
    ShowDamageText(t_Damage, t_Type, ToWorld(m_CurrentPosition));
    if (m_CurrentHealthPoints <= 0) Die();
}

void Actor::Kill() {
    if (m_Dead) return;
    m_CurrentHealthPoints = 0;
    Die();
}

bool Actor::AddHealth(int t_HealAmount) {
    // False tells the caller that nothing was healed. With a maximum of 4, healing 3 at 3 health
    // gives min(4, 6) = 4 and true.
    if (m_CurrentHealthPoints == m_HealthPoints) return false;
    m_CurrentHealthPoints = std::min(m_HealthPoints, m_CurrentHealthPoints + t_HealAmount);
    return true;
}

bool Actor::Heal() {
    if (m_CurrentHealthPoints == m_HealthPoints) return false;
    m_CurrentHealthPoints = m_HealthPoints;
    return true;
}

// Has no test of its own against a second death; TakeDamage, Kill and SetHealth each test before
// they call it.
void Actor::Die() {
    m_Dead = true;
    UpdateMazePosition(TileType::PATH, m_PreviousPosition, m_CurrentPosition);
    DeleteState();
}

void Actor::SetHealth(int t_Health) {
    // A lethal value is stored before the death, like a kill stores 0: a dead actor that kept a
    // positive health would write its save keys again at the next cache and come back on resume.
    const bool wasAlive = m_CurrentHealthPoints >= 1 && !m_Dead;
    m_CurrentHealthPoints = t_Health;
    if (t_Health <= 0 && wasAlive) Die();
}

void Actor::CacheState() {
    if (m_CurrentHealthPoints <= 0) {
        DeleteState();
        return;
    }
    eng::SaveStore& store = SaveStoreOfRun();
    store.Write<Vector3>(PositionKey(), ToWorld(m_CurrentPosition), kActorsFile, eng::Location::Cache);
    store.Write<int>(HealthKey(), m_CurrentHealthPoints, kActorsFile, eng::Location::Cache);
}

void Actor::DeleteState() {
    eng::SaveStore& store = SaveStoreOfRun();
    store.DeleteKey(PositionKey(), kActorsFile, eng::Location::Cache);
    store.DeleteKey(HealthKey(), kActorsFile, eng::Location::Cache);
}

void Actor::LoadState() {
    const eng::SaveStore& store = SaveStoreOfRun();
    if (!store.FileExists(kActorsFile, eng::Location::File)) return;
    // An actor without an entry keeps the health it has. The position entry is not read here.
    if (!store.KeyExists(HealthKey(), kActorsFile)) return;
    m_CurrentHealthPoints = store.Read<int>(HealthKey(), kActorsFile);
}

}  // namespace qm
