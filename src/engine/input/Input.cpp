/*
 * Turns reported input into held states plus edges that last until they are cleared. The setters
 * for keys, buttons, pointer and fingers compare the new state with the stored one and raise an
 * edge only on a change, so a repeated report adds nothing. ClearEdges has to run after the frame
 * has read the edges.
 */
#include "engine/input/Input.hpp"

#include <algorithm>

namespace eng {

void Input::SetKey(Key t_Key, bool t_Held) {
    const std::size_t i = Index(t_Key);
    if (i == 0 || i >= kKeys || m_Held[i] == t_Held) return;
    m_Held[i] = t_Held;
    (t_Held ? m_Down : m_Up)[i] = true;
}

void Input::SetPad(PadButton t_Button, bool t_Held) {
    const std::size_t i = PadIndex(t_Button);
    if (i == 0 || i >= kPad || m_PadHeld[i] == t_Held) return;
    m_PadHeld[i] = t_Held;
    (t_Held ? m_PadDown : m_PadUp)[i] = true;
}

void Input::SetPointer(Vector2 t_Position, bool t_Held) {
    m_PointerPosition = t_Position;
    if (m_PointerHeld == t_Held) return;
    m_PointerHeld = t_Held;
    (t_Held ? m_PointerDown : m_PointerUp) = true;
}

void Input::SetExtraTouch(long t_Id, Vector2 t_Position, bool t_Held) {
    // A lifted finger stays listed until ClearEdges, so an identifier that returns sooner reuses
    // its entry and can carry both edges.
    const auto it = std::find_if(m_Touches.begin(), m_Touches.end(), [t_Id](const Touch& t) { return t.id == t_Id; });
    if (it == m_Touches.end()) {
        if (t_Held) m_Touches.push_back({t_Id, t_Position, true, true, false});
        return;
    }
    it->position = t_Position;
    if (it->held == t_Held) return;
    it->held = t_Held;
    (t_Held ? it->down : it->up) = true;
}

void Input::AddTypedText(std::string_view t_Text) {
    for (const char c : t_Text)
        if (c >= ' ' && c <= '~') m_Typed.push_back(c);
}

// Goes through the setters, so whatever was held also gets its up edge.
void Input::ReleaseAll() {
    for (std::size_t i = 1; i < kKeys; ++i) SetKey(static_cast<Key>(i), false);
    for (std::size_t i = 1; i < kPad; ++i) SetPad(static_cast<PadButton>(i), false);
    m_PadStick = {};
    SetPointer(m_PointerPosition, false);
    // Releasing only flags an entry and never adds or removes one, so this loop's references stay
    // valid.
    for (Touch& t : m_Touches) SetExtraTouch(t.id, t.position, false);
}

void Input::BeginFrame() {}

void Input::ClearEdges() {
    m_Down.fill(false);
    m_Up.fill(false);
    m_PadDown.fill(false);
    m_PadUp.fill(false);
    m_PointerDown = m_PointerUp = false;
    m_Typed.clear();
    std::erase_if(m_Touches, [](const Touch& t) { return !t.held; });
    for (Touch& t : m_Touches) t.down = t.up = false;
}

}  // namespace eng
