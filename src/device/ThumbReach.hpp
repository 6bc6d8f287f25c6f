#pragma once
// How large a thumb is on the screen the game shows: about 44 points (a browser's CSS pixels)
// whatever the screen's density or the whole scale the picture is drawn at. On a touch screen
// every control of every scene catches a finger within that reach of it, so a menu entry drawn
// 21 pixels tall is still easy to tap; the on-screen game controls size their own hit areas
// from the same figure.

#include "engine/scene/Component.hpp"

namespace eng {
class World;
}

namespace qm {

// The smallest side of a touch target, in points.
constexpr float kMinimumTouchPoints = 44.0f;

// Interface pixels one point covers: the screen's pixels per point over the picture's scale.
float InterfacePixelsPerPoint(float t_PixelsPerPoint, float t_PictureScale);

// kMinimumTouchPoints in picture pixels on the screen t_World shows now.
float ThumbSide(eng::World& t_World);

// Lives beside the picture sizer on its kept object: every frame on a touch screen it gives the
// event system the thumb's side as the smallest hit side of a control (none elsewhere, so a
// mouse keeps exact targets).
class ThumbReach : public eng::Component {
public:
    void Update() override;
};

}  // namespace qm
