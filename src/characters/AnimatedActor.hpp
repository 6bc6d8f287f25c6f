#pragma once
// An actor with an animator front: its death plays the death animation, and it can be hidden
// (the hide state shows nothing). The front turns requests such as "walk towards (1, 0)" into
// states of the character's animator; every request goes through one of the protected hooks
// below, which forward to the front when there is one and do nothing otherwise.

#include <string>

#include "characters/Actor.hpp"

namespace qm {

class ActorAnimator;

class AnimatedActor : public Actor {
public:
    ActorAnimator* m_ActorAnimator = nullptr;

    void Die() override;
    virtual void Hide();
    // The animator front follows the run's time scale through the run controller's door.
    void SetDoors(const GameDoors& t_Doors) override;

protected:
    virtual void AnimatorRequestDeath();
    virtual void AnimatorRequestHide();
    virtual void AnimatorPlay(const std::string& t_AnimName);
    virtual void AnimatorPlayDirected(const std::string& t_AnimName, Vector2 t_Direction);
    virtual void AnimatorPlayWalk(Vector2 t_Direction);
    virtual void AnimatorPlayIdle(Vector2 t_Direction);
    virtual void AnimatorSetAnimationSet(const std::string& t_AnimationSet);
};

}  // namespace qm
