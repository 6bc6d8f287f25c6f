/*
 * Returns the running totals as a line on the first call, then nothing until the caller's clock
 * has advanced a full second.
 */
#include "engine/platform/PresentTally.hpp"

#include <cstdio>

namespace eng {

std::optional<std::string> PresentTally::Report(double t_Seconds) {
    if (m_LastReport >= 0.0 && t_Seconds - m_LastReport < 1.0) return std::nullopt;
    m_LastReport = t_Seconds;
    char line[128];
    std::snprintf(line, sizeof line, "[PresentTally] %.3f s: %ld frames, %ld presents", t_Seconds, m_Frames,
                  m_Presents);
    return std::string(line);
}

}  // namespace eng
