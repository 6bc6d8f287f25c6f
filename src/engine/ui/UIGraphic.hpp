#pragma once
// Base of every widget that draws: an image or a text on a RectTransform, drawn in screen space
// over the world. It carries the colour tint (its luminance multiplies what is drawn; an alpha
// below one half hides the widget), the tint a control's state adds on top, and whether the
// pointer can hit it. The drawn rectangle is the RectTransform's, clipped by the masks above.

#include <cstdint>
#include <optional>

#include "engine/base/Vector.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/ui/UIAncestry.hpp"
#include "engine/ui/UIRect.hpp"

namespace eng {

class RectTransform;

// Luminance of a colour (Rec. 601 weights): white is 255, black 0.
std::uint8_t ColorLuminance(Color t_Color);

class UIGraphic : public Drawable {
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color t_Color) { m_Color = t_Color; }
    // Set by a control's transition (pressed, disabled ...); multiplies with the colour, so that
    // code tinting a widget and the control's look never overwrite each other.
    Color StateTint() const { return m_StateTint; }
    void SetStateTint(Color t_Tint) { m_StateTint = t_Tint; }

    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool t_Target) { m_RaycastTarget = t_Target; }

    RectTransform& GetRectTransform() const;

    // Drawn at all this frame: enabled, active, and its alpha (tints and groups) at least one half.
    bool Visible() const;
    // Luminance every drawn pixel is multiplied by (0..255).
    int LuminanceMultiplier() const;
    // Where it is drawn and where it may draw (the rectangle clipped by masks and the picture).
    PixelRect DrawRect() const;
    std::optional<PixelRect> ClipRect() const;

    // Does a picture pixel hit this widget? Inside the rectangle, not masked away, and whatever
    // the widget adds (an image's alpha threshold). Says nothing of groups or of being on top.
    bool Raycast(Vector2 t_Pixel) const;

    void Draw(const DrawContext& t_Context) const final;
    void Awake() override;

protected:
    explicit UIGraphic(bool t_RaycastTarget = true) : Drawable(true), m_RaycastTarget(t_RaycastTarget) {}

    // Draws into t_Target inside t_Clip (already within the picture).
    virtual void DrawGraphic(Framebuffer& t_Target, const PixelRect& t_Rect, const PixelRect& t_Clip,
                             int t_Luminance) const = 0;
    virtual bool HitTest(Vector2 /*t_Pixel*/, const PixelRect& /*t_Rect*/) const { return true; }

private:
    // The masks, groups and rectangle above the widget, walked again after the tree changed.
    const UIAncestry& Ancestry() const;

    Color m_Color = Color::White();
    Color m_StateTint = Color::White();
    bool m_RaycastTarget = true;
    mutable UIAncestry m_Ancestry;
};

}  // namespace eng
