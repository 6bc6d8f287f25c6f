/*
 * Computes the scale factor from plain sizes and settings, holding no state. A result of 0 means
 * no usable scale, so callers must test it before dividing.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>

namespace eng::CanvasScaler {

namespace {
constexpr float kLogBase = 2.0f;

bool Positive(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y) && v.x > 0.0f && v.y > 0.0f; }

// Logarithm to kLogBase; log2 itself for the exact powers of two the reference sizes give.
float LogBase(float v) { return std::log2(v) / std::log2(kLogBase); }
}  // namespace

float ScaleWithScreenSize(Vector2 t_PixelSize, Vector2 t_Reference, ScreenMatchMode t_Mode, float t_Match) {
    // Also keeps zero and negative ratios away from the logarithms below.
    if (!Positive(t_PixelSize) || !Positive(t_Reference)) return 0.0f;
    const float sx = t_PixelSize.x / t_Reference.x;
    const float sy = t_PixelSize.y / t_Reference.y;
    switch (t_Mode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float m = std::isfinite(t_Match) ? std::clamp(t_Match, 0.0f, 1.0f) : 0.0f;
            const float logW = LogBase(sx);
            const float logH = LogBase(sy);
            // Blending logarithms gives a geometric mean: for 768 by 864 on a 384 by 216
            // reference, the ratios are 2 and 4, and m = 0.5 gives 2 ^ 1.5, about 2.83.
            return std::pow(kLogBase, logW + (logH - logW) * m);
        }
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
    }
    return 0.0f;
}

float ScaleFactor(const CanvasScalerSettings& t_Settings, Vector2 t_PixelSize) {
    // The fixed factor is returned unchecked, even if zero or negative.
    if (t_Settings.scaleMode == CanvasScaleMode::ConstantPixelSize) return t_Settings.scaleFactor;
    return ScaleWithScreenSize(t_PixelSize, t_Settings.referenceResolution, t_Settings.matchMode,
                               t_Settings.matchWidthOrHeight);
}

}  // namespace eng::CanvasScaler
