#pragma once
// Keeps frames on a steady grid of 1/rate seconds. Each frame is due one period after the last
// one was due (not after it ended), so a late wake-up shortens the next wait instead of
// drifting; a frame that runs more than a whole period late starts the grid afresh rather than
// rushing to catch up.

#include <chrono>

namespace eng {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // How long to wait from t_Now before the next frame starts; zero when uncapped (rate <= 0)
    // or already late.
    Clock::duration Wait(Clock::time_point t_Now, int t_FrameRate);

private:
    Clock::time_point m_LastDue{};
    int m_Rate = 0;
    bool m_Started = false;
};

}  // namespace eng
