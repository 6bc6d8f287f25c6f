#pragma once
// Builds the on-screen controls under an interface root: the direction pad in the bottom-left
// corner (four wedge-shaped zones, tested on their own pixels so they never overlap), the fire
// button in three placements (right, middle and left; the options menu keeps one of them
// active), the skip button above the right-hand fire button, and a small options button in
// the top-right corner. A TouchInputHandler on the controls' root receives their events:
//
//   pad zone   pointer enters or presses it: its flag is set; the pointer leaves it: cleared
//   fire       pressed / released                 TouchButtonFireDown / TouchButtonFireReleased
//   skip       pressed / released                 TouchButtonSkipDown / TouchButtonSkipReleased
//
// A press sets a zone's flag as well as an enter, because a mouse that already hovers over a
// zone sends no new enter when it presses there (after focus came back, say).
//
// The root is the group the HUD shows in touch mode and hides otherwise. The options button
// raises the handler's onOptionsToggle, which the game scene hands to the HUD's options toggle;
// the handler also knows the three fire buttons, for the options menu to choose among.

#include <array>

#include "doors/GameTypes.hpp"

namespace eng {
class GameObject;
class RectTransform;
class UIButton;
}  // namespace eng

namespace qm {

class TouchInputHandler;

struct TouchControls {
    // The group to show or hide; the handler sits on it.
    eng::GameObject* root = nullptr;
    TouchInputHandler* handler = nullptr;
    // Up, down, left, right.
    std::array<eng::UIButton*, 4> pad{};
    eng::UIButton* fireLeft = nullptr;
    eng::UIButton* fireRight = nullptr;
    eng::UIButton* fireMiddle = nullptr;
    eng::UIButton* skip = nullptr;
    eng::UIButton* options = nullptr;
    eng::RectTransform* padRect = nullptr;
};

// Sprite names of the controls.
namespace TouchSprites {
constexpr const char* kPadUp = "ui/touch/pad_up";
constexpr const char* kPadDown = "ui/touch/pad_down";
constexpr const char* kPadLeft = "ui/touch/pad_left";
constexpr const char* kPadRight = "ui/touch/pad_right";
constexpr const char* kFire = "ui/touch/fire";
constexpr const char* kSkip = "ui/touch/skip";
constexpr const char* kOptions = "ui/touch/options";
}  // namespace TouchSprites

// The interface pixels of the picture's short side: one per picture pixel either way up.
constexpr float kReferenceSide = 216.0f;

// Builds the controls under t_CanvasRoot (a canvas, whose scaler it sets to the short-side
// reference, or any widget inside one), 8 units from the sides. The right-hand fire button is
// active, the other two placements are made switched off. The controls turn with the screen:
// on an upright one the pad and the buttons sit higher above the bottom edge.
TouchControls BuildTouchControls(eng::GameObject& t_CanvasRoot);

// How far above the bottom edge the pad and the fire buttons sit for a screen class.
float TouchControlsLift(OrientationMode t_Orientation);
void LayOutTouchControls(const TouchControls& t_Controls, OrientationMode t_Orientation);

}  // namespace qm
