#pragma once
// A picture on the interface: a sprite stretched (nearest pixel) over its rectangle, or, without
// a sprite, the rectangle filled with the tint's luminance (panels, lines, invisible touch zones
// with a clear tint). It can be filled part way for bars (horizontal or vertical, from either
// end) and, for irregular buttons, hit-tested on the sprite's alpha: with a threshold above 0 the
// pointer counts only on pixels whose alpha reaches it.

#include <cstdint>

#include "engine/render/Sprite.hpp"
#include "engine/ui/UIGraphic.hpp"

namespace eng {

enum class FillMethod : std::uint8_t { None, Horizontal, Vertical };
// Where the filled part starts: left or bottom (Start), right or top (End).
enum class FillOrigin : std::uint8_t { Start, End };

class UIImage : public UIGraphic {
public:
    UIImage() : UIGraphic(true) {}
    explicit UIImage(const Sprite* t_Sprite) : UIGraphic(true), m_Sprite(t_Sprite) {}

    const Sprite* GetSprite() const { return m_Sprite; }
    void SetSprite(const Sprite* t_Sprite) { m_Sprite = t_Sprite; }
    // Drawn instead of the sprite while set (a control's pressed or disabled look), so that the
    // sprite the game chose comes back when the control's state ends.
    const Sprite* OverrideSprite() const { return m_OverrideSprite; }
    void SetOverrideSprite(const Sprite* t_Sprite) { m_OverrideSprite = t_Sprite; }
    const Sprite* ActiveSprite() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }

    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod t_Method) { m_FillMethod = t_Method; }
    FillOrigin GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(FillOrigin t_Origin) { m_FillOrigin = t_Origin; }
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float t_Amount);

    // 0 = the whole rectangle counts; above 1 nothing does.
    float AlphaHitTestMinimumThreshold() const { return m_AlphaThreshold; }
    void SetAlphaHitTestMinimumThreshold(float t_Threshold) { m_AlphaThreshold = t_Threshold; }

    // Sizes the rectangle to the sprite's pixels (one canvas unit per sprite pixel).
    void SetNativeSize();

protected:
    void DrawGraphic(Framebuffer& t_Target, const PixelRect& t_Rect, const PixelRect& t_Clip,
                     int t_Luminance) const override;
    bool HitTest(Vector2 t_Pixel, const PixelRect& t_Rect) const override;

private:
    // The filled part of the rectangle.
    PixelRect FilledRect(const PixelRect& t_Rect) const;

    const Sprite* m_Sprite = nullptr;
    const Sprite* m_OverrideSprite = nullptr;
    FillMethod m_FillMethod = FillMethod::None;
    FillOrigin m_FillOrigin = FillOrigin::Start;
    float m_FillAmount = 1.0f;
    float m_AlphaThreshold = 0.0f;
};

}  // namespace eng
