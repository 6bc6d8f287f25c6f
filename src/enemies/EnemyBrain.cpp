/*
 * Gives a brain its senses. CheckLineOfSight() takes the player's tiles from the run controller,
 * LineTo() casts from the enemy's tile to one of them, and CheckLinecastHits() judges the hits,
 * leaving the hit point and the last seen tile for a derived brain to act on. MakeDecision() here
 * only logs an error, so a usable brain overrides it.
 */
#include "enemies/EnemyBrain.hpp"

#include "doors/IGameMaster.hpp"
#include "enemies/EnemyCharacter.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/scene/GameObject.hpp"

namespace qm {

void EnemyBrain::Awake() {
    if (m_EnemyCharacter == nullptr) m_EnemyCharacter = GetComponent<EnemyCharacter>();
}

IGameMaster& EnemyBrain::Master() const {
    return m_EnemyCharacter ? *m_EnemyCharacter->Doors().m_GameMaster : IGameMaster::Null();
}

Vector2Int EnemyBrain::EnemyTile() const {
    return m_EnemyCharacter ? m_EnemyCharacter->GetTilePosition() : Vector2Int{};
}

bool EnemyBrain::InHistory(Vector2 t_Tile) const {
    for (const Vector2 chosen : m_PositionHistory)
        if (chosen == t_Tile) return true;
    return false;
}

void EnemyBrain::DebugLog(const std::string& t_Text) const {
    if (m_DebugMode) eng::Log::Info(GetGameObject().Name() + t_Text);
}

void EnemyBrain::NamedLog(const char* t_Before, const char* t_After) const {
    if (m_DebugMode) eng::Log::Info(t_Before + GetGameObject().Name() + t_After);
}

void EnemyBrain::RequestTurnDecision() { MakeDecision(); }

void EnemyBrain::MakeDecision() { eng::Log::Error("EnemyBrain: You need to override this function to use it"); }

void EnemyBrain::ResetBrain() {
    m_HasLineOfSight = false;
    m_PositionHistory.clear();
    m_LastSeenPosition = {0, 0};
}

float EnemyBrain::GetDistanceToPlayer() const {
    const eng::Vector3 here = GetTransform().Position();
    return (Vector2(here.x, here.y) - Vector2(Master().GetPlayerPosition())).Magnitude();
}

bool EnemyBrain::LineTo(Vector2Int t_Target) {
    const eng::Physics2D* physics = GetWorld().FindService<eng::Physics2D>();
    if (physics == nullptr) {
        m_LinecastHits2D.clear();
        return false;
    }
    m_LinecastHits2D = physics->LinecastAll(Vector2(EnemyTile()), Vector2(t_Target), m_LineOfSightMask);
    m_HasLineOfSight = CheckLinecastHits(m_LinecastHits2D);
    return m_HasLineOfSight;
}

bool EnemyBrain::CheckLineOfSight() {
    // LineTo() leaves the flag alone when there is no physics service, so an old sighting is
    // cleared here.
    m_HasLineOfSight = false;
    if (LineTo(Master().GetPlayerPosition())) return true;
    return LineTo(Master().GetPlayerPreviousPosition());
}

bool EnemyBrain::CheckLinecastHits(const std::vector<eng::RaycastHit2D>& t_LinecastHits2D) {
    for (const eng::RaycastHit2D& hit : t_LinecastHits2D) {
        if (hit.CompareTag("Player")) {
            m_HitPosition = {hit.point.x, hit.point.y, 0.0f};
            const Character* player = Master().GetPlayer();
            // The player's present tile is recorded, even when the line aimed at the previous tile
            // found it.
            m_LastSeenPosition = player ? player->GetTilePosition() : Master().GetPlayerPosition();
            return true;
        }
        // With a character 2 tiles away and the player at 4, the loop passes the first and reports
        // the second; a wall at 3 would give false.
        if (hit.CompareTag("Character")) continue;
        m_HitPosition = {hit.point.x, hit.point.y, 0.0f};
        return false;
    }
    // No hits, or other characters alone, count as not seen, and m_HitPosition keeps its old
    // value.
    return false;
}

}  // namespace qm
