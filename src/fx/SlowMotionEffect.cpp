/*
 * Runs the hit-stop as a routine: wait, slow the clocks, wait again, restore them. SetScale is the
 * one place that changes time here, and a valid m_Routine marks a stop in progress.
 */
#include "fx/SlowMotionEffect.hpp"

#include "engine/scene/World.hpp"

namespace qm {

void SlowMotionEffect::Awake() { eng::ClaimInstance(m_Instance, *this, false); }

void SlowMotionEffect::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

void SlowMotionEffect::OnDisable() {
    // Switching the object off ends its routines; the clock must not stay slowed.
    if (!m_Routine.Valid()) return;
    m_Routine = {};
    SetScale(1.0f);
}

void SlowMotionEffect::RequestStopMotion() {
    StopRoutine(m_Routine);
    m_Routine = StartRoutine(StopMotion());
}

eng::Routine SlowMotionEffect::StopMotion() {
    co_await WaitUnpaused(m_SlowMotionDelayDuration);
    SetScale(m_SlowMotionTimeScale);
    co_await WaitUnpaused(m_SlowMotionDuration);
    SetScale(1.0f);
    m_Routine = {};
}

eng::Routine SlowMotionEffect::WaitUnpaused(float t_Seconds) {
    float left = t_Seconds;
    // The small tolerance keeps a rounding remainder from costing one more frame.
    while (left > 1e-5f) {
        co_await eng::NextFrame{};
        const eng::Time& time = GetWorld().GetTime();
        if (!time.Paused()) left -= time.UnscaledDeltaTime();
    }
}

void SlowMotionEffect::SetScale(float t_Scale) {
    eng::Time& time = GetWorld().GetTime();
    time.SetTimeScale(t_Scale);
    // The physics step shrinks with the scale, so the number of steps per real second stays the
    // same: at 0.0125 it is 0.0125 / 90, about 0.00014 game seconds.
    time.SetFixedDeltaTime(t_Scale * kPhysicsStep);
    if (!time.Paused()) m_GameMaster->SetGameTimeScale(t_Scale);
}

}  // namespace qm
