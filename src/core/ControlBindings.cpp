/*
 * Fills a table of default keys and pad buttons, one entry per action, and answers whether an
 * action is held, pressed or released. The constructor copies DefaultBinding into the table; the
 * three queries read whatever SetBinding has left there since, so a changed binding counts from
 * the next call. They keep no input state of their own and ask the eng::Input passed in.
 */
#include "core/ControlBindings.hpp"

namespace qm {

using eng::Key;
using eng::PadButton;

ControlBinding ControlBindings::DefaultBinding(ControlAction t_Action) {
    switch (t_Action) {
        case ControlAction::MOVE_UP: return {{Key::Up, Key::W}, PadButton::DpadUp};
        case ControlAction::MOVE_DOWN: return {{Key::Down, Key::S}, PadButton::DpadDown};
        case ControlAction::MOVE_LEFT: return {{Key::Left, Key::A}, PadButton::DpadLeft};
        case ControlAction::MOVE_RIGHT: return {{Key::Right, Key::D}, PadButton::DpadRight};
        case ControlAction::FIRE: return {{Key::Space, Key::None}, PadButton::South};
        case ControlAction::SKIP: return {{Key::Return, Key::KeypadEnter}, PadButton::East};
        case ControlAction::OPTIONS: return {{Key::Escape, Key::None}, PadButton::Start};
        case ControlAction::COUNT: break;
    }
    // COUNT, or an action without a case above, gets both keys and the button as None, so the
    // three queries answer false for it.
    return {};
}

ControlBindings::ControlBindings() {
    for (std::size_t i = 0; i < kActions; ++i) m_Bindings[i] = DefaultBinding(static_cast<ControlAction>(i));
}

bool ControlBindings::Held(const eng::Input& t_Input, ControlAction t_Action) const {
    const ControlBinding& b = Binding(t_Action);
    for (const Key key : b.m_Keys)
        if (key != Key::None && t_Input.GetKey(key)) return true;
    return b.m_PadButton != PadButton::None && t_Input.GetPad(b.m_PadButton);
}

bool ControlBindings::Down(const eng::Input& t_Input, ControlAction t_Action) const {
    const ControlBinding& b = Binding(t_Action);
    for (const Key key : b.m_Keys)
        if (key != Key::None && t_Input.GetKeyDown(key)) return true;
    return b.m_PadButton != PadButton::None && t_Input.GetPadDown(b.m_PadButton);
}

// One key coming up is enough even while the action's other key stays down, so Up and Held can
// both be true in the same frame.
bool ControlBindings::Up(const eng::Input& t_Input, ControlAction t_Action) const {
    const ControlBinding& b = Binding(t_Action);
    for (const Key key : b.m_Keys)
        if (key != Key::None && t_Input.GetKeyUp(key)) return true;
    return b.m_PadButton != PadButton::None && t_Input.GetPadUp(b.m_PadButton);
}

}  // namespace qm
