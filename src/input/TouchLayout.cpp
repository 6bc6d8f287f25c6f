#include "input/TouchLayout.hpp"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr float kMargin = 8.0f;
// On an upright phone the thumbs rest higher than the bottom edge (and its gesture bar).
constexpr float kPortraitLift = 32.0f;
// The pictures' own sizes: a hit area is never smaller than what it shows.
constexpr float kPadPicture = 48.0f;
constexpr float kFirePicture = 32.0f;
constexpr float kSkipPicture = 24.0f;
constexpr float kOptionsPicture = 16.0f;

float Side(float t_Picture, float t_MinimumTarget) { return std::max(t_Picture, std::ceil(t_MinimumTarget)); }

}  // namespace

float TouchControlsLift(OrientationMode t_Orientation) {
    return t_Orientation == OrientationMode::PORTRAIT ? kPortraitLift : kMargin;
}

TouchLayout LayOutTouchTargets(eng::Vector2 t_Interface, float t_MinimumTarget, FireSide t_Fire,
                               OrientationMode t_Orientation) {
    const float lift = TouchControlsLift(t_Orientation);
    // Each arm of the pad is a quarter of its square, cut along the diagonals; the largest
    // square inside such a triangle is a third of the pad's side.
    const float pad = Side(kPadPicture, 3.0f * t_MinimumTarget);
    const float fire = Side(kFirePicture, t_MinimumTarget);
    const float skip = Side(kSkipPicture, t_MinimumTarget);
    const float options = Side(kOptionsPicture, t_MinimumTarget);
    const float width = t_Interface.x;

    TouchLayout layout;
    layout.padOnRight = t_Fire == FireSide::LEFT;
    const float padX = layout.padOnRight ? width - kMargin - pad : kMargin;
    layout.pad = {padX, lift, pad, pad};

    float fireX = width - kMargin - fire;
    if (t_Fire == FireSide::LEFT) fireX = kMargin;
    if (t_Fire == FireSide::MIDDLE) fireX = std::max((width - fire) / 2.0f, layout.pad.XMax() + kMargin);
    layout.fire = {fireX, lift, fire, fire};

    // The skip button stays above the fire row, on the side away from the pad, centred over
    // the fire button when that is there too.
    const bool fireBeside = t_Fire != FireSide::MIDDLE;
    const float column = layout.padOnRight ? kMargin : width - kMargin - skip;
    const float skipX = fireBeside ? fireX + (fire - skip) / 2.0f : column;
    layout.skip = {skipX, lift + fire + kMargin, skip, skip};

    layout.options = {width - kMargin - options, t_Interface.y - kMargin - options, options, options};
    return layout;
}

}  // namespace qm
