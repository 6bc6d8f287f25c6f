/*
 * Passes each registered Animator the frame's time step, real or scaled as its unscaledTime()
 * asks.
 */
#include "engine/anim/AnimatorSystem.hpp"

#include "engine/anim/Animator.hpp"

namespace eng {

void AnimatorSystem::Update() {
    const float scaled = world().time().deltaTime();
    const float real = world().time().unscaledDeltaTime();
    m_Animators.ForEach([&](Animator& a) { a.Advance(a.unscaledTime() ? real : scaled); });
}

}  // namespace eng
