/*
 * Turns flags raised by pointer events into requests to the character controller, once a frame.
 * Update runs Gather, which builds the move direction from the pad flags, and then Process, which
 * acts on that direction and on the fire flags. The fire timer grows only in Process and is
 * compared with the threshold both during the hold and after the release. Skip events go straight
 * to the controller instead.
 */
#include "input/TouchInputHandler.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"
#include "input/CharacterController2D.hpp"
#include "input/HardwareInputHandler.hpp"
#include "input/SkipTurnController.hpp"

namespace qm {

void TouchInputHandler::SetCharacterController(CharacterController2D* t_Controller) {
    m_CharacterController = t_Controller;
    if (t_Controller) SetEnabled(true);
}

void TouchInputHandler::TouchButtonFireDown() { m_FireDown = true; }

void TouchInputHandler::TouchButtonFireReleased() {
    m_FireDown = false;
    // The timer is left alone here, because Process still has to compare it with the threshold
    // before clearing it.
    m_FireUp = true;
}

void TouchInputHandler::TouchButtonSkipDown() {
    if (m_CharacterController) m_CharacterController->SkipTurnDown();
}

void TouchInputHandler::TouchButtonSkipReleased() {
    if (m_CharacterController) m_CharacterController->SkipTurnReleased();
}

void TouchInputHandler::ReleaseAllInputs() {
    if (!m_CharacterController) return;
    m_FireDown = false;
    m_FireUp = false;
    // A release still on its way from the button must find no hold time left to fire with.
    m_ElapsedFireTime = 0.0f;
    m_CharacterController->SkipTurnReleased();
    m_TouchInputEnter.fill(false);
}

void TouchInputHandler::Start() {
    if (!m_CharacterController) SetEnabled(false);
}

void TouchInputHandler::Gather(const eng::Input& t_Input) {
    m_FingerPressed = t_Input.PointerHeld();
    // Rebuilt from zero each frame, so with the pointer up the sum stays zero even if a zone's
    // flag is still set.
    m_KeyInputPressed = {};
    if (m_FingerPressed) {
        if (m_TouchInputEnter[ZONE_UP]) m_KeyInputPressed += Vector2::Up();
        if (m_TouchInputEnter[ZONE_DOWN]) m_KeyInputPressed += Vector2::Down();
        if (m_TouchInputEnter[ZONE_LEFT]) m_KeyInputPressed += Vector2::Left();
        if (m_TouchInputEnter[ZONE_RIGHT]) m_KeyInputPressed += Vector2::Right();
    }
    m_MoveInput = m_InputCleaner.GetCleanVector2Int(m_KeyInputPressed, m_KeyInputDown);
}

void TouchInputHandler::Process(float t_DeltaTime) {
    if (!m_CharacterController || !m_CharacterController->TouchInputMode()) return;
    CharacterController2D& controller = *m_CharacterController;
    const bool moving = m_MoveInput != Vector2Int{};

    // While aiming, the pad turns the aim.
    if (controller.IsAiming() && moving) controller.RequestAim(Vector2(m_MoveInput));

    // With the 0.25 s threshold and frames of 0.1 s the timer reads 0.1, 0.2, 0.3, so aiming
    // starts on the third frame. Every way through this block returns, so no step is made while
    // the button is down.
    if (m_FireDown) {
        m_ElapsedFireTime += t_DeltaTime;
        if (m_ElapsedFireTime > m_TimeHoldToFire) {
            if (!controller.IsAiming()) controller.RequestAim({});
            return;
        }
        // The pad touched before aiming began: the press was for a step, not a shot.
        if (moving) {
            m_FireDown = false;
            m_FireUp = false;
            m_ElapsedFireTime = 0.0f;
        }
        return;
    }

    if (!m_FireUp) {
        if (!moving) return;
        if (m_HardwareInput && m_HardwareInput->HasMoveInput()) return;
        if (m_SkipTurnController) m_SkipTurnController->RequestSkipUp();
        controller.RequestMove2D(m_MoveInput);
        return;
    }

    // A release is pending: only a press held past the threshold fires.
    if (m_ElapsedFireTime > m_TimeHoldToFire) controller.RequestFire();
    m_FireUp = false;
    // Clearing the timer keeps short taps from adding up: three presses of 0.1 s would otherwise
    // reach 0.3 and count as a hold.
    m_ElapsedFireTime = 0.0f;
}

void TouchInputHandler::Update() {
    if (!m_CharacterController) return;
    Gather(GetWorld().GetService<eng::Input>());
    Process(GetWorld().GetTime().DeltaTime());
}

void TouchInputHandler::OnApplicationFocus(bool t_Focused) {
    if (t_Focused || !m_CharacterController) return;
    ReleaseAllInputs();
    if (m_CharacterController->TouchInputMode()) m_CharacterController->CancelAim();
}

void TouchInputHandler::OnDisable() {
    // No controller is called here, so unlike ReleaseAllInputs this also works before one is set.
    m_FireDown = false;
    m_FireUp = false;
    m_ElapsedFireTime = 0.0f;
    m_TouchInputEnter.fill(false);
}

}  // namespace qm
