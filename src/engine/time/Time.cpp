#include "engine/time/Time.hpp"

#include <algorithm>

namespace eng {

void Time::Advance(float t_RealDelta) {
    const float real = std::clamp(t_RealDelta, 0.0f, kMaximumDeltaTime);
    m_UnscaledDeltaTime = real;
    m_DeltaTime = m_Paused ? 0.0f : real * m_TimeScale;
    m_Time += m_DeltaTime;
    m_UnscaledTime += real;
    m_FixedAccumulator += m_DeltaTime;
    ++m_FrameCount;
}

int Time::TakeFixedSteps() {
    int steps = 0;
    // A small bound keeps a long frame from running away; the remainder is dropped.
    while (m_FixedAccumulator >= m_FixedDeltaTime && steps < 8) {
        m_FixedAccumulator -= m_FixedDeltaTime;
        ++steps;
    }
    if (steps == 8) m_FixedAccumulator = 0.0f;
    return steps;
}

}  // namespace eng
