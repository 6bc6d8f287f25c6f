#include "movement/PlayerMover.hpp"

#include "doors/IGridTarget.hpp"
#include "doors/IPlayerTraits.hpp"
#include "doors/IUsableItem.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "maze/MazeGenerator.hpp"

namespace qm {

namespace {

// Half a unit wide, so a probe at tile (3, 4) covers 2.75 to 3.25 across and does not reach the
// centres of neighbouring tiles.
const Vector2 kProbe{PlayerMover::kProbeSize, PlayerMover::kProbeSize};

}  // namespace

int PlayerMover::KnifeDamage() const {
    const IPlayerTraits* player = GetComponent<IPlayerTraits>();
    return player ? player->GetKnifeDamage() : 1;
}

void PlayerMover::UseItemOf(const eng::Collider2D& t_Collider) {
    if (IUsableItem* item = t_Collider.GetGameObject().GetComponentInParent<IUsableItem>()) item->RequestUseItem();
}

bool PlayerMover::IsHeldByAnother(Vector2Int t_Tile) const {
    const MazeGenerator* maze = MazeGenerator::m_Instance;
    if (maze == nullptr) return false;
    const MazeTile* tile = maze->GetMazeTile(t_Tile);
    return tile != nullptr && tile->Value == TileType::CHARACTER;
}

void PlayerMover::RequestMove(Vector2Int t_DesiredMove) {
    if (m_Moving || t_DesiredMove == Vector2Int{0, 0}) return;
    const Vector2Int tile = GetPosition();
    const Vector2Int target = tile + t_DesiredMove;
    eng::Physics2D& physics = GetWorld().GetService<eng::Physics2D>();

    eng::Collider2D* blocker = physics.OverlapBox(Vector2(target), kProbe, 0.0f, m_MovementCollisionMask);
    // An enemy's body slides for a while after its step was accepted, but the maze marks the
    // tile as held at once: without this the player could walk into the tile the enemy is
    // entering and the two would share it.
    if ((blocker == nullptr || blocker->CompareTag("Player")) && IsHeldByAnother(target)) {
        SetDirection(Vector2(t_DesiredMove));
        m_Collision = true;
        StartRoutine(CollisionDelay());
        PunchDirection();
        return;
    }
    if (blocker != nullptr && !blocker->CompareTag("Player")) {
        SetDirection(Vector2(t_DesiredMove));
        if (blocker->CompareTag("Collision_Interactable")) {
            UseItemOf(*blocker);
            m_Collision = true;
            // Held as the motion routine: a push that lands during the pause stops it (and then
            // clears the collision flag itself, see GridMover::RequestPush).
            m_MoveRoutine = StartRoutine(InteractionDelay());
        } else if (blocker->CompareTag("Character")) {
            KnifeAttack(*blocker, t_DesiredMove);
        } else {
            m_Collision = true;
            StartRoutine(CollisionDelay());
        }
        PunchDirection();
        return;
    }

    m_MeleeCollision = false;
    m_Moving = true;
    m_CurrentPosition = target;
    // The pick-up is used as the step starts, before the body arrives.
    if (eng::Collider2D* item = physics.OverlapBox(Vector2(target), kProbe, 0.0f, m_DefaultLayerMask);
        item != nullptr && item->CompareTag("Item"))
        UseItemOf(*item);
    if (MazeGenerator* maze = MazeGenerator::m_Instance) maze->UpdateMazePosition(TileType::CHARACTER, tile, target);
    m_MoveRoutine = StartRoutine(LerpMovePosition(Vector2(t_DesiredMove), Vector2(tile), Vector2(target)));
}

void PlayerMover::KnifeAttack(eng::Collider2D& t_Target, Vector2Int t_Direction) {
    IGridTarget* enemy = t_Target.GetGameObject().GetComponentInParent<IGridTarget>();
    if (enemy != nullptr) {
        // The kill is counted before the blow lands: a bloater's blast can kill the player
        // inside it, and the first death's save point must hold the kill that caused it.
        const int damage = KnifeDamage();
        if (!enemy->IsDead() && enemy->GetHealthPoints() <= damage) m_Doors.m_StatTracker->KnifeKill();
        enemy->TakeDamage(damage, DamageType::MELEE);
        if (enemy->IsDead()) enemy->Push(t_Direction);
        m_Doors.m_ParticleEffects->RequestSlashEffect(Vector2(enemy->GetTilePosition()));
    }
    m_Collision = false;
    m_MeleeCollision = true;
    m_Doors.m_CameraEffects->RequestPlayCutscene(AnimatedPlayerAction::KNIFE, PlayerClass::NONE);
    m_Doors.m_CameraEffects->RequestShake();
    m_MeleeDelayRoutine = StartRoutine(MeleeDelay());
}

eng::Routine PlayerMover::CollisionDelay() {
    // The wait keeps the m_MoveTime of the first bump; later changes to it do not alter this
    // pause.
    if (!m_CollisionWaitTime) m_CollisionWaitTime = eng::WaitForSeconds{m_MoveTime};
    co_await *m_CollisionWaitTime;
    m_Moving = false;
    m_MeleeCollision = false;
    m_Collision = false;
}

eng::Routine PlayerMover::MeleeDelay() {
    if (!m_MeleeWaitTime) m_MeleeWaitTime = eng::WaitForSeconds{kMeleeDelay};
    co_await *m_MeleeWaitTime;
    m_Moving = false;
    m_MeleeCollision = false;
    m_Collision = false;
}

eng::Routine PlayerMover::InteractionDelay() {
    if (!m_InteractionWaitTime) m_InteractionWaitTime = eng::WaitForSeconds{kInteractionDelay};
    co_await *m_InteractionWaitTime;
    m_Moving = false;
    m_MeleeCollision = false;
    m_Collision = false;
}

Vector2 PlayerMover::GetLockOnEnemyDirection(Vector2) {
    Vector2 result{0, 0};
    const Vector2 origin = Vector2(GetPosition());
    const eng::Physics2D& physics = GetWorld().GetService<eng::Physics2D>();
    for (const Vector2Int direction : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
        // The ray starts inside the player's own box; the first thing it meets is the first
        // collider that is not the player's.
        for (const eng::RaycastHit2D& hit :
             physics.RaycastAll(origin, Vector2(direction), kLockOnDistance, m_MovementCollisionMask)) {
            if (hit.collider->CompareTag("Player") || &hit.collider->GetGameObject() == &GetGameObject()) continue;
            if (hit.collider->CompareTag("Character")) result = Vector2(direction);
            break;
        }
    }
    return result;
}

}  // namespace qm
