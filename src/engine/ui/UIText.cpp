/*
 * Draws a string through a bitmap font, picking the font and a whole-number glyph scale at each
 * call. PixelScale serves both drawing and measuring, so PreferredSize matches the glyphs as drawn
 * without wrapping.
 */
#include "engine/ui/UIText.hpp"

#include <algorithm>

#include "engine/base/Mathf.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

const BitmapFont& UIText::ResolvedFont() const {
    if (m_Font) return *m_Font;
    return GetWorld().GetService<FontLibrary>().DefaultFont();
}

int UIText::PixelScale() const {
    const Canvas* c = GetRectTransform().GetCanvas();
    const float canvasScale = c ? c->ScaleFactor() : 1.0f;
    // A canvas scale of 1.3 with font scale 2 gives 2.6, so 3. Small canvases could round to 0,
    // hence the minimum of 1.
    return std::max(1, Mathf::RoundToInt(canvasScale * static_cast<float>(m_FontScale)));
}

Vector2 UIText::PreferredSize() const {
    const Canvas* c = GetRectTransform().GetCanvas();
    const float canvasScale = c ? c->ScaleFactor() : 1.0f;
    const Vector2Int px = ResolvedFont().Measure(m_Text, PixelScale());
    // Divides by the exact canvas scale, not the rounded glyph scale, so that a rectangle of this
    // size scales back to the measured pixels.
    return {static_cast<float>(px.x) / canvasScale, static_cast<float>(px.y) / canvasScale};
}

void UIText::DrawGraphic(Framebuffer& t_Target, const PixelRect& t_Rect, const PixelRect& t_Clip,
                         int t_Luminance) const {
    if (m_Text.empty()) return;
    TextStyle style;
    style.luminance = static_cast<std::uint8_t>(std::clamp(t_Luminance, 0, 255));
    style.scale = PixelScale();
    style.align = m_Align;
    ResolvedFont().DrawInRect(t_Target, t_Rect, m_Text, style, m_VerticalAlign, m_Wrap, &t_Clip);
}

}  // namespace eng
