#pragma once
// The keys and gamepad buttons each of the player's actions answers to, kept in one place: the
// keyboard path reads them every frame and the tutorial names them, so what the tutorial tells
// the player is exactly what the game does. It is a world service, so a test world or a later
// change of keys touches only its own world.
//
// Each action has up to two keys (a second of None means none) and one pad button; the four
// directions also answer to the pad's left stick, which the keyboard path reads on its own.

#include <array>
#include <cstddef>

#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"

namespace qm {

enum class ControlAction : int { MOVE_UP = 0, MOVE_DOWN, MOVE_LEFT, MOVE_RIGHT, FIRE, SKIP, OPTIONS, COUNT };

struct ControlBinding {
    std::array<eng::Key, 2> m_Keys{eng::Key::None, eng::Key::None};
    eng::PadButton m_PadButton = eng::PadButton::None;
};

class ControlBindings : public eng::Service {
public:
    static constexpr std::size_t kActions = static_cast<std::size_t>(ControlAction::COUNT);

    // The game's own keys: arrows and W A S D, Space to aim and fire, Return (or keypad Enter)
    // to skip, Escape for the options; the d-pad, South, East and Start on a pad.
    static ControlBinding DefaultBinding(ControlAction t_Action);

    ControlBindings();

    const ControlBinding& Binding(ControlAction t_Action) const { return m_Bindings[Index(t_Action)]; }
    void SetBinding(ControlAction t_Action, const ControlBinding& t_Binding) {
        m_Bindings[Index(t_Action)] = t_Binding;
    }

    // Any of the action's keys or its pad button held, gone down or come up this frame.
    bool Held(const eng::Input& t_Input, ControlAction t_Action) const;
    bool Down(const eng::Input& t_Input, ControlAction t_Action) const;
    bool Up(const eng::Input& t_Input, ControlAction t_Action) const;

private:
    static std::size_t Index(ControlAction t_Action) { return static_cast<std::size_t>(t_Action); }

    std::array<ControlBinding, kActions> m_Bindings;
};

}  // namespace qm
