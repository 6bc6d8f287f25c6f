#pragma once
// The front of every character: walk and idle in the four directions, and, once a one-shot clip
// (a knife, a shot, a hurt) has finished, back to the idle of the last facing.

#include "characters/ActorAnimator.hpp"

namespace qm {

class CharacterAnimator : public ActorAnimator {
public:
    static constexpr const char* kWalkPrefix = "Base Layer.Walk_";
    static constexpr const char* kIdlePrefix = "Base Layer.Idle_";

    virtual void PlayWalkAnimation(Vector2 t_WalkDirection);
    virtual void PlayIdleAnimation(Vector2 t_CurrentDirection);

    void AnimationFinishedEvent() override;
};

}  // namespace qm
