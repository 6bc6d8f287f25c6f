#pragma once
// Frame time of one world: the scaled and the real delta, the global time scale and the fixed
// physics step. Waits in routines count `time` (scaled) or `unscaledTime` (real).
//
// The game clock can be paused apart from the time scale: while paused the scaled delta is zero
// (no scaled wait, motion, fixed step, animation or tween on scaled time advances) and real time
// runs on, so a menu shown over the paused game still animates and counts. The time scale is kept
// as it was set, whoever sets it while paused, and applies again once the pause ends.

namespace eng {

class Time {
public:
    float DeltaTime() const { return m_DeltaTime; }
    float UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    float GetTime() const { return m_Time; }
    float UnscaledTime() const { return m_UnscaledTime; }
    float TimeScale() const { return m_TimeScale; }
    bool Paused() const { return m_Paused; }
    void SetPaused(bool t_Paused) { m_Paused = t_Paused; }
    void SetTimeScale(float t_Scale) { m_TimeScale = t_Scale < 0.0f ? 0.0f : t_Scale; }
    // The fixed step is counted in scaled time, so a low time scale runs fewer steps.
    float FixedDeltaTime() const { return m_FixedDeltaTime; }
    void SetFixedDeltaTime(float t_Step) { m_FixedDeltaTime = t_Step > 0.0001f ? t_Step : 0.0001f; }
    long FrameCount() const { return m_FrameCount; }

    // A frame longer than this (a stall, a debugger) is counted as this long.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Called once per frame by the world with the real time that passed.
    void Advance(float t_RealDelta);
    // Number of fixed steps owed since the last call; consumes them.
    int TakeFixedSteps();

private:
    float m_DeltaTime = 0.0f;
    float m_UnscaledDeltaTime = 0.0f;
    float m_Time = 0.0f;
    float m_UnscaledTime = 0.0f;
    float m_TimeScale = 1.0f;
    bool m_Paused = false;
    float m_FixedDeltaTime = 1.0f / 90.0f;
    float m_FixedAccumulator = 0.0f;
    long m_FrameCount = 0;
};

}  // namespace eng
