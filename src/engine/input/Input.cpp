/*
 * Turns reported held states into press and release edges: each setter compares the new state with
 * the stored one, and an edge once raised stays set until ClearEdges runs.
 */
#include "engine/input/Input.hpp"

namespace eng {

void Input::SetKey(Key t_Key, bool t_Held) {
    const std::size_t i = Index(t_Key);
    // A repeated report of the same state raises no edge; index 0 is None and never becomes held.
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

// Goes through the setters so that whatever was held still gets its Up edge.
void Input::ReleaseAll() {
    for (std::size_t i = 1; i < kKeys; ++i) SetKey(static_cast<Key>(i), false);
    for (std::size_t i = 1; i < kPad; ++i) SetPad(static_cast<PadButton>(i), false);
    m_PadStick = {};
    SetPointer(m_PointerPosition, false);
}

void Input::BeginFrame() {}

void Input::ClearEdges() {
    m_Down.fill(false);
    m_Up.fill(false);
    m_PadDown.fill(false);
    m_PadUp.fill(false);
    m_PointerDown = m_PointerUp = false;
}

}  // namespace eng
