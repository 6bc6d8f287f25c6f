#pragma once
// Draws one sprite at its object's position: tint, flip, sorting order and mask interaction.
// The tint multiplies luminance (white leaves the sprite as drawn) and its alpha below 128 hides it,
// which is how one-bit art fades: it blinks rather than blends.

#include "engine/base/Vector.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/Sprite.hpp"

namespace eng {

class SpriteRenderer : public Drawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* t_Sprite) : m_Sprite(t_Sprite) {}

    const Sprite* GetSprite() const { return m_Sprite; }
    void SetSprite(const Sprite* t_Sprite) { m_Sprite = t_Sprite; }
    Color GetColor() const { return m_Color; }
    void SetColor(Color t_Color) { m_Color = t_Color; }
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool t_Flip) { m_FlipX = t_Flip; }
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool t_Flip) { m_FlipY = t_Flip; }

    void Draw(const DrawContext& t_Context) const override;

private:
    const Sprite* m_Sprite = nullptr;
    Color m_Color = Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
};

}  // namespace eng
