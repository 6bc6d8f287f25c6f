#pragma once
// The keyboard and gamepad path. Every frame it reads the direction keys (arrows and W A S D),
// the pad's d-pad and left stick, the fire control (Space, pad South), the skip control (Return,
// keypad Enter, pad East) and the options control (Escape, pad Start), as the world's
// ControlBindings name them, cleans the directions
// into one grid direction, and turns it all into requests to the player's CharacterController2D:
//
//   options released          toggle the options menu (onOptionsToggle)
//   aiming and a direction    turn the aim that way (and go on)
//   fire held, not aiming     start aiming
//   fire released             fire
//   skip held                 hold the skip
//   otherwise                 release the skip; step in the held direction
//
// Holding a direction asks for a step every frame; the player takes one only when it can act,
// so walking goes on tile after tile while the key is held.
//
// The keys are the player's choice (ControlBindings, read from the settings when the handler
// wakes; the keys above are the defaults); the pad's buttons are fixed. While the options menu waits for
// a key to bind, the handler sees no key at all, and the keys held when the menu closes count
// only once every one has been let go.
//
// It gathers in every mode (the on-screen controls read its direction, so that touch never
// doubles a keyboard move) but acts only outside touch mode and once it has a controller.

#include "doors/GameTypes.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Event.hpp"
#include "input/InputCleaner.hpp"

namespace eng {
class Input;
}

namespace qm {

class CharacterController2D;

class HardwareInputHandler : public eng::Component {
public:
    // How far the stick must lean along its stronger axis before it counts as a direction: half
    // way, so a resting or loosely held stick never walks the player into a wall.
    static constexpr float kStickThreshold = 0.5f;

    CharacterController2D* m_CharacterController = nullptr;
    InputCleaner m_InputCleaner;
    Vector2 m_KeyPressInput;
    Vector2 m_KeyDownInput;
    Vector2Int m_MoveInput;
    bool m_FirePressed = false;
    bool m_FireUp = false;
    bool m_SkipTurnPressed = false;
    bool m_OptionsKeyUp = false;
    // Keys held when the options menu closed are still down (ControlBindings.HoldingBack).
    bool m_HeldBack = false;

    // Raised when the options control is released; the HUD toggles its options menu.
    eng::Event<> onOptionsToggle;

    void SetCharacterController(CharacterController2D* t_Controller) { m_CharacterController = t_Controller; }
    bool HasMoveInput() const { return m_MoveInput != Vector2Int{}; }

    void Awake() override;
    void Update() override;
    // Losing focus lets go of every key at once; the releases that brings must not fire the gun
    // or open the options, and an aim or skip hold in progress is dropped.
    void OnApplicationFocus(bool t_Focused) override;
    // The on-screen controls that consult this handler stop doing so.
    void OnDestroy() override;

    // The stick's direction: its stronger axis, when that leans past kStickThreshold (ties go to
    // the horizontal axis, as for keys pressed together); zero otherwise.
    static Vector2Int StickDirection(Vector2 t_Stick);

    // The two parts of a frame, public so that a test can run them on a given input state.
    void Gather(const eng::Input& t_Input);
    void Process();

private:
    // The stick's direction of the previous frame, to see it "go down" in a new direction.
    Vector2Int m_PreviousStick;
    // Set on focus loss: the next frame's releases come from letting go of everything.
    bool m_IgnoreReleases = false;
};

}  // namespace qm
