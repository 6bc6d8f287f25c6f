#pragma once
// The on-screen path: a direction pad of four zones (up, down, left, right) and two buttons,
// fire and skip, fed by pointer events (a finger on a phone, the mouse on a desktop). The pad
// zones raise a flag while the pointer is over them; the flags count only while the pointer is
// pressed, so a hovering mouse never walks the player. Their directions go through the same
// cleaning rule as the keys.
//
// Fire works by holding: a press must last longer than m_TimeHoldToFire before aiming starts
// (then the pad turns the aim), and only a release after that fires. A shorter tap does
// nothing, and touching the pad during that first moment abandons the press for a step.
//
// It acts only in touch mode and once it has a controller; a keyboard direction held at the
// same time wins over the pad, so the two never both move the player.

#include <array>

#include "doors/GameTypes.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Event.hpp"
#include "input/InputCleaner.hpp"

namespace eng {
class GameObject;
class Input;
}  // namespace eng

namespace qm {

class CharacterController2D;
class HardwareInputHandler;
class SkipTurnController;

class TouchInputHandler : public eng::Component {
public:
    // The pad's zones, in the order of m_TouchInputEnter.
    enum Zone : int { ZONE_UP = 0, ZONE_DOWN = 1, ZONE_LEFT = 2, ZONE_RIGHT = 3 };

    CharacterController2D* m_CharacterController = nullptr;
    HardwareInputHandler* m_HardwareInput = nullptr;
    InputCleaner m_InputCleaner;
    SkipTurnController* m_SkipTurnController = nullptr;
    bool m_FingerPressed = false;
    std::array<bool, 4> m_TouchInputEnter{};
    // The went-down vector handed to the cleaner; the pad has no "went down", so it stays zero.
    Vector2 m_KeyInputDown;
    Vector2 m_KeyInputPressed;
    Vector2Int m_MoveInput;
    float m_TimeHoldToFire = 0.25f;
    float m_ElapsedFireTime = 0.0f;
    bool m_FireDown = false;
    bool m_FireUp = false;
    // The three placements of the fire button; the options menu keeps the chosen one active.
    eng::GameObject* m_FireButtonLeft = nullptr;
    eng::GameObject* m_FireButtonRight = nullptr;
    eng::GameObject* m_FireButtonMiddle = nullptr;

    // Raised when the on-screen options button is pressed; the HUD toggles its options menu.
    eng::Event<> onOptionsToggle;

    // Also switches the handler back on if it turned itself off for want of a controller.
    void SetCharacterController(CharacterController2D* t_Controller);
    void SetSkipTurnController(SkipTurnController* t_Controller) { m_SkipTurnController = t_Controller; }

    void TouchInputEnterUp() { m_TouchInputEnter[ZONE_UP] = true; }
    void TouchInputExitUp() { m_TouchInputEnter[ZONE_UP] = false; }
    void TouchInputEnterDown() { m_TouchInputEnter[ZONE_DOWN] = true; }
    void TouchInputExitDown() { m_TouchInputEnter[ZONE_DOWN] = false; }
    void TouchInputEnterLeft() { m_TouchInputEnter[ZONE_LEFT] = true; }
    void TouchInputExitLeft() { m_TouchInputEnter[ZONE_LEFT] = false; }
    void TouchInputEnterRight() { m_TouchInputEnter[ZONE_RIGHT] = true; }
    void TouchInputExitRight() { m_TouchInputEnter[ZONE_RIGHT] = false; }
    void TouchButtonFireDown();
    void TouchButtonFireReleased();
    void TouchButtonSkipDown();
    void TouchButtonSkipReleased();
    void TouchButtonOptions() { onOptionsToggle.Invoke(); }
    // Lets go of everything held on screen: fire (and its timer), the skip hold, the pad.
    void ReleaseAllInputs();

    void Start() override;
    void Update() override;
    // Losing focus lets go of everything: nothing stays pressed, aimed or half-timed.
    void OnApplicationFocus(bool t_Focused) override;
    // Hidden controls hold nothing: a press cut off by hiding them must not fire once they are
    // shown again. Only this handler's own state is touched, so it is safe while a scene ends.
    void OnDisable() override;

    // The two parts of a frame, public so that a test can run them on a given input state.
    void Gather(const eng::Input& t_Input);
    void Process(float t_DeltaTime);
};

}  // namespace qm
