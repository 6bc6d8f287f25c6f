#include "engine/render/SpriteRenderer.hpp"

#include "engine/render/SpriteRaster.hpp"
#include "engine/scene/Transform.hpp"

namespace eng {

void SpriteRenderer::Draw(const DrawContext& t_Context) const {
    if (!m_Sprite || m_Sprite->empty()) return;
    // One-bit art has no half-transparent pixels: a tint at half alpha or less hides the sprite.
    if (m_Color.a < 128) return;
    const SpritePlacement placement = PlaceSprite(t_Context, *m_Sprite, GetTransform(), m_FlipX, m_FlipY);
    BlitSprite(t_Context, *m_Sprite, placement, TintLuminance(m_Color), GetMaskInteraction());
}

}  // namespace eng
