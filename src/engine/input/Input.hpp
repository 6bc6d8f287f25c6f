#pragma once
// Keyboard, pointer and gamepad state of the current frame, as the platform reported it.
// Held means down now; Down and Up mean it changed since the last frame. The platform feeds
// events in; the world's frame reads the state; edges clear when the application calls ClearEdges after the frame.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vector.hpp"
#include "engine/scene/World.hpp"

namespace eng {

enum class Key : std::uint8_t {
    None,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Space,
    Return,
    KeypadEnter,
    Escape,
    LeftAlt,
    RightAlt,
    F11,
    F12,
    Tab,
    Backspace,
    Q,
    E,
    R,
    F,
    Z,
    X,
    C,
    M,
    P,
    Num1,
    Num2,
    Num3,
    // The rest of the letters, digits and modifier keys, so that a player can put any action
    // on any ordinary key.
    B,
    G,
    H,
    I,
    J,
    K,
    L,
    N,
    O,
    T,
    U,
    V,
    Y,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Num0,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    Count
};

// The gamepad, already reduced to the few buttons the game uses.
enum class PadButton : std::uint8_t {
    None,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    South,
    East,
    West,
    North,
    Start,
    Back,
    Count
};

// A finger on a touch screen besides the primary pointer, with the same edges.
struct Touch {
    long id = 0;
    Vector2 position;  // game pixels, origin top left
    bool held = false;
    bool down = false;
    bool up = false;
};

class Input : public Service {
public:
    bool GetKey(Key t_Key) const { return m_Held[Index(t_Key)]; }
    bool GetKeyDown(Key t_Key) const { return m_Down[Index(t_Key)]; }
    bool GetKeyUp(Key t_Key) const { return m_Up[Index(t_Key)]; }
    bool GetPad(PadButton t_Button) const { return m_PadHeld[PadIndex(t_Button)]; }
    bool GetPadDown(PadButton t_Button) const { return m_PadDown[PadIndex(t_Button)]; }
    bool GetPadUp(PadButton t_Button) const { return m_PadUp[PadIndex(t_Button)]; }
    // The left stick, each axis in -1..1, dead zone applied by the platform.
    Vector2 PadStick() const { return m_PadStick; }

    // The primary pointer (first touch, or the mouse) in game pixels, origin top left.
    bool PointerHeld() const { return m_PointerHeld; }
    bool PointerDown() const { return m_PointerDown; }
    bool PointerUp() const { return m_PointerUp; }
    Vector2 PointerPosition() const { return m_PointerPosition; }
    bool PointerInside() const { return m_PointerInside; }
    // The fingers down besides the primary pointer, so that two controls can be held at once
    // (the direction pad and the fire button). A finger that lifted stays listed, with up set,
    // until the edges are cleared.
    const std::vector<Touch>& ExtraTouches() const { return m_Touches; }
    // The characters typed since the last frame, in order: printable ASCII only (a name, an
    // address), whatever layout or input method produced them. Cleared with the edges.
    const std::string& TypedText() const { return m_Typed; }

    // Fed by the platform (or a test script).
    void SetKey(Key t_Key, bool t_Held);
    void SetPad(PadButton t_Button, bool t_Held);
    void SetPadStick(Vector2 t_Stick) { m_PadStick = t_Stick; }
    void SetPointer(Vector2 t_Position, bool t_Held);
    void SetPointerInside(bool t_Inside) { m_PointerInside = t_Inside; }
    // A finger other than the primary one, by its identifier; a lifted finger that is not down
    // is ignored.
    void SetExtraTouch(long t_Id, Vector2 t_Position, bool t_Held);
    // Typed characters; anything outside printable ASCII is dropped here, so no caller ever
    // sees a control character or a broken UTF-8 sequence.
    void AddTypedText(std::string_view t_Text);
    // Lets go of everything (focus lost).
    void ReleaseAll();

    void BeginFrame() override;  // nothing: edges are cleared by ClearEdges
    // Called by the application after the frame, so that the next frame sees fresh edges.
    void ClearEdges();

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    static std::size_t PadIndex(PadButton b) { return static_cast<std::size_t>(b); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    static constexpr std::size_t kPad = static_cast<std::size_t>(PadButton::Count);
    std::array<bool, kKeys> m_Held{}, m_Down{}, m_Up{};
    std::array<bool, kPad> m_PadHeld{}, m_PadDown{}, m_PadUp{};
    Vector2 m_PadStick{};
    bool m_PointerHeld = false, m_PointerDown = false, m_PointerUp = false, m_PointerInside = false;
    Vector2 m_PointerPosition{};
    std::vector<Touch> m_Touches;
    std::string m_Typed;
};

}  // namespace eng
