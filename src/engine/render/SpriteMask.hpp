#pragma once
// A sprite that is never drawn itself: its opaque pixels mark where masked drawables may show.
// A drawable set to VisibleInsideMask appears only on marked pixels, one set to
// VisibleOutsideMask only elsewhere. The player's field of view is one: a roughly round light
// around the player that hides the rest of the maze; the flashlight swaps in a wider sprite and
// death swaps to another mask. Every enabled mask marks the same buffer (there are no per-mask
// sorting ranges); the object's position, scale and turn place the sprite as for a renderer.

#include <cstdint>
#include <vector>

#include "engine/render/Drawable.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Component.hpp"

namespace eng {

class SpriteMask : public Component {
public:
    SpriteMask() = default;
    explicit SpriteMask(const Sprite* t_Sprite) : m_Sprite(t_Sprite) {}

    const Sprite* GetSprite() const { return m_Sprite; }
    void SetSprite(const Sprite* t_Sprite) { m_Sprite = t_Sprite; }

    // Marks this mask's opaque pixels with 1 in t_Buffer (one byte per pixel of the context's
    // target), within the context's clip. Returns the rectangle it may have marked (empty when
    // it marked nothing).
    PixelRect Stamp(const DrawContext& t_Context, std::vector<std::uint8_t>& t_Buffer) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    const Sprite* m_Sprite = nullptr;
};

}  // namespace eng
