#pragma once
// What the player's mover and gun ask of the player they are mounted on: the damage of its knife
// (which the melee upgrade raises during a run) and its class (the gun's cut-ins show the
// class's portrait). PlayerCharacter implements it; the parts find it on their own object, so
// they need no knowledge of the character classes above them.

#include "doors/GameTypes.hpp"

namespace qm {

class IPlayerTraits {
public:
    virtual ~IPlayerTraits() = default;

    virtual int GetKnifeDamage() const = 0;
    virtual PlayerClass GetClassType() const = 0;
};

}  // namespace qm
