#pragma once
// Counts how often a window really draws, for measuring what a game at rest costs: the frames
// the loop ran and the pictures that reached the screen. A window keeps one when asked to (an
// environment variable, so a measuring script needs no option the player would see) and logs
// the running totals about once a second, which a script can difference over any span it likes.

#include <optional>
#include <string>

namespace eng {

class PresentTally {
public:
    void CountFrame() { ++m_Frames; }
    void CountPresent() { ++m_Presents; }
    // The totals line when at least a second has passed since the last one (the first comes at
    // the first call), t_Seconds counted from any fixed start.
    std::optional<std::string> Report(double t_Seconds);

private:
    long m_Frames = 0;
    long m_Presents = 0;
    double m_LastReport = -1.0;
};

}  // namespace eng
