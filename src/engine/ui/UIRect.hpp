#pragma once
// Rectangles of the interface. A UIRect is in canvas units (interface pixels before the canvas
// scale), y up from the bottom of the canvas, as layouts are written. A PixelRect (the drawing
// code's) is in picture pixels, y down from the top, as the picture and the pointer are.

#include <cmath>
#include <ostream>

#include "engine/base/Vector.hpp"
#include "engine/render/Drawable.hpp"

namespace eng {

struct UIRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 t_Point) const {
        return t_Point.x >= x && t_Point.x < XMax() && t_Point.y >= y && t_Point.y < YMax();
    }
    bool operator==(const UIRect&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const UIRect& r) {
    return os << '(' << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ')';
}

// Does a pointer position (picture pixels) lie on a pixel of the rectangle? Compared as floats,
// so that a wild position (far off screen, not finite) cannot overflow an int conversion.
inline bool PixelRectContains(const PixelRect& t_Rect, Vector2 t_Point) {
    const float px = std::floor(t_Point.x), py = std::floor(t_Point.y);
    return px >= static_cast<float>(t_Rect.x) && px < static_cast<float>(t_Rect.x + t_Rect.width) &&
           py >= static_cast<float>(t_Rect.y) && py < static_cast<float>(t_Rect.y + t_Rect.height);
}

}  // namespace eng
