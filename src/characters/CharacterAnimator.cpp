/*
 * Walk and idle differ only in the clip prefix handed to PlayDirectionAnimation, and a finished
 * clip falls back to idle unless m_Dead is set.
 */
#include "characters/CharacterAnimator.hpp"

namespace qm {

void CharacterAnimator::PlayWalkAnimation(Vector2 t_WalkDirection) {
    PlayDirectionAnimation(kWalkPrefix, t_WalkDirection);
}

void CharacterAnimator::PlayIdleAnimation(Vector2 t_CurrentDirection) {
    PlayDirectionAnimation(kIdlePrefix, t_CurrentDirection);
}

void CharacterAnimator::AnimationFinishedEvent() {
    ActorAnimator::AnimationFinishedEvent();
    if (m_Dead) return;
    PlayIdleAnimation(m_CurrentDirection);
}

}  // namespace qm
