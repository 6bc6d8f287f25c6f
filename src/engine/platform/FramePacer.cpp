/*
 * Works out how long to wait but never sleeps; the caller does that, and the due time kept between
 * calls holds the grid.
 */
#include "engine/platform/FramePacer.hpp"

namespace eng {

FramePacer::Clock::duration FramePacer::Wait(Clock::time_point t_Now, int t_FrameRate) {
    if (t_FrameRate <= 0) {
        m_Started = false;
        return Clock::duration::zero();
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / t_FrameRate));
    if (!m_Started || t_FrameRate != m_Rate) {
        m_Started = true;
        m_Rate = t_FrameRate;
        m_LastDue = t_Now;
        return Clock::duration::zero();
    }
    const Clock::time_point due = m_LastDue + period;
    if (t_Now >= due) {
        // At 100 frames a second, 4 ms late keeps the grid, while 15 ms late restarts it from now.
        m_LastDue = (t_Now - due > period) ? t_Now : due;
        return Clock::duration::zero();
    }
    m_LastDue = due;
    return due - t_Now;
}

}  // namespace eng
