/*
 * Decides whether, where and how brightly a widget draws and whether a position hits it, leaving
 * the pixels and the finer hit test to the subclass. Draw and Raycast take the same rectangle and
 * the same ancestry clip, so a masked part is neither drawn nor hit. Raycast consults neither
 * Visible nor the raycast target flag.
 */
#include "engine/ui/UIGraphic.hpp"

#include "engine/render/Framebuffer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

std::uint8_t ColorLuminance(Color t_Color) {
    // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 + 500) /
    // 1000 = 76.
    return static_cast<std::uint8_t>((299 * t_Color.r + 587 * t_Color.g + 114 * t_Color.b + 500) / 1000);
}

const UIAncestry& UIGraphic::Ancestry() const {
    m_Ancestry.Refresh(GetGameObject());
    return m_Ancestry;
}

RectTransform& UIGraphic::GetRectTransform() const {
    if (RectTransform* rt = Ancestry().Rect()) return *rt;
    // Awake adds one; a graphic used before its Awake gets it now.
    return GetGameObject().AddComponent<RectTransform>();
}

void UIGraphic::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

bool UIGraphic::Visible() const {
    if (!IsActiveAndEnabled()) return false;
    // Alpha only decides between shown and hidden: a colour alpha of 200 under a group at 0.6
    // gives about 0.47, so the widget is not drawn.
    const float alpha = (m_Color.a / 255.0f) * (m_StateTint.a / 255.0f) * Ancestry().Alpha();
    return alpha >= 0.5f;
}

int UIGraphic::LuminanceMultiplier() const { return ColorLuminance(m_Color) * ColorLuminance(m_StateTint) / 255; }

PixelRect UIGraphic::DrawRect() const { return GetRectTransform().GetPixelRect(); }

std::optional<PixelRect> UIGraphic::ClipRect() const { return Ancestry().Clip(); }

bool UIGraphic::Raycast(Vector2 t_Pixel) const {
    const PixelRect rect = DrawRect();
    if (!PixelRectContains(rect, t_Pixel)) return false;
    if (const std::optional<PixelRect> clip = ClipRect(); clip && !PixelRectContains(*clip, t_Pixel)) return false;
    return HitTest(t_Pixel, rect);
}

void UIGraphic::Draw(const DrawContext& t_Context) const {
    if (!Visible()) return;
    Framebuffer& target = t_Context.target;
    PixelRect clip{0, 0, target.Width(), target.Height()};
    // Starting from the whole target and only shrinking keeps the clip inside the picture, as
    // DrawGraphic expects.
    if (const std::optional<PixelRect> mask = ClipRect()) clip = clip.Intersect(*mask);
    const PixelRect rect = DrawRect();
    if (clip.empty()) return;
    DrawGraphic(target, rect, clip, LuminanceMultiplier());
}

}  // namespace eng
