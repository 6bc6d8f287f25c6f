#pragma once
// Radial dead zone for an analogue stick: a worn stick rests a little off centre, so small
// deflections read as zero, and the rest of the travel is stretched back to the full 0..1 so
// the stick still reaches full speed at its rim.

#include <algorithm>

#include "engine/base/Vector.hpp"

namespace eng {

inline Vector2 ApplyRadialDeadZone(Vector2 t_Raw, float t_DeadZone) {
    const float length = t_Raw.Magnitude();
    if (length <= t_DeadZone || length <= 0.0f) return {};
    const float dead = std::clamp(t_DeadZone, 0.0f, 0.99f);
    const float scaled = std::min(1.0f, (length - dead) / (1.0f - dead));
    return t_Raw * (scaled / length);
}

}  // namespace eng
