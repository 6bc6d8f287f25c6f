/*
 * Decides whether a widget shows, how bright it is and which pixels it may touch, then leaves the
 * drawing to the subclass. Draw and Raycast both work from drawRect and clipRect, so a part that
 * is masked away cannot be hit either.
 */
#include "engine/ui/UIGraphic.hpp"

#include "engine/render/Framebuffer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

std::uint8_t ColorLuminance(Color t_Color) {
    // The weights add up to 1000 and the 500 rounds to nearest: white gives (255000 + 500) / 1000
    // = 255, which still fits the byte.
    return static_cast<std::uint8_t>((299 * t_Color.r + 587 * t_Color.g + 114 * t_Color.b + 500) / 1000);
}

RectTransform& UIGraphic::rectTransform() const {
    if (RectTransform* rt = GetComponent<RectTransform>()) return *rt;
    // Awake adds one; a graphic used before its Awake gets it now.
    return gameObject().AddComponent<RectTransform>();
}

void UIGraphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

bool UIGraphic::visible() const {
    if (!isActiveAndEnabled()) return false;
    // The alphas multiply, so two that would each pass can hide the widget together: 180 on both
    // colour and state gives about 0.498.
    const float alpha = (m_Color.a / 255.0f) * (m_StateTint.a / 255.0f) * CanvasGroup::EffectiveAlpha(gameObject());
    return alpha >= 0.5f;
}

int UIGraphic::luminanceMultiplier() const { return ColorLuminance(m_Color) * ColorLuminance(m_StateTint) / 255; }

PixelRect UIGraphic::drawRect() const { return rectTransform().pixelRect(); }

std::optional<PixelRect> UIGraphic::clipRect() const { return RectMask::ClipFor(gameObject()); }

bool UIGraphic::Raycast(Vector2 t_Pixel) const {
    const PixelRect rect = drawRect();
    if (!PixelRectContains(rect, t_Pixel)) return false;
    if (const std::optional<PixelRect> clip = clipRect(); clip && !PixelRectContains(*clip, t_Pixel)) return false;
    return HitTest(t_Pixel, rect);
}

void UIGraphic::Draw(const DrawContext& t_Context) const {
    if (!visible()) return;
    Framebuffer& target = t_Context.target;
    PixelRect clip{0, 0, target.width(), target.height()};
    if (const std::optional<PixelRect> mask = clipRect()) clip = clip.Intersect(*mask);
    const PixelRect rect = drawRect();
    if (clip.empty()) return;
    DrawGraphic(target, rect, clip, luminanceMultiplier());
}

}  // namespace eng
