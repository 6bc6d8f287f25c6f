/*
 * Draws a sprite, or a plain filled rectangle when no usable sprite is set, and tests hits against
 * the sprite's alpha. Drawing and hit testing map picture pixels to sprite pixels through the same
 * SourceIndex, so the pixel tested is the one shown there. The fill amount cuts down the drawn
 * area only; the unfilled part of a bar still takes hits.
 */
#include "engine/ui/UIImage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

namespace {

bool Usable(const Sprite* t_Sprite) {
    // Both planes must hold width times height entries, because the callers index them without
    // further checks. The cast makes the product a size_t, so it does not overflow an int.
    return t_Sprite && !t_Sprite->empty() &&
           t_Sprite->luminance.size() >= static_cast<std::size_t>(t_Sprite->width) * t_Sprite->height &&
           t_Sprite->alpha.size() >= static_cast<std::size_t>(t_Sprite->width) * t_Sprite->height;
}

// The sprite pixel a picture pixel of the rectangle shows (nearest, no filtering).
int SourceIndex(int t_Offset, int t_Span, int t_SourceSize) {
    // A 10 pixel sprite over a span of 30 shows pixel 29 * 10 / 30 = 9 at offset 29. The max
    // avoids a division by zero, and the clamp keeps offsets outside the span on the sprite's
    // edge.
    const long v = static_cast<long>(t_Offset) * t_SourceSize / std::max(1, t_Span);
    return static_cast<int>(std::clamp<long>(v, 0, t_SourceSize - 1));
}

}  // namespace

void UIImage::SetFillAmount(float t_Amount) {
    // Clamp would let a NaN through, so any value that is not finite becomes a full bar instead.
    m_FillAmount = std::isfinite(t_Amount) ? std::clamp(t_Amount, 0.0f, 1.0f) : 1.0f;
}

void UIImage::SetNativeSize() {
    const Sprite* s = ActiveSprite();
    if (!Usable(s)) return;
    GetRectTransform().SetSize({static_cast<float>(s->width), static_cast<float>(s->height)});
}

PixelRect UIImage::FilledRect(const PixelRect& t_Rect) const {
    if (m_FillMethod == FillMethod::None) return t_Rect;
    if (m_FillMethod == FillMethod::Horizontal) {
        const int w = Mathf::RoundToInt(m_FillAmount * static_cast<float>(t_Rect.width));
        // At 0.3 of a width of 50, w is 15: Start keeps x, while End moves it right by 35 so that
        // the right edges meet.
        const int x = m_FillOrigin == FillOrigin::Start ? t_Rect.x : t_Rect.x + t_Rect.width - w;
        return {x, t_Rect.y, w, t_Rect.height};
    }
    // Vertical: the start is the bottom, where a bar rises from.
    const int h = Mathf::RoundToInt(m_FillAmount * static_cast<float>(t_Rect.height));
    const int y = m_FillOrigin == FillOrigin::Start ? t_Rect.y + t_Rect.height - h : t_Rect.y;
    return {t_Rect.x, y, t_Rect.width, h};
}

void UIImage::DrawGraphic(Framebuffer& t_Target, const PixelRect& t_Rect, const PixelRect& t_Clip,
                          int t_Luminance) const {
    // Only the loop bounds shrink; the sampling below still measures from t_Rect, so a partial
    // fill uncovers the sprite instead of squeezing it.
    const PixelRect area = FilledRect(t_Rect).Intersect(t_Clip);
    if (area.empty()) return;
    const Sprite* s = ActiveSprite();
    if (!Usable(s)) {
        t_Target.FillRect(area.x, area.y, area.width, area.height, static_cast<std::uint8_t>(t_Luminance));
        return;
    }
    for (int y = area.y; y < area.y + area.height; ++y) {
        const int sy = SourceIndex(y - t_Rect.y, t_Rect.height, s->height);
        for (int x = area.x; x < area.x + area.width; ++x) {
            const int sx = SourceIndex(x - t_Rect.x, t_Rect.width, s->width);
            if (!s->OpaqueAt(sx, sy)) continue;
            // Adding 127 rounds to nearest, and a luminance of 255 leaves the sprite's value
            // unchanged.
            t_Target.Set(x, y, static_cast<std::uint8_t>((s->LuminanceAt(sx, sy) * t_Luminance + 127) / 255));
        }
    }
}

bool UIImage::HitTest(Vector2 t_Pixel, const PixelRect& t_Rect) const {
    if (m_AlphaThreshold <= 0.0f) return true;
    if (m_AlphaThreshold > 1.0f) return false;
    const Sprite* s = ActiveSprite();
    if (!Usable(s)) return true;
    const int px = static_cast<int>(std::floor(t_Pixel.x)), py = static_cast<int>(std::floor(t_Pixel.y));
    const int sx = SourceIndex(px - t_Rect.x, t_Rect.width, s->width);
    const int sy = SourceIndex(py - t_Rect.y, t_Rect.height, s->height);
    // With a threshold of 0.5, an alpha of 127 (0.498) misses and 128 (0.502) hits.
    const float alpha = s->alpha[static_cast<std::size_t>(sy) * s->width + sx] / 255.0f;
    return alpha >= m_AlphaThreshold;
}

}  // namespace eng
