#include "engine/render/SpriteRaster.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/Framebuffer.hpp"
#include "engine/scene/Transform.hpp"

namespace eng {

namespace {
// A wild scale (a tween overshooting to 1e30, a NaN) must not overflow the int conversion; no
// picture is a million pixels across, so clamping there changes nothing that can be seen.
int ToPixel(float t_Value) {
    if (!(t_Value == t_Value)) return 0;
    return static_cast<int>(std::clamp(t_Value, -1.0e6f, 1.0e6f));
}
}  // namespace

SpritePlacement PlaceSprite(const DrawContext& t_Context, const Sprite& t_Sprite, Vector3 t_World, Vector2 t_Scale,
                            float t_Rotation, bool t_FlipX, bool t_FlipY) {
    const float spritePpu =
        t_Sprite.pixelsPerUnit > 0.0f ? t_Sprite.pixelsPerUnit : ViewTransform::kDefaultPixelsPerUnit;
    const float k = t_Context.view.pixelsPerUnit / spritePpu;
    SpritePlacement p;
    p.pivotPixel = t_Context.WorldToPixel(t_World);
    p.scale = {t_Scale.x * k * (t_FlipX ? -1.0f : 1.0f), t_Scale.y * k * (t_FlipY ? -1.0f : 1.0f)};
    p.rotation = t_Rotation;
    return p;
}

SpritePlacement PlaceSprite(const DrawContext& t_Context, const Sprite& t_Sprite, const Transform& t_Transform,
                            bool t_FlipX, bool t_FlipY) {
    const Vector3 scale = t_Transform.LossyScale();
    return PlaceSprite(t_Context, t_Sprite, t_Transform.Position(), {scale.x, scale.y}, t_Transform.Rotation(), t_FlipX,
                       t_FlipY);
}

PixelRect SpriteBounds(const Sprite& t_Sprite, const SpritePlacement& t_Placement) {
    const bool turned = t_Placement.rotation != 0.0f;
    const float radians = t_Placement.rotation * 3.14159265358979f / 180.0f;
    const float cosA = turned ? std::cos(radians) : 1.0f;
    const float sinA = turned ? std::sin(radians) : 0.0f;
    const float corners[4][2] = {{-t_Sprite.pivot.x, -t_Sprite.pivot.y},
                                 {t_Sprite.width - t_Sprite.pivot.x, -t_Sprite.pivot.y},
                                 {-t_Sprite.pivot.x, t_Sprite.height - t_Sprite.pivot.y},
                                 {t_Sprite.width - t_Sprite.pivot.x, t_Sprite.height - t_Sprite.pivot.y}};
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    const bool finite = std::isfinite(t_Sprite.pivot.x) && std::isfinite(t_Sprite.pivot.y) &&
                        std::isfinite(t_Placement.scale.x) && std::isfinite(t_Placement.scale.y);
    if (!turned && finite) {
        // Unturned, the corners are the scaled edges themselves, which is what the turn below
        // gives with cos 1 and sin 0, less its arithmetic: the case of every tile.
        const float left = corners[0][0] * t_Placement.scale.x;
        const float right = corners[1][0] * t_Placement.scale.x;
        const float bottom = -(corners[0][1] * t_Placement.scale.y);  // the picture's y runs down
        const float top = -(corners[2][1] * t_Placement.scale.y);
        minX = std::min(left, right);
        maxX = std::max(left, right);
        minY = std::min(bottom, top);
        maxY = std::max(bottom, top);
    } else {
        for (const auto& c : corners) {
            const float sx = c[0] * t_Placement.scale.x;
            const float sy = c[1] * t_Placement.scale.y;
            const float wx = cosA * sx - sinA * sy;
            const float wy = sinA * sx + cosA * sy;
            minX = std::min(minX, wx);
            maxX = std::max(maxX, wx);
            minY = std::min(minY, -wy);  // the picture's y runs down
            maxY = std::max(maxY, -wy);
        }
    }
    // A hair of slack so float noise in a turn never drops an edge pixel; RasterSprite rejects
    // pixels that miss the sprite anyway.
    const int x0 = ToPixel(std::floor(minX - 1e-3f)) + t_Placement.pivotPixel.x;
    const int x1 = ToPixel(std::ceil(maxX + 1e-3f)) + t_Placement.pivotPixel.x;
    const int y0 = ToPixel(std::floor(minY - 1e-3f)) + t_Placement.pivotPixel.y;
    const int y1 = ToPixel(std::ceil(maxY + 1e-3f)) + t_Placement.pivotPixel.y;
    return {x0, y0, x1 - x0, y1 - y0};
}

std::uint8_t TintLuminance(Color t_Tint) {
    return static_cast<std::uint8_t>((t_Tint.r * 299 + t_Tint.g * 587 + t_Tint.b * 114 + 500) / 1000);
}

namespace {
// One run of a sprite row onto the picture, compiled once per mask mode and tint so the inner loop
// carries no decisions it does not need.
// 0xff in each byte of t_Bytes that is not zero, 0x00 in each that is.
std::uint64_t NonZeroBytes(std::uint64_t t_Bytes) {
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
    return (((((t_Bytes & kLow7) + kLow7) | t_Bytes) & ~kLow7) >> 7) * 0xffu;
}

std::uint64_t Load8(const std::uint8_t* t_At) {
    std::uint64_t v = 0;
    std::memcpy(&v, t_At, sizeof v);
    return v;
}

// The untinted, unmirrored run, eight pixels at a time: the selects are made on whole words,
// since the compiler leaves the byte loop below scalar (with a branch) when the run has no mask.
// Returns how many pixels it drew.
template <MaskInteraction Mode>
int BlitWords(std::uint8_t* t_Out, const std::uint8_t* t_Mask, const std::uint8_t* t_Lum, const std::uint8_t* t_Alpha,
              int t_Count) {
    int i = 0;
    for (; i + 8 <= t_Count; i += 8) {
        std::uint64_t show = NonZeroBytes(Load8(t_Alpha + i));
        if constexpr (Mode == MaskInteraction::VisibleInsideMask) show &= NonZeroBytes(Load8(t_Mask + i));
        if constexpr (Mode == MaskInteraction::VisibleOutsideMask)
            if (t_Mask) show &= ~NonZeroBytes(Load8(t_Mask + i));
        const std::uint64_t drawn = (Load8(t_Lum + i) & show) | (Load8(t_Out + i) & ~show);
        std::memcpy(t_Out + i, &drawn, sizeof drawn);
    }
    return i;
}

template <MaskInteraction Mode, bool Tinted, int Step>
void BlitRun(std::uint8_t* t_Out, const std::uint8_t* t_Mask, const std::uint8_t* t_Lum, const std::uint8_t* t_Alpha,
             int t_Count, const std::uint8_t* t_Shade) {
    int start = 0;
    if constexpr (Step == 1 && !Tinted) start = BlitWords<Mode>(t_Out, t_Mask, t_Lum, t_Alpha, t_Count);
    // Branch-free selects over a fixed step, which the compiler turns into vector code.
    for (int i = start; i < t_Count; ++i) {
        const std::ptrdiff_t s = static_cast<std::ptrdiff_t>(i) * Step;
        bool show = t_Alpha[s] != 0;
        if constexpr (Mode == MaskInteraction::VisibleInsideMask) show = show && t_Mask[i] != 0;
        if constexpr (Mode == MaskInteraction::VisibleOutsideMask) show = show && !(t_Mask && t_Mask[i] != 0);
        const std::uint8_t l = Tinted ? t_Shade[t_Lum[s]] : t_Lum[s];
        t_Out[i] = show ? l : t_Out[i];
    }
}

template <MaskInteraction Mode, bool Tinted>
void BlitWith(const DrawContext& t_Context, const Sprite& t_Sprite, const SpritePlacement& t_Placement,
              const std::uint8_t* t_Mask, const std::uint8_t* t_Shade) {
    std::uint8_t* out = t_Context.target.Pixels().data();
    const std::size_t stride = static_cast<std::size_t>(t_Context.target.Width());
    const int w = t_Sprite.width;
    const std::uint8_t* lum = t_Sprite.luminance.data();
    const std::uint8_t* alpha = t_Sprite.alpha.data();
    // Inside a mask nothing shows beyond the masks' own rectangle.
    PixelRect clip = t_Context.ClipRect();
    if (Mode == MaskInteraction::VisibleInsideMask && t_Context.maskBounds)
        clip = clip.Intersect(*t_Context.maskBounds);
    RasterSpans(t_Sprite, t_Placement, clip, [&](int y, int x0, int x1, int row, int col, int step) {
        const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(row) * w + col;
        const std::size_t at = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x0);
        const std::uint8_t* m = t_Mask ? t_Mask + at : nullptr;
        if (step > 0) {
            BlitRun<Mode, Tinted, 1>(out + at, m, lum + from, alpha + from, x1 - x0, t_Shade);
        } else {
            BlitRun<Mode, Tinted, -1>(out + at, m, lum + from, alpha + from, x1 - x0, t_Shade);
        }
    });
}

template <bool Tinted>
void BlitMode(MaskInteraction t_Mode, const DrawContext& t_Context, const Sprite& t_Sprite,
              const SpritePlacement& t_Placement, const std::uint8_t* t_Mask, const std::uint8_t* t_Shade) {
    switch (t_Mode) {
        case MaskInteraction::None:
            return BlitWith<MaskInteraction::None, Tinted>(t_Context, t_Sprite, t_Placement, t_Mask, t_Shade);
        case MaskInteraction::VisibleInsideMask:
            return BlitWith<MaskInteraction::VisibleInsideMask, Tinted>(t_Context, t_Sprite, t_Placement, t_Mask,
                                                                        t_Shade);
        case MaskInteraction::VisibleOutsideMask:
            return BlitWith<MaskInteraction::VisibleOutsideMask, Tinted>(t_Context, t_Sprite, t_Placement, t_Mask,
                                                                         t_Shade);
    }
}
}  // namespace

void BlitSprite(const DrawContext& t_Context, const Sprite& t_Sprite, const SpritePlacement& t_Placement,
                std::uint8_t t_Tint, MaskInteraction t_Interaction) {
    const std::size_t expected = static_cast<std::size_t>(t_Sprite.width > 0 ? t_Sprite.width : 0) *
                                 static_cast<std::size_t>(t_Sprite.height > 0 ? t_Sprite.height : 0);
    // A sprite put together by hand with short pixel lists would read past them; draw nothing.
    if (t_Sprite.luminance.size() < expected || t_Sprite.alpha.size() < expected) return;

    const MaskInteraction mode = t_Context.ignoreMasks ? MaskInteraction::None : t_Interaction;
    const std::uint8_t* mask = t_Context.MaskData();
    if (mode == MaskInteraction::VisibleInsideMask && !mask) return;  // no mask anywhere: nothing is inside one

    if (t_Tint == 255) return BlitMode<false>(mode, t_Context, t_Sprite, t_Placement, mask, nullptr);
    std::array<std::uint8_t, 256> shade;
    for (int l = 0; l < 256; ++l)
        shade[static_cast<std::size_t>(l)] = static_cast<std::uint8_t>((l * t_Tint + 127) / 255);
    BlitMode<true>(mode, t_Context, t_Sprite, t_Placement, mask, shade.data());
}

}  // namespace eng
