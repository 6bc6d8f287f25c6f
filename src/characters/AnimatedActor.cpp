/*
 * Runs the shared death rules before requesting the death animation.
 */
#include "characters/AnimatedActor.hpp"

namespace qm {

void AnimatedActor::Die() {
    Actor::Die();
    AnimatorRequestDeath();
}

void AnimatedActor::Hide() { AnimatorRequestHide(); }

}  // namespace qm
