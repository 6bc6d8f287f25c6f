#pragma once
// The three enemy kinds with rules of their own.
//  - EnemyImp: its attack has no reach test of its own (its brain decides) and pushes the player
//    one tile away before it hurts.
//  - EnemySkelly: when hurt and still standing it raises a bug on a random free neighbouring tile.
//  - EnemyBloater: when it dies it explodes: every character on the eight tiles around takes one
//    point of damage and inner walls and fences there break. A bloater that kills a neighbouring
//    bloater sets off that one's explosion within the same call.

#include <array>

#include "enemies/EnemyCharacter.hpp"

namespace eng {
class GameObject;
}

namespace qm {

class EnemyImp : public EnemyCharacter {
public:
    void RequestAttack() override;
};

class EnemySkelly : public EnemyCharacter {
public:
    void TakeDamage(int t_Damage, DamageType t_Type) override;
};

class EnemyBloater : public EnemyCharacter {
public:
    // The eight neighbours in the order the blast reaches them: left, right, up, down, up-left,
    // up-right, down-left, down-right.
    static constexpr std::array<Vector2Int, 8> kBlastOrder{Vector2Int{-1, 0},  Vector2Int{1, 0},  Vector2Int{0, 1},
                                                           Vector2Int{0, -1},  Vector2Int{-1, 1}, Vector2Int{1, 1},
                                                           Vector2Int{-1, -1}, Vector2Int{1, -1}};
    // The side of the box searched on each neighbouring tile.
    static constexpr float kProbeSize = 0.25f;

    // Layers the blast searches; every layer the physics queries consider by default.
    int m_ExplosionMask = 0;
    // Holds the explosion effect; inactive until the bloater dies.
    eng::GameObject* m_ParticleExplosion = nullptr;

    void Die() override;
    void Reset() override;

    void Explode();
    void DamageAdjacentTiles();
    void DamageCollider(eng::Collider2D& t_HitCollider, Vector2 t_Point);
};

}  // namespace qm
