/*
 * Runs the hit-stop as one routine: wait, slow the clocks, wait again, restore them. The routine
 * handle doubles as the running flag, so it is cleared wherever the stop ends.
 */
#include "fx/SlowMotionEffect.hpp"

#include "engine/scene/World.hpp"

namespace qm {

void SlowMotionEffect::Awake() { eng::ClaimInstance(m_Instance, *this, false); }

void SlowMotionEffect::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

void SlowMotionEffect::OnDisable() {
    // Switching the object off ends its routines; the clock must not stay slowed.
    if (!m_Routine.valid()) return;
    m_Routine = {};
    SetScale(1.0f);
}

void SlowMotionEffect::RequestStopMotion() {
    StopRoutine(m_Routine);
    m_Routine = StartRoutine(StopMotion());
}

eng::Routine SlowMotionEffect::StopMotion() {
    co_await eng::WaitForSecondsRealtime{m_SlowMotionDelayDuration};
    SetScale(m_SlowMotionTimeScale);
    co_await eng::WaitForSecondsRealtime{m_SlowMotionDuration};
    SetScale(1.0f);
    m_Routine = {};
}

void SlowMotionEffect::SetScale(float t_Scale) {
    eng::Time& time = world().time();
    time.setTimeScale(t_Scale);
    // The physics step shrinks with the time scale, so steps keep their rate in real time: at
    // 0.0125 a step is 0.0125 / 90, about 0.00014 seconds.
    time.setFixedDeltaTime(t_Scale * kPhysicsStep);
    m_GameMaster->SetGameTimeScale(t_Scale);
}

}  // namespace qm
