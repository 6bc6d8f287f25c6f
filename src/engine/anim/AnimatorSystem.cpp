/*
 * Advances each registered animator by the frame's scaled time, or by real time where
 * UnscaledTime() is true.
 */
#include "engine/anim/AnimatorSystem.hpp"

#include "engine/anim/Animator.hpp"

namespace eng {

void AnimatorSystem::Update() {
    const float scaled = GetWorld().GetTime().DeltaTime();
    const float real = GetWorld().GetTime().UnscaledDeltaTime();
    m_Animators.ForEach([&](Animator& a) { a.Advance(a.UnscaledTime() ? real : scaled); });
}

}  // namespace eng
