#include "input/HardwareInputHandler.hpp"

#include <cmath>

#include "core/ControlBindings.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "input/CharacterController2D.hpp"
#include "input/TouchInputHandler.hpp"

namespace qm {

namespace {

// The four directions and the actions that step them.
struct DirectionSource {
    Vector2Int direction;
    ControlAction action;
};

constexpr DirectionSource kDirections[] = {
    {{0, 1}, ControlAction::MOVE_UP},
    {{0, -1}, ControlAction::MOVE_DOWN},
    {{1, 0}, ControlAction::MOVE_RIGHT},
    {{-1, 0}, ControlAction::MOVE_LEFT},
};

}  // namespace

Vector2Int HardwareInputHandler::StickDirection(Vector2 t_Stick) {
    // An axis that is not finite (a broken driver) reads as resting.
    const float x = std::isfinite(t_Stick.x) ? t_Stick.x : 0.0f;
    const float y = std::isfinite(t_Stick.y) ? t_Stick.y : 0.0f;
    const float ax = std::fabs(x), ay = std::fabs(y);
    // (0.6, 0.6) gives right, as the tie goes to the horizontal axis; (0.3, -0.8) gives down;
    // (0.4, 0.2) stays below the threshold and gives zero.
    if (ax >= ay && ax >= kStickThreshold) return {x > 0.0f ? 1 : -1, 0};
    if (ay > ax && ay >= kStickThreshold) return {0, y > 0.0f ? 1 : -1};
    return {};
}

void HardwareInputHandler::Awake() {
    GetWorld().GetService<ControlBindings>().LoadKeys(GetWorld().GetService<eng::Storage>().Preferences());
}

void HardwareInputHandler::Gather(const eng::Input& t_Input) {
    ControlBindings& controls = GetWorld().GetService<ControlBindings>();
    // Keys still held from working the options menu reach the game only once let go; their
    // releases are the menu's too.
    const bool heldBack = controls.HoldingBack(t_Input);
    if (m_HeldBack && !heldBack) m_IgnoreReleases = true;
    m_HeldBack = heldBack;
    // While the options menu waits for a key to bind, the keys belong to it.
    if (controls.m_Capturing || heldBack) {
        m_KeyPressInput = {};
        m_KeyDownInput = {};
        m_MoveInput = {};
        m_FirePressed = false;
        m_FireUp = false;
        m_SkipTurnPressed = false;
        m_OptionsKeyUp = false;
        return;
    }
    const Vector2Int stick = StickDirection(t_Input.PadStick());
    const bool stickWentDown = stick != Vector2Int{} && stick != m_PreviousStick;
    m_PreviousStick = stick;
    const ControlBindings& bindings = GetWorld().GetService<ControlBindings>();

    // Each direction counts once, however many of its keys and buttons are down.
    m_KeyPressInput = {};
    m_KeyDownInput = {};
    for (const DirectionSource& d : kDirections) {
        const bool held = bindings.Held(t_Input, d.action) || stick == d.direction;
        const bool down = bindings.Down(t_Input, d.action) || (stickWentDown && stick == d.direction);
        if (held) m_KeyPressInput += Vector2(d.direction);
        if (down) m_KeyDownInput += Vector2(d.direction);
    }
    // A horizontal and a vertical direction going down in the same frame: the horizontal wins.
    if (m_KeyDownInput.Magnitude() > 1.0f) m_KeyDownInput.y = 0.0f;

    m_FirePressed = bindings.Held(t_Input, ControlAction::FIRE);
    // The fire control is released when the last of its keys lets go.
    m_FireUp = bindings.Up(t_Input, ControlAction::FIRE) && !m_FirePressed;
    m_SkipTurnPressed = bindings.Held(t_Input, ControlAction::SKIP);
    m_OptionsKeyUp = bindings.Up(t_Input, ControlAction::OPTIONS);
    if (m_IgnoreReleases) {
        m_FireUp = false;
        m_OptionsKeyUp = false;
        m_IgnoreReleases = false;
    }

    m_MoveInput = m_InputCleaner.GetCleanVector2Int(m_KeyPressInput, m_KeyDownInput);
}

void HardwareInputHandler::Process() {
    if (!m_CharacterController) return;
    // The options key opens the menu whichever controls steer the player: with the on-screen
    // controls a keyboard's Escape (or the pad's Start) still pauses the game.
    if (m_OptionsKeyUp) {
        onOptionsToggle.Invoke();
        return;
    }
    if (m_CharacterController->TouchInputMode()) return;
    CharacterController2D& controller = *m_CharacterController;

    // The aim follows the held direction every frame.
    if (controller.IsAiming() && HasMoveInput()) controller.RequestAim(Vector2(m_MoveInput));
    if (m_FirePressed && !controller.IsAiming()) {
        controller.RequestAim({});
        return;
    }
    if (m_FireUp) {
        controller.RequestFire();
        return;
    }
    if (m_SkipTurnPressed) {
        controller.SkipTurnDown();
        return;
    }
    controller.SkipTurnReleased();
    if (HasMoveInput()) controller.RequestMove2D(m_MoveInput);
}

void HardwareInputHandler::Update() {
    Gather(GetWorld().GetService<eng::Input>());
    Process();
}

void HardwareInputHandler::OnApplicationFocus(bool t_Focused) {
    if (t_Focused) return;
    // Set before the mode check because Gather runs in touch mode too and would otherwise report
    // the releases there.
    m_IgnoreReleases = true;
    if (!m_CharacterController || m_CharacterController->TouchInputMode()) return;
    m_CharacterController->CancelAim();
    m_CharacterController->SkipTurnReleased();
}

void HardwareInputHandler::OnDestroy() {
    for (TouchInputHandler* touch : GetWorld().FindObjectsOfType<TouchInputHandler>(true))
        if (touch->m_HardwareInput == this) touch->m_HardwareInput = nullptr;
}

}  // namespace qm
