/*
 * Turns a sprite's placement into marks in a byte buffer, and ties the component's registration
 * with the renderer to its being enabled.
 */
#include "engine/render/SpriteMask.hpp"

#include "engine/render/Framebuffer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRaster.hpp"
#include "engine/scene/Transform.hpp"

namespace eng {

PixelRect SpriteMask::Stamp(const DrawContext& t_Context, std::vector<std::uint8_t>& t_Buffer) const {
    if (!m_Sprite || m_Sprite->empty()) return {};
    const int stride = t_Context.target.Width();
    // The visitor below writes at y * stride + x0 unchecked, so the buffer must match the target
    // exactly.
    if (t_Buffer.size() != static_cast<std::size_t>(stride) * static_cast<std::size_t>(t_Context.target.Height()))
        return {};
    const std::size_t expected = static_cast<std::size_t>(m_Sprite->width) * static_cast<std::size_t>(m_Sprite->height);
    if (m_Sprite->alpha.size() < expected) return {};
    // No flips are passed, so only a negative scale mirrors a mask.
    const SpritePlacement placement = PlaceSprite(t_Context, *m_Sprite, GetTransform(), false, false);
    const std::uint8_t* alpha = m_Sprite->alpha.data();
    const int w = m_Sprite->width;
    std::uint8_t* out = t_Buffer.data();
    RasterSpans(*m_Sprite, placement, t_Context.ClipRect(), [&](int y, int x0, int x1, int row, int col, int step) {
        const std::uint8_t* a = alpha + static_cast<std::ptrdiff_t>(row) * w + col;
        std::uint8_t* o = out + static_cast<std::size_t>(y) * stride + x0;
        // OR keeps earlier marks under this sprite's transparent pixels; a mirrored run reads
        // alpha backwards (step -1) while o still moves right.
        for (int i = 0; i < x1 - x0; ++i, a += step) o[i] |= *a ? 1 : 0;
    });
    return SpriteBounds(*m_Sprite, placement).Intersect(t_Context.ClipRect());
}

// Must stay paired with the unregistering in OnDisable.
void SpriteMask::OnEnable() { GetWorld().GetService<Renderer>().RegisterMask(*this); }

void SpriteMask::OnDisable() { GetWorld().GetService<Renderer>().UnregisterMask(*this); }

}  // namespace eng
