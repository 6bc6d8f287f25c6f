#pragma once
// Where the on-screen controls sit and how far their hit areas reach, worked out from the
// interface's size and the smallest target a thumb can hit. A finger needs about 44 points
// whatever the screen's density or the picture's scale, so each control's hit area grows to
// that size in interface pixels while its picture keeps its own; the hit areas never overlap,
// and the fire button always sits on the other side from the pad, under the other thumb.

#include "device/ThumbReach.hpp"
#include "doors/GameTypes.hpp"
#include "engine/ui/UIRect.hpp"

namespace qm {

// Which placement of the fire button the player chose.
enum class FireSide { LEFT, RIGHT, MIDDLE };

// The hit areas, in interface pixels from the interface's bottom-left corner (y up).
struct TouchLayout {
    eng::UIRect pad;
    eng::UIRect fire;
    eng::UIRect skip;
    eng::UIRect options;
    // The pad sits on the right when the fire button takes the left.
    bool padOnRight = false;
};

// How far above the bottom edge the pad and the fire buttons sit for a screen class.
float TouchControlsLift(OrientationMode t_Orientation);

// t_Interface is the interface's size, t_MinimumTarget the smallest hit side in interface
// pixels (ThumbSide).
TouchLayout LayOutTouchTargets(eng::Vector2 t_Interface, float t_MinimumTarget, FireSide t_Fire,
                               OrientationMode t_Orientation);

}  // namespace qm
