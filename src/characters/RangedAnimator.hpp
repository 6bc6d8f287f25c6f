#pragma once
// The player's front: a character front that also knifes, aims and fires in the four directions.

#include "characters/CharacterAnimator.hpp"

namespace qm {

class RangedAnimator : public CharacterAnimator {
public:
    static constexpr const char* kMeleePrefix = "Melee_";
    static constexpr const char* kAimPrefix = "Aim_";
    static constexpr const char* kFirePrefix = "Fire_";

    void PlayMeleeAnimation(Vector2 t_Direction) { PlayDirectionAnimation(kMeleePrefix, t_Direction); }
    void PlayAimAnimation(Vector2 t_Direction) { PlayDirectionAnimation(kAimPrefix, t_Direction); }
    void PlayFireAnimation(Vector2 t_Direction) { PlayDirectionAnimation(kFirePrefix, t_Direction); }
};

}  // namespace qm
