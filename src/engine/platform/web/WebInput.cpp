/*
 * Translates the browser's key names, typed characters and gamepad indices into the engine's own,
 * and plays recorded page events into Input in the order they came. The free functions are plain
 * lookups that keep no state. WebInput::Apply does carry state from one call to the next: which
 * finger steers the pointer, and the last reported tab and window state. Pointer and Extra are its
 * two ways out for a position, and both map canvas pixels to picture pixels through the letterbox
 * first.
 */
#include "engine/platform/web/WebInput.hpp"

#include <array>
#include <utility>

namespace eng {

Key KeyFromCode(std::string_view t_Code) {
    // Several codes may share a key, as Digit1 and Numpad1 do. The size is written out, so it must
    // grow with the table: too small does not compile, and too large leaves rows with an empty
    // code at the end, which an empty t_Code would match.
    static constexpr std::array<std::pair<std::string_view, Key>, 64> kCodes{{
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"KeyW", Key::W},
        {"KeyA", Key::A},
        {"KeyS", Key::S},
        {"KeyD", Key::D},
        {"Space", Key::Space},
        {"Enter", Key::Return},
        {"NumpadEnter", Key::KeypadEnter},
        {"Escape", Key::Escape},
        {"AltLeft", Key::LeftAlt},
        {"AltRight", Key::RightAlt},
        {"F11", Key::F11},
        {"F12", Key::F12},
        {"Tab", Key::Tab},
        {"Backspace", Key::Backspace},
        {"KeyQ", Key::Q},
        {"KeyE", Key::E},
        {"KeyR", Key::R},
        {"KeyF", Key::F},
        {"KeyZ", Key::Z},
        {"KeyX", Key::X},
        {"KeyC", Key::C},
        {"KeyM", Key::M},
        {"KeyP", Key::P},
        {"Digit1", Key::Num1},
        {"Numpad1", Key::Num1},
        {"Digit2", Key::Num2},
        {"Numpad2", Key::Num2},
        {"Digit3", Key::Num3},
        {"Numpad3", Key::Num3},
        {"KeyB", Key::B},
        {"KeyG", Key::G},
        {"KeyH", Key::H},
        {"KeyI", Key::I},
        {"KeyJ", Key::J},
        {"KeyK", Key::K},
        {"KeyL", Key::L},
        {"KeyN", Key::N},
        {"KeyO", Key::O},
        {"KeyT", Key::T},
        {"KeyU", Key::U},
        {"KeyV", Key::V},
        {"KeyY", Key::Y},
        {"Digit4", Key::Num4},
        {"Numpad4", Key::Num4},
        {"Digit5", Key::Num5},
        {"Numpad5", Key::Num5},
        {"Digit6", Key::Num6},
        {"Numpad6", Key::Num6},
        {"Digit7", Key::Num7},
        {"Numpad7", Key::Num7},
        {"Digit8", Key::Num8},
        {"Numpad8", Key::Num8},
        {"Digit9", Key::Num9},
        {"Numpad9", Key::Num9},
        {"Digit0", Key::Num0},
        {"Numpad0", Key::Num0},
        {"ShiftLeft", Key::LeftShift},
        {"ShiftRight", Key::RightShift},
        {"ControlLeft", Key::LeftCtrl},
        {"ControlRight", Key::RightCtrl},
    }};
    for (const auto& [code, key] : kCodes)
        if (code == t_Code) return key;
    return Key::None;
}

bool IsBrowserShortcut(std::string_view t_Code, bool t_Down, bool t_Ctrl, bool t_Meta) {
    if (!t_Down || !(t_Ctrl || t_Meta)) return false;
    // OSLeft and OSRight are names some browsers have used for the Meta keys.
    const bool modifierItself = t_Code == "ControlLeft" || t_Code == "ControlRight" || t_Code == "MetaLeft" ||
                                t_Code == "MetaRight" || t_Code == "OSLeft" || t_Code == "OSRight";
    return !modifierItself;
}

std::string TypedCharacter(std::string_view t_Key, bool t_Ctrl, bool t_Meta) {
    // The size is in bytes, so "Enter" fails with 5 and an accented letter fails too, since UTF-8
    // needs at least two bytes for it. What is left must lie between space (32) and '~' (126),
    // which shuts out control characters.
    if (t_Ctrl || t_Meta || t_Key.size() != 1 || t_Key[0] < ' ' || t_Key[0] > '~') return {};
    return std::string(t_Key);
}

PadButton PadButtonFromStandardIndex(int t_Index) {
    switch (t_Index) {
        case 0: return PadButton::South;
        case 1: return PadButton::East;
        case 2: return PadButton::West;
        case 3: return PadButton::North;
        case 8: return PadButton::Back;
        case 9: return PadButton::Start;
        case 12: return PadButton::DpadUp;
        case 13: return PadButton::DpadDown;
        case 14: return PadButton::DpadLeft;
        case 15: return PadButton::DpadRight;
        // The shoulder buttons, triggers and stick presses (4 to 7, 10 and 11) end up here as
        // well.
        default: return PadButton::None;
    }
}

void WebInput::Pointer(Input& t_Input, const Letterbox& t_Box, Vector2Int t_Picture, Vector2 t_Canvas, bool t_Held) {
    const PicturePoint p = WindowToPicture(t_Box, t_Picture.x, t_Picture.y, t_Canvas);
    t_Input.SetPointer(p.position, t_Held);
    // Set apart from the position, because a point on the bars around the picture still moves the
    // pointer and keeps its held state.
    t_Input.SetPointerInside(p.inside);
}

void WebInput::Extra(Input& t_Input, const Letterbox& t_Box, Vector2Int t_Picture, const WebEvent& t_Event,
                     bool t_Held) {
    const PicturePoint p = WindowToPicture(t_Box, t_Picture.x, t_Picture.y, t_Event.position);
    // Leaves the pointer and its inside flag alone, so a further finger cannot disturb what the
    // first one is doing.
    t_Input.SetExtraTouch(t_Event.touch, p.position, t_Held);
}

void WebInput::Apply(const std::vector<WebEvent>& t_Events, Input& t_Input, std::vector<AppEvent>& t_AppEvents,
                     const Letterbox& t_Box, Vector2Int t_Picture) {
    for (const WebEvent& e : t_Events) {
        switch (e.kind) {
            case WebEvent::Kind::Key: t_Input.SetKey(e.key, e.on); break;
            case WebEvent::Kind::Text: t_Input.AddTypedText(e.text); break;
            case WebEvent::Kind::Mouse:
                // A finger already steers the pointer; the mouse waits until it lifts.
                if (!m_FingerDown) Pointer(t_Input, t_Box, t_Picture, e.position, e.on);
                break;
            case WebEvent::Kind::TouchDown:
                // The pointer is already taken, so this finger becomes an extra touch and stays
                // one. If finger 5 is down, finger 6 lands and 5 lifts, 6 goes on as an extra; the
                // next finger to land becomes the pointer.
                if (m_FingerDown) {
                    Extra(t_Input, t_Box, t_Picture, e, true);
                    break;
                }
                m_FingerDown = true;
                m_Finger = e.touch;
                Pointer(t_Input, t_Box, t_Picture, e.position, true);
                break;
            case WebEvent::Kind::TouchMove:
                // The identifier alone is not enough: m_Finger keeps its old value after a lift,
                // so m_FingerDown must say whether it still counts.
                if (m_FingerDown && e.touch == m_Finger)
                    Pointer(t_Input, t_Box, t_Picture, e.position, true);
                else
                    Extra(t_Input, t_Box, t_Picture, e, true);
                break;
            case WebEvent::Kind::TouchUp:
                if (!m_FingerDown || e.touch != m_Finger) {
                    Extra(t_Input, t_Box, t_Picture, e, false);
                    break;
                }
                m_FingerDown = false;
                // Moves the pointer to where the finger left before letting go, so the release
                // happens at that spot. This call also sets the inside flag from the position, so
                // clearing the flag has to come after it.
                Pointer(t_Input, t_Box, t_Picture, e.position, false);
                // A lifted finger hovers over nothing.
                t_Input.SetPointerInside(false);
                break;
            case WebEvent::Kind::Hidden:
                // Compared with the last state, not just the last record of this frame, so repeats
                // across frames are dropped too. A tab that starts visible reports nothing until
                // it is first hidden.
                if (e.on == m_Hidden) break;
                m_Hidden = e.on;
                t_AppEvents.push_back({AppEventKind::Pause, e.on});
                break;
            case WebEvent::Kind::Focus:
                // m_Focused starts true, so a focus record that arrives before any blur raises no
                // event.
                if (e.on == m_Focused) break;
                m_Focused = e.on;
                t_AppEvents.push_back({AppEventKind::Focus, e.on});
                break;
        }
    }
}

}  // namespace eng
