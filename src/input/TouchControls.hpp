#pragma once
// Builds the on-screen controls under an interface root: the direction pad in a bottom corner
// (four arms, each the quarter of the pad's square that points its way, so they never
// overlap), the fire button in three placements (right, middle and left; the options menu
// keeps one of them active, and the pad moves to the right when fire takes the left), the skip
// button above the fire button, and an options button in the top-right corner. Each catches
// the pointer on a hit area at least a thumb wide (TouchLayout), larger than its picture on a
// dense screen. A TouchInputHandler on the controls' root receives their events:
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
#include "input/TouchLayout.hpp"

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

// Places and sizes the controls for the screen the world shows now (TouchLayout says how), the
// pad on the right when the left-hand fire button is the active one; returns where they went.
TouchLayout LayOutTouchControls(const TouchControls& t_Controls, OrientationMode t_Orientation);

}  // namespace qm
