/*
 * Formats each part of a play time on its own, with no carry between them: 75 seconds reads "75".
 */
#include "stats/PlaytimeText.hpp"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr float kLargestPart = 999999.0f;

std::string TwoDigits(float t_Part) {
    // The bounds come before the cast, since converting NaN or an oversized float to long is
    // undefined. 7.9 gives "07".
    const float safe = std::isfinite(t_Part) && t_Part > 0.0f ? std::min(t_Part, kLargestPart) : 0.0f;
    const long whole = static_cast<long>(safe);
    return (whole < 10 ? "0" : "") + std::to_string(whole);
}

}  // namespace

std::string FormatPlaytime(float t_Hours, float t_Minutes, float t_Seconds) {
    return TwoDigits(t_Hours) + ":" + TwoDigits(t_Minutes) + ":" + TwoDigits(t_Seconds);
}

}  // namespace qm
