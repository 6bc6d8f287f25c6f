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
    co_await WaitUnpaused(m_SlowMotionDelayDuration);
    SetScale(m_SlowMotionTimeScale);
    co_await WaitUnpaused(m_SlowMotionDuration);
    SetScale(1.0f);
    m_Routine = {};
}

eng::Routine SlowMotionEffect::WaitUnpaused(float t_Seconds) {
    float left = t_Seconds;
    while (left > 1e-5f) {
        co_await eng::NextFrame{};
        const eng::Time& time = world().time();
        if (!time.paused()) left -= time.unscaledDeltaTime();
    }
}

void SlowMotionEffect::SetScale(float t_Scale) {
    eng::Time& time = world().time();
    time.setTimeScale(t_Scale);
    time.setFixedDeltaTime(t_Scale * kPhysicsStep);
    if (!time.paused()) m_GameMaster->SetGameTimeScale(t_Scale);
}

}  // namespace qm
