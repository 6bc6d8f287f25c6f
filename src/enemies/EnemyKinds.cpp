#include "enemies/EnemyKinds.hpp"

#include "engine/base/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "maze/MazeGenerator.hpp"
#include "movement/GridMover.hpp"

namespace qm {

// ---- Imp ----------------------------------------------------------------------------------------

void EnemyImp::RequestAttack() {
    Character* player = LivingPlayer();
    if (player == nullptr) return;
    const Vector2Int playerTile = Doors().m_GameMaster->GetPlayerPosition();
    if (!CanStrike(playerTile)) {
        SkipTurn();
        return;
    }
    Doors().m_StatTracker->SetKilledByEnemy(m_CharacterData ? m_CharacterData->GetCharacterName() : m_ActorName);
    m_AttackedThisTurn = true;
    if (m_CharacterData) PlaySoundPitchShift(m_CharacterData->GetAttackClip(), 1.0f);
    StrikeTowards(playerTile);
    // The push lands only where the grid lets the player in; the blow lands either way.
    player->Push(playerTile - m_CurrentPosition);
    player->TakeDamage(1, DamageType::MELEE);
    m_CurrentActionPoints = 0;
    EndTurn();
}

// ---- Skeleton -----------------------------------------------------------------------------------

void EnemySkelly::TakeDamage(int t_Damage, DamageType t_Type) {
    // The earlier state is kept because the base call may change it: neither a killing blow nor a
    // hit on a dead skeleton raises a bug.
    const bool wasDead = m_Dead;
    EnemyCharacter::TakeDamage(t_Damage, t_Type);
    if (wasDead || m_Dead) return;
    const MazeGenerator* maze = MazeGenerator::m_Instance;
    if (maze == nullptr) return;
    const std::vector<MazeTile*> free = maze->GetPathNeighbors(m_CurrentPosition);
    if (free.empty()) return;
    const MazeTile* tile = free[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(free.size())))];
    Doors().m_EnemyMaster->RequestSpawn(EnemyType::BUG, Vector2(tile->Index));
}

// ---- Bloater ------------------------------------------------------------------------------------

namespace {

// What the blast meets on one tile: the character standing there before the wall or anything
// else. An item under an enemy (the gas can, a box) must not shield it, and which of the two the
// physics lists first depends only on the order their objects were made, which a resumed run
// does not share with the unbroken one.
eng::Collider2D* BlastTarget(const eng::Physics2D& t_Physics, Vector2 t_Point, int t_Mask) {
    const std::vector<eng::Collider2D*> found =
        t_Physics.OverlapBoxAll(t_Point, Vector2{EnemyBloater::kProbeSize, EnemyBloater::kProbeSize}, 0.0f, t_Mask);
    for (const char* tag : {"Player", "Character", "Level"})
        for (eng::Collider2D* collider : found)
            if (collider->CompareTag(tag)) return collider;
    return nullptr;
}

}  // namespace

void EnemyBloater::Die() {
    EnemyCharacter::Die();
    Explode();
}

void EnemyBloater::Reset() {
    EnemyCharacter::Reset();
    // A pooled bloater is used again, and the next one must not start with the explosion showing.
    if (m_ParticleExplosion) m_ParticleExplosion->SetActive(false);
}

void EnemyBloater::Explode() {
    if (m_ParticleExplosion) m_ParticleExplosion->SetActive(true);
    DamageAdjacentTiles();
}

void EnemyBloater::DamageAdjacentTiles() {
    const eng::Physics2D* physics = GetWorld().FindService<eng::Physics2D>();
    if (physics == nullptr) return;
    const int mask = m_ExplosionMask != 0 ? m_ExplosionMask : eng::kDefaultRaycastLayers;
    const Vector2Int centre = m_CurrentPosition;
    for (const Vector2Int offset : kBlastOrder) {
        const Vector2 point(centre + offset);
        if (eng::Collider2D* hit = BlastTarget(*physics, point, mask)) DamageCollider(*hit, point);
    }
}

void EnemyBloater::DamageCollider(eng::Collider2D& t_HitCollider, Vector2 t_Point) {
    if (t_HitCollider.CompareTag("Character") || t_HitCollider.CompareTag("Player")) {
        Actor* actor = t_HitCollider.GetGameObject().GetComponent<Actor>();
        if (actor == nullptr) return;
        if (t_HitCollider.CompareTag("Player"))
            Doors().m_StatTracker->SetKilledByEnemy(m_CharacterData ? m_CharacterData->GetCharacterName()
                                                                    : m_ActorName);
        actor->TakeDamage(1, DamageType::MELEE);
        return;
    }
    if (t_HitCollider.CompareTag("Level")) {
        if (MazeGenerator* maze = MazeGenerator::m_Instance) maze->RequestDynamicBreakTile(ToTile(t_Point));
    }
}

}  // namespace qm
