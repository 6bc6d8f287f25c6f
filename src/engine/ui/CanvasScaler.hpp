#pragma once
// How big one interface pixel is on the picture. The interface is laid out for a reference
// resolution; the scaler turns the pixel size of the camera that shows it into a scale factor,
// so that the interface lines up with the cropped, pixel-perfect view rather than with the
// whole window. Kept as pure functions so that every mode can be checked without a scene.

#include <cstdint>

#include "engine/base/Vector.hpp"

namespace eng {

enum class CanvasScaleMode : std::uint8_t {
    ConstantPixelSize,    // a fixed scale factor
    ScaleWithScreenSize,  // from the reference resolution, by the match mode below
};

enum class ScreenMatchMode : std::uint8_t {
    MatchWidthOrHeight = 0,  // blend of width and height scale, in log space, by a weight
    Expand = 1,              // the smaller of the two scales: the whole layout stays visible
    Shrink = 2,              // the larger of the two: the layout fills the picture
};

struct CanvasScalerSettings {
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{384.0f, 216.0f};
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 = width, 1 = height
    float scaleFactor = 1.0f;         // constant pixel size mode
    // Interface pixels per world unit, for widgets that move in world units.
    float referencePixelsPerUnit = 16.0f;
};

namespace CanvasScaler {

// The scale-with-screen-size computation on a pixel size (w, h) and a reference (rw, rh):
//   match:  2 ^ (log2(w / rw) + (log2(h / rh) - log2(w / rw)) * m), m clamped to 0..1
//   expand: Min(w / rw, h / rh)
//   shrink: Max(w / rw, h / rh)
// Any other mode gives 0, and so does a size or reference that is not positive and finite
// (there is no meaningful scale for an empty picture).
float ScaleWithScreenSize(Vector2 t_PixelSize, Vector2 t_Reference, ScreenMatchMode t_Mode, float t_Match);

// The scale factor the settings give for a camera pixel size.
float ScaleFactor(const CanvasScalerSettings& t_Settings, Vector2 t_PixelSize);

}  // namespace CanvasScaler

}  // namespace eng
