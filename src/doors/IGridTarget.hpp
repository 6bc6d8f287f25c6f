#pragma once
// What a knife or a shot hits on the grid: a character, found through the collider it met. The
// mover and the gun sit below the characters, so they reach the one they hit through this
// interface (Character implements it) rather than through the character class itself.

#include "doors/GameTypes.hpp"

namespace qm {

class IGridTarget {
public:
    virtual ~IGridTarget() = default;

    virtual void TakeDamage(int t_Damage, DamageType t_Type) = 0;
    virtual bool IsDead() const = 0;
    virtual int GetHealthPoints() const = 0;
    // One tile along the direction, if the tile there can be entered.
    virtual void Push(Vector2Int t_PushDirection) = 0;
    virtual Vector2Int GetTilePosition() const = 0;
};

}  // namespace qm
