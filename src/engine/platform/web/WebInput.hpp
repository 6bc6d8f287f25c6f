#pragma once
// What the browser reports, turned into the engine's Input state and application events. The
// page's event handlers only record what happened (WebEvent); the platform hands the records
// to WebInput once a frame, before the world's frame, as the desktop platform drains its event
// queue. Kept free of emscripten so that the same rules run, and are tested, natively.
//
// Keys go by KeyboardEvent.code, the key's place on the board, so W A S D stay under the
// fingers on any layout. The mouse is the pointer. Of the fingers on the screen the first one
// down is the primary pointer (the interface's taps and drags); each further finger is an extra
// touch of its own, so the direction pad and the fire button can be held at once. A finger that
// lifts or is cancelled (the browser took the gesture) lets go of its touch. A hidden tab pauses
// the application and a visible one resumes it; window focus is reported the same way, each
// only when it changes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vector.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Letterbox.hpp"
#include "engine/platform/Platform.hpp"

namespace eng {

struct WebEvent {
    enum class Kind : std::uint8_t { Key, Mouse, TouchDown, TouchMove, TouchUp, Hidden, Focus, Text };
    Kind kind = Kind::Key;
    bool on = false;      // key or button down, tab hidden, window focused
    Key key = Key::None;  // Kind::Key
    long touch = 0;       // the finger's identifier for the touch kinds
    Vector2 position;     // canvas pixels (the canvas's own resolution, origin top left)
    std::string text{};   // Kind::Text: the character a key down typed (KeyboardEvent.key)
};

// The engine key for a KeyboardEvent.code ("KeyW", "ArrowUp", "NumpadEnter"); None otherwise.
Key KeyFromCode(std::string_view t_Code);
// Whether a key event with Ctrl or Meta held belongs to the browser (reload, close the tab, copy)
// rather than the game: only a key put down while one of them is held, never Ctrl or Meta
// itself (the game may bind Ctrl) and never a key let go, so no key stays held in the game.
bool IsBrowserShortcut(std::string_view t_Code, bool t_Down, bool t_Ctrl, bool t_Meta);
// The character a key down types, from KeyboardEvent.key: one printable ASCII character, or
// empty for a key that types none ("Shift", "Enter", "ArrowUp") or with Ctrl or Meta held.
std::string TypedCharacter(std::string_view t_Key, bool t_Ctrl, bool t_Meta);
// The engine button for a button index of the browser's standard gamepad mapping; None otherwise.
PadButton PadButtonFromStandardIndex(int t_Index);

// Turns the records of one frame into Input and application events; the web platform keeps one
// and calls Apply once a frame. It remembers which finger is the pointer and whether the tab is
// hidden and the window focused, so each change is reported once.
class WebInput {
public:
    // Applies t_Events in order. t_Box is where the picture sits on the canvas (for pointer
    // positions); t_Picture its size in game pixels.
    void Apply(const std::vector<WebEvent>& t_Events, Input& t_Input, std::vector<AppEvent>& t_AppEvents,
               const Letterbox& t_Box, Vector2Int t_Picture);

    bool Hidden() const { return m_Hidden; }

private:
    void Pointer(Input& t_Input, const Letterbox& t_Box, Vector2Int t_Picture, Vector2 t_Canvas, bool t_Held);
    static void Extra(Input& t_Input, const Letterbox& t_Box, Vector2Int t_Picture, const WebEvent& t_Event,
                      bool t_Held);

    bool m_Hidden = false;
    bool m_Focused = true;
    bool m_FingerDown = false;
    long m_Finger = 0;
};

}  // namespace eng
