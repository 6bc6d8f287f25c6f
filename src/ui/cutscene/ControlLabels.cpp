/*
 * Puts the player's current bindings into words and fills them into page text. FillControls walks
 * the text and hands each name in braces to MoveLabel or, once ActionNamed has found its action,
 * to ControlLabel. Both of these choose by device and build their words from the key, pad and
 * touch labels. Nothing is kept between calls, so a text filled before a rebind keeps its old
 * words until it is filled again.
 */
#include "ui/cutscene/ControlLabels.hpp"

#include <vector>

namespace qm {

namespace {

using eng::Key;
using eng::PadButton;

// The order matters: DirectionKeys and MoveLabel compare these entries index by index with their
// own arrow and d-pad lists, so all three lists must stay in step.
constexpr std::array<ControlAction, 4> kDirections{ControlAction::MOVE_UP, ControlAction::MOVE_LEFT,
                                                   ControlAction::MOVE_DOWN, ControlAction::MOVE_RIGHT};

// Writes the separator only once something stands before it, so W and A joined with a space give
// "W A", one part stands alone and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& t_Parts, std::string_view t_Between) {
    std::string out;
    for (const std::string& part : t_Parts) {
        if (!out.empty()) out += t_Between;
        out += part;
    }
    return out;
}

// The four directions share the default case because one pad on the screen serves them all. An
// action added later also reads as the arrow pad until it gets a case here.
std::string TouchLabel(ControlAction t_Action) {
    switch (t_Action) {
        case ControlAction::FIRE: return "the fire button";
        case ControlAction::SKIP: return "the skip button";
        case ControlAction::OPTIONS: return "the options button";
        default: return "the arrow pad";
    }
}

// One set of direction keys (the first or the second key of each direction), in the order
// up, left, down, right, as a keyboard lays them out.
std::string DirectionKeys(const ControlBindings& t_Bindings, std::size_t t_Slot) {
    std::vector<std::string> keys;
    // Stays true only while all four keys of this slot are the arrows. Up, Left, Down, Right
    // becomes "the arrow keys", while W, A, S, D is spelled out as "W A S D".
    bool arrows = true;
    constexpr std::array<Key, 4> kArrows{Key::Up, Key::Left, Key::Down, Key::Right};
    for (std::size_t i = 0; i < kDirections.size(); ++i) {
        const Key key = t_Bindings.Binding(kDirections[i]).m_Keys[t_Slot];
        arrows = arrows && key == kArrows[i];
        // A direction without a key is left out, so W, none, S, D reads "W S D". A slot with no
        // keys gives an empty string, which MoveLabel takes as no set at all.
        if (key != Key::None) keys.push_back(KeyLabel(key));
    }
    if (arrows) return "the arrow keys";
    return Join(keys, " ");
}

// The match is exact, including upper case. MOVE is missing from the table because it stands for
// four actions and FillControls handles it first. The array size is written out, so a new row
// needs a larger number here and a new name in the error text of FillControls.
std::optional<ControlAction> ActionNamed(std::string_view t_Name) {
    static constexpr std::array<std::pair<std::string_view, ControlAction>, 7> kNames{{
        {"MOVE_UP", ControlAction::MOVE_UP},
        {"MOVE_DOWN", ControlAction::MOVE_DOWN},
        {"MOVE_LEFT", ControlAction::MOVE_LEFT},
        {"MOVE_RIGHT", ControlAction::MOVE_RIGHT},
        {"FIRE", ControlAction::FIRE},
        {"SKIP", ControlAction::SKIP},
        {"OPTIONS", ControlAction::OPTIONS},
    }};
    for (const auto& [name, action] : kNames)
        if (name == t_Name) return action;
    return std::nullopt;
}

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run. The last
// return answers a value outside the enum.
std::string_view ControlDeviceName(ControlDevice t_Device) {
    switch (t_Device) {
        case ControlDevice::KEYBOARD: return "keyboard";
        case ControlDevice::GAMEPAD: return "gamepad";
        case ControlDevice::TOUCH: return "touch";
    }
    return "keyboard";
}

// Key::Count is only the end marker of the enum; it falls out of the switch and reads like an
// unbound key.
std::string KeyLabel(Key t_Key) {
    switch (t_Key) {
        case Key::None: return "no key";
        case Key::Up: return "Up";
        case Key::Down: return "Down";
        case Key::Left: return "Left";
        case Key::Right: return "Right";
        case Key::Space: return "Space";
        case Key::Return: return "Return";
        case Key::KeypadEnter: return "keypad Enter";
        case Key::Escape: return "Esc";
        case Key::LeftAlt: return "left Alt";
        case Key::RightAlt: return "right Alt";
        case Key::F11: return "F11";
        case Key::F12: return "F12";
        case Key::Tab: return "Tab";
        case Key::Backspace: return "Backspace";
        case Key::Num1: return "1";
        case Key::Num2: return "2";
        case Key::Num3: return "3";
        case Key::W: return "W";
        case Key::A: return "A";
        case Key::S: return "S";
        case Key::D: return "D";
        case Key::Q: return "Q";
        case Key::E: return "E";
        case Key::R: return "R";
        case Key::F: return "F";
        case Key::Z: return "Z";
        case Key::X: return "X";
        case Key::C: return "C";
        case Key::M: return "M";
        case Key::P: return "P";
        case Key::Count: break;
    }
    return "no key";
}

// Face buttons are bound by position but named by letter: South reads "A", East "B", West "X" and
// North "Y", whatever the pad in hand has printed on it.
std::string PadButtonLabel(PadButton t_Button) {
    switch (t_Button) {
        case PadButton::None: return "no button";
        case PadButton::DpadUp: return "d-pad up";
        case PadButton::DpadDown: return "d-pad down";
        case PadButton::DpadLeft: return "d-pad left";
        case PadButton::DpadRight: return "d-pad right";
        case PadButton::South: return "A";
        case PadButton::East: return "B";
        case PadButton::West: return "X";
        case PadButton::North: return "Y";
        case PadButton::Start: return "Start";
        case PadButton::Back: return "Back";
        case PadButton::Count: break;
    }
    return "no button";
}

std::string ControlLabel(const ControlBindings& t_Bindings, ControlAction t_Action, ControlDevice t_Device) {
    const ControlBinding& binding = t_Bindings.Binding(t_Action);
    switch (t_Device) {
        case ControlDevice::KEYBOARD: {
            std::vector<std::string> keys;
            // Keys are listed in slot order and empty slots are skipped, so an action with one key
            // reads "Space" and one with two reads "Return or keypad Enter".
            for (const Key key : binding.m_Keys)
                if (key != Key::None) keys.push_back(KeyLabel(key));
            return keys.empty() ? KeyLabel(Key::None) : Join(keys, " or ");
        }
        case ControlDevice::GAMEPAD: return PadButtonLabel(binding.m_PadButton);
        case ControlDevice::TOUCH: return TouchLabel(t_Action);
    }
    return KeyLabel(Key::None);
}

std::string MoveLabel(const ControlBindings& t_Bindings, ControlDevice t_Device) {
    switch (t_Device) {
        case ControlDevice::KEYBOARD: {
            std::vector<std::string> sets;
            // Each slot is described as a whole set before the sets are joined, which gives "the
            // arrow keys or W A S D" rather than pairing the two keys of each direction. An empty
            // second slot leaves just the first set.
            for (std::size_t slot = 0; slot < 2; ++slot) {
                std::string set = DirectionKeys(t_Bindings, slot);
                if (!set.empty()) sets.push_back(std::move(set));
            }
            return sets.empty() ? KeyLabel(Key::None) : Join(sets, " or ");
        }
        case ControlDevice::GAMEPAD: {
            // The keyboard path reads the left stick beside whatever buttons move.
            constexpr std::array<PadButton, 4> kDpad{PadButton::DpadUp, PadButton::DpadLeft, PadButton::DpadDown,
                                                     PadButton::DpadRight};
            std::vector<std::string> buttons;
            // Works like the arrow test in DirectionKeys: one rebound direction is enough to have
            // the buttons listed one by one instead of being called the d-pad.
            bool dpad = true;
            for (std::size_t i = 0; i < kDirections.size(); ++i) {
                const PadButton button = t_Bindings.Binding(kDirections[i]).m_PadButton;
                dpad = dpad && button == kDpad[i];
                if (button != PadButton::None) buttons.push_back(PadButtonLabel(button));
            }
            if (dpad) return "the d-pad or the left stick";
            // The stick moves the player without any binding, so a pad with no direction buttons
            // still gets a usable label instead of "no button".
            if (buttons.empty()) return "the left stick";
            return Join(buttons, " ") + " or the left stick";
        }
        // Any direction would do here, since TouchLabel gives the same words for all four.
        case ControlDevice::TOUCH: return TouchLabel(ControlAction::MOVE_UP);
    }
    return KeyLabel(Key::None);
}

// Copies plain text up to each brace, then the label, then goes on behind the closing brace. In
// "Press {FIRE} now" the braces are at 6 and 11, the name is the 4 characters from 7, and the
// search resumes at 12. Inserted labels are not searched again, and t_Error is left alone on
// success.
std::optional<std::string> FillControls(std::string_view t_Text, const ControlBindings& t_Bindings,
                                        ControlDevice t_Device, std::string& t_Error) {
    std::string out;
    std::size_t at = 0;
    while (at < t_Text.size()) {
        const std::size_t open = t_Text.find('{', at);
        if (open == std::string_view::npos) {
            out.append(t_Text.substr(at));
            break;
        }
        out.append(t_Text.substr(at, open - at));
        // The search for a closing brace starts at the opening one, so a lone '}' in plain text is
        // copied as it is.
        const std::size_t close = t_Text.find('}', open);
        if (close == std::string_view::npos) {
            // The position is counted from 1 for the reader, and in bytes, so characters outside
            // ASCII before it push the number up.
            t_Error = "a '{' at character " + std::to_string(open + 1) + " is never closed";
            return std::nullopt;
        }
        const std::string_view name = t_Text.substr(open + 1, close - open - 1);
        if (name == "MOVE") {
            out += MoveLabel(t_Bindings, t_Device);
        } else if (const auto action = ActionNamed(name)) {
            out += ControlLabel(t_Bindings, *action, t_Device);
        } else {
            // Empty braces end here too, as no control has an empty name. The text built so far is
            // dropped, so the caller gets either the whole text or nothing.
            t_Error = "no control named {" + std::string(name) +
                      "} (MOVE, MOVE_UP, MOVE_DOWN, MOVE_LEFT, MOVE_RIGHT, FIRE, SKIP, OPTIONS)";
            return std::nullopt;
        }
        at = close + 1;
    }
    return out;
}

}  // namespace qm
