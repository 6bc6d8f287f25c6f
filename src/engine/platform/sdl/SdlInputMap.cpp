/*
 * Translates SDL's key and controller button codes into the engine's own, with two plain switches
 * that keep no state. Several SDL codes may lead to one engine value, so the mapping cannot be
 * turned round. A code without a case comes out as None, and a new key or button needs a case here
 * before the game can see it.
 */
#include "engine/platform/sdl/SdlInputMap.hpp"

namespace eng {

// Scancodes stand for a key's place on the board, not for the letter printed on it. On a French
// layout the key at the W position is labelled Z and still gives Key::W, so the WASD block keeps
// its shape on every layout.
Key KeyFromScancode(SDL_Scancode t_Code) {
    switch (t_Code) {
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_SPACE: return Key::Space;
        // The two Enter keys stay apart, unlike the digits below, so code that accepts either has
        // to ask for both.
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_F11: return Key::F11;
        case SDL_SCANCODE_F12: return Key::F12;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_Q: return Key::Q;
        case SDL_SCANCODE_E: return Key::E;
        case SDL_SCANCODE_R: return Key::R;
        case SDL_SCANCODE_F: return Key::F;
        case SDL_SCANCODE_Z: return Key::Z;
        case SDL_SCANCODE_X: return Key::X;
        case SDL_SCANCODE_C: return Key::C;
        case SDL_SCANCODE_M: return Key::M;
        case SDL_SCANCODE_P: return Key::P;
        // The digit row and the keypad share one Key. Scancodes do not depend on Num Lock, so a
        // keypad digit counts as the digit even with it off.
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1: return Key::Num1;
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2: return Key::Num2;
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3: return Key::Num3;
        case SDL_SCANCODE_B: return Key::B;
        case SDL_SCANCODE_G: return Key::G;
        case SDL_SCANCODE_H: return Key::H;
        case SDL_SCANCODE_I: return Key::I;
        case SDL_SCANCODE_J: return Key::J;
        case SDL_SCANCODE_K: return Key::K;
        case SDL_SCANCODE_L: return Key::L;
        case SDL_SCANCODE_N: return Key::N;
        case SDL_SCANCODE_O: return Key::O;
        case SDL_SCANCODE_T: return Key::T;
        case SDL_SCANCODE_U: return Key::U;
        case SDL_SCANCODE_V: return Key::V;
        case SDL_SCANCODE_Y: return Key::Y;
        case SDL_SCANCODE_4:
        case SDL_SCANCODE_KP_4: return Key::Num4;
        case SDL_SCANCODE_5:
        case SDL_SCANCODE_KP_5: return Key::Num5;
        case SDL_SCANCODE_6:
        case SDL_SCANCODE_KP_6: return Key::Num6;
        case SDL_SCANCODE_7:
        case SDL_SCANCODE_KP_7: return Key::Num7;
        case SDL_SCANCODE_8:
        case SDL_SCANCODE_KP_8: return Key::Num8;
        case SDL_SCANCODE_9:
        case SDL_SCANCODE_KP_9: return Key::Num9;
        case SDL_SCANCODE_0:
        case SDL_SCANCODE_KP_0: return Key::Num0;
        // Left and right modifiers are separate keys, as with Alt above.
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        default: return Key::None;
    }
}

// SdlGamepads::Handle passes the result straight to Input::SetPad, None included.
PadButton PadButtonFromSdl(Uint8 t_Button) {
    switch (static_cast<SDL_GameControllerButton>(t_Button)) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        // SDL names the face buttons by letter and the engine by compass point: A is the lower
        // one, B the right, X the left and Y the upper.
        case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        // Shoulder buttons, stick clicks and the guide button end here.
        default: return PadButton::None;
    }
}

}  // namespace eng
