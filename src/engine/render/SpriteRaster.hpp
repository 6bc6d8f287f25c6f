#pragma once
// Which picture pixels a placed sprite covers, and which sprite pixel each of them shows. Sprite
// renderers, tile maps and sprite masks all go through here, so a sprite lands on exactly the
// same pixels whatever draws it. Sampling is nearest-neighbour at pixel centres: a sprite at its
// own scale copies pixel for pixel, a scaled or turned one keeps hard one-bit edges.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Vector.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/Sprite.hpp"

namespace eng {

class Transform;

struct SpritePlacement {
    Vector2Int pivotPixel;  // the picture pixel corner the sprite's pivot sits on
    Vector2 scale{1, 1};    // picture pixels per sprite pixel; negative mirrors about the pivot
    float rotation = 0.0f;  // degrees, counter-clockwise as in the world
};

// The placement of a sprite drawn at t_World in the context's view, scaled by t_Scale (an
// object's lossy scale) and turned by t_Rotation; flips mirror about the pivot.
SpritePlacement PlaceSprite(const DrawContext& t_Context, const Sprite& t_Sprite, Vector3 t_World, Vector2 t_Scale,
                            float t_Rotation, bool t_FlipX, bool t_FlipY);
SpritePlacement PlaceSprite(const DrawContext& t_Context, const Sprite& t_Sprite, const Transform& t_Transform,
                            bool t_FlipX, bool t_FlipY);

// How much a tint colour darkens luminance: its own luminance (Rec. 601 weights), 255 for white.
std::uint8_t TintLuminance(Color t_Tint);

// Writes the sprite's opaque pixels into the context's target, each multiplied by t_Tint (255
// leaves them as drawn), wherever the clip and the mask interaction allow.
void BlitSprite(const DrawContext& t_Context, const Sprite& t_Sprite, const SpritePlacement& t_Placement,
                std::uint8_t t_Tint, MaskInteraction t_Interaction);

// The picture rectangle a placement can touch (before clipping).
PixelRect SpriteBounds(const Sprite& t_Sprite, const SpritePlacement& t_Placement);

// Calls t_Visit(y, x0, x1, row, column0, step) for runs of picture pixels inside t_Clip whose
// centres fall on the sprite: pixels x0 .. x1 - 1 of picture row y show sprite row `row` (0 at
// the top) from column0 on, stepping by `step` (1, or -1 when mirrored; runs of a scaled or
// turned sprite are one pixel long). Opacity is the visitor's call.
template <class Visit>
void RasterSpans(const Sprite& t_Sprite, const SpritePlacement& t_Placement, const PixelRect& t_Clip, Visit&& t_Visit) {
    if (t_Sprite.empty() || t_Clip.empty()) return;
    const Vector2 s = t_Placement.scale;
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(t_Placement.rotation)) return;
    // A pivot a million pixels away (or not a number) cannot land anything on a picture.
    if (!(std::fabs(t_Sprite.pivot.x) < 1e6f) || !(std::fabs(t_Sprite.pivot.y) < 1e6f)) return;
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return;
    const PixelRect area = SpriteBounds(t_Sprite, t_Placement).Intersect(t_Clip);
    if (area.empty()) return;

    const int w = t_Sprite.width;
    const int h = t_Sprite.height;
    const float pivotX = t_Sprite.pivot.x;
    const float pivotY = t_Sprite.pivot.y;

    float turns = t_Placement.rotation / 360.0f;
    turns -= std::floor(turns);
    const bool unrotated = turns < 1e-6f || turns > 1.0f - 1e-6f;

    if (unrotated && std::fabs(s.x) == 1.0f && std::fabs(s.y) == 1.0f) {
        // Pixel for pixel: column and row step by one with x and y, so each row is one run.
        const int dc = s.x > 0 ? 1 : -1;
        const int dr = s.y > 0 ? 1 : -1;
        const int c0 = s.x > 0 ? static_cast<int>(std::floor(pivotX + 0.5f)) - t_Placement.pivotPixel.x
                               : static_cast<int>(std::floor(pivotX - 0.5f)) + t_Placement.pivotPixel.x;
        const int r0 = s.y > 0 ? h - 1 - static_cast<int>(std::floor(pivotY - 0.5f)) - t_Placement.pivotPixel.y
                               : h - 1 - static_cast<int>(std::floor(pivotY + 0.5f)) + t_Placement.pivotPixel.y;
        // Columns c0 + dc * x inside 0 .. w - 1.
        const int xs = std::max(area.x, dc > 0 ? -c0 : c0 - w + 1);
        const int xe = std::min(area.x + area.width, dc > 0 ? w - c0 : c0 + 1);
        if (xe <= xs) return;
        for (int y = area.y; y < area.y + area.height; ++y) {
            const int row = r0 + dr * y;
            if (row >= 0 && row < h) t_Visit(y, xs, xe, row, c0 + dc * xs, dc);
        }
        return;
    }

    // Any other placement: undo turn and scale at each pixel centre to find the sprite pixel.
    float cosA = 1.0f, sinA = 0.0f;
    if (!unrotated) {
        const float quarter = turns * 4.0f;
        const float nearest = std::round(quarter);
        if (std::fabs(quarter - nearest) < 1e-4f) {
            // Quarter turns exactly, so pixel centres never fall on a rounding edge.
            static constexpr float kCos[4] = {1, 0, -1, 0};
            static constexpr float kSin[4] = {0, 1, 0, -1};
            const int q = static_cast<int>(nearest) & 3;
            cosA = kCos[q];
            sinA = kSin[q];
        } else {
            const float radians = t_Placement.rotation * 3.14159265358979f / 180.0f;
            cosA = std::cos(radians);
            sinA = std::sin(radians);
        }
    }
    const float px = static_cast<float>(t_Placement.pivotPixel.x);
    const float py = static_cast<float>(t_Placement.pivotPixel.y);
    const float invX = 1.0f / s.x;
    const float invY = 1.0f / s.y;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const float dy = -(static_cast<float>(y) + 0.5f - py);  // world orientation: y up
        for (int x = area.x; x < area.x + area.width; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - px;
            const float lx = (cosA * dx + sinA * dy) * invX;
            const float ly = (-sinA * dx + cosA * dy) * invY;
            const int col = static_cast<int>(std::floor(pivotX + lx));
            const int fromBottom = static_cast<int>(std::floor(pivotY + ly));
            if (col < 0 || col >= w || fromBottom < 0 || fromBottom >= h) continue;
            t_Visit(y, x, x + 1, h - 1 - fromBottom, col, 1);
        }
    }
}

// Calls t_Visit(x, y, column, row) for every picture pixel inside t_Clip whose centre falls on
// the sprite, with the sprite pixel under it (row 0 at the top). Opacity is the visitor's call.
template <class Visit>
void RasterSprite(const Sprite& t_Sprite, const SpritePlacement& t_Placement, const PixelRect& t_Clip,
                  Visit&& t_Visit) {
    RasterSpans(t_Sprite, t_Placement, t_Clip, [&](int y, int x0, int x1, int row, int col, int step) {
        for (int x = x0; x < x1; ++x, col += step) t_Visit(x, y, col, row);
    });
}

}  // namespace eng
