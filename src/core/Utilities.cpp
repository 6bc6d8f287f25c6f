/*
 * Snaps positions to the pixel grid and tests characters for being vowels, both without any state.
 */
#include "core/Utilities.hpp"

#include <cmath>
#include <string_view>

#include "engine/base/Mathf.hpp"

namespace qm::Utilities {

eng::Vector3 PixelSnapper::PixelSnappedPosition(eng::Vector3 t_Position, SnapType t_SnapType) {
    float (*snap)(float) = nullptr;
    switch (t_SnapType) {
        case SnapType::ROUND: snap = eng::Mathf::RoundHalfEven; break;
        case SnapType::FLOOR: snap = [](float v) { return std::floor(v); }; break;
        case SnapType::CEILING: snap = [](float v) { return std::ceil(v); }; break;
    }
    if (snap == nullptr) return {0, 0, 0};
    // Scales to whole pixels, snaps, and scales back: x = 1.3 is 20.8 pixels, so ROUND gives 21 /
    // 16 = 1.3125 and FLOOR gives 20 / 16 = 1.25.
    return {snap(t_Position.x * m_PixelsPerUnit) / m_PixelsPerUnit,
            snap(t_Position.y * m_PixelsPerUnit) / m_PixelsPerUnit, 0.0f};
}

bool EnglsihHelper::IsVowel(char C) {
    return std::string_view("aeiouAEIOU").find(C) != std::string_view::npos && C != '\0';
}

}  // namespace qm::Utilities
