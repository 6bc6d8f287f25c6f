/*
 * Decides whether a pixel belongs to a control's hit area by comparing its horizontal and vertical
 * distances from the rectangle's centre.
 */
#include "input/TouchTargetArea.hpp"

#include <cmath>

namespace qm {

bool TouchTargetArea::HitTest(eng::Vector2 t_Pixel, const eng::PixelRect& t_Rect) const {
    // From the centre, in picture pixels (y grows downwards).
    const float across = t_Pixel.x - (static_cast<float>(t_Rect.x) + static_cast<float>(t_Rect.width) / 2.0f);
    const float down = t_Pixel.y - (static_cast<float>(t_Rect.y) + static_cast<float>(t_Rect.height) / 2.0f);
    switch (m_Shape) {
        case Shape::UP: return -down > std::fabs(across);
        case Shape::DOWN: return down > std::fabs(across);
        // The diagonals belong to the side arms: at across -10, down -10, UP fails (10 > 10) and
        // LEFT holds (10 >= 10).
        case Shape::LEFT: return -across >= std::fabs(down);
        case Shape::RIGHT: return across >= std::fabs(down);
        case Shape::WHOLE: break;
    }
    return true;
}

}  // namespace qm
