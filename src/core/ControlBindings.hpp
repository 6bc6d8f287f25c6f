#pragma once
// The keys and gamepad buttons each of the player's actions answers to, kept in one place: the
// keyboard path reads them every frame, the tutorial names them and the options menu changes the
// keys, so what the tutorial tells the player is exactly what the game does. It is a world
// service, so a test world or a later change of keys touches only its own world.
//
// Each action has up to two keys (a second of None means none) and one pad button; the four
// directions also answer to the pad's left stick, which the keyboard path reads on its own. The
// pad buttons are fixed; the keys are the player's choice, kept in the settings ("Key_Fire_1" =
// "Space"), never in a save. No key stands for two actions, so a press always means one thing:
// a change that would give a key to a second action is refused with a message naming the first.
//
// The settings are read once per world, on the first LoadKeys. A stored key name that is unknown,
// reserved or already taken is dropped with a warning and that slot keeps its default (or stays
// free when the default is taken), so a hand-edited settings file can never bind one key twice
// nor, by accident, leave an action without keys.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"

namespace eng {
class PreferenceStore;
}

namespace qm {

enum class ControlAction : int { MOVE_UP = 0, MOVE_DOWN, MOVE_LEFT, MOVE_RIGHT, FIRE, SKIP, OPTIONS, COUNT };

struct ControlBinding {
    std::array<eng::Key, 2> m_Keys{eng::Key::None, eng::Key::None};
    eng::PadButton m_PadButton = eng::PadButton::None;
};

class ControlBindings : public eng::Service {
public:
    static constexpr std::size_t kActions = static_cast<std::size_t>(ControlAction::COUNT);
    static constexpr int kKeySlots = 2;

    // The outcome of a change of keys, with the text the menu shows for it.
    struct Result {
        bool accepted = false;
        std::string message;
    };

    // The game's own keys: arrows and W A S D, Space to aim and fire, Return (or keypad Enter)
    // to skip, Escape for the options; the d-pad, South, East and Start on a pad.
    static ControlBinding DefaultBinding(ControlAction t_Action);
    // The action's name as the player reads it and as the settings keys write it ("Fire").
    static std::string_view ActionName(ControlAction t_Action);
    // Keys the player cannot move: Escape stays the options key (it also ends the menu's wait for
    // a key, so the menu can always be left), F11 switches full screen, F12 takes screenshots;
    // None is not a key. A slot
    // holding one of them by default keeps it.
    static bool Reserved(eng::Key t_Key);
    // The settings key of one key slot: "Key_Fire_1".
    static std::string PreferenceKey(ControlAction t_Action, int t_Slot);

    ControlBindings();

    const ControlBinding& Binding(ControlAction t_Action) const { return m_Bindings[Index(t_Action)]; }
    void SetBinding(ControlAction t_Action, const ControlBinding& t_Binding) {
        m_Bindings[Index(t_Action)] = t_Binding;
    }

    // Any of the action's keys or its pad button held, gone down or come up this frame.
    bool Held(const eng::Input& t_Input, ControlAction t_Action) const;
    bool Down(const eng::Input& t_Input, ControlAction t_Action) const;
    bool Up(const eng::Input& t_Input, ControlAction t_Action) const;

    // Which action has the key, if any.
    std::optional<ControlAction> ActionOf(eng::Key t_Key) const;
    // Puts the key into the action's slot and writes the action's keys through. Refused (nothing
    // changes) for a reserved key or one another action has. A key already in this action's
    // other slot swaps places, so the action never holds one key twice.
    Result BindKey(ControlAction t_Action, int t_Slot, eng::Key t_Key, eng::PreferenceStore& t_Preferences);
    // Frees the slot, unless it holds the action's last key.
    Result ClearKey(ControlAction t_Action, int t_Slot, eng::PreferenceStore& t_Preferences);
    // Every action back to its default keys, written through.
    void ResetKeys(eng::PreferenceStore& t_Preferences);
    // Reads the stored keys once per world; later calls do nothing.
    void LoadKeys(const eng::PreferenceStore& t_Preferences);

    // Set while the options menu waits for the key to bind: the keyboard path then reads no key
    // at all, so the key pressed for the binding does nothing else.
    bool m_Capturing = false;

    // When the options menu closes, the keys and buttons still held from working it (the Return
    // or pad button that pressed "Resume") belong to it until every one of them is let go, so
    // none of them starts an aim, a skip or a step in the game. HoldBack remembers which are
    // down; HoldingBack forgets those let go and tells whether any is still held.
    void HoldBack(const eng::Input& t_Input);
    bool HoldingBack(const eng::Input& t_Input);

private:
    static std::size_t Index(ControlAction t_Action) { return static_cast<std::size_t>(t_Action); }
    void WriteKeys(ControlAction t_Action, eng::PreferenceStore& t_Preferences) const;
    bool HoldsReserved(ControlAction t_Action, int t_Slot) const;
    std::string ReservedMessage(ControlAction t_Action, int t_Slot) const;

    std::array<ControlBinding, kActions> m_Bindings;
    std::array<bool, static_cast<std::size_t>(eng::Key::Count)> m_HeldBackKeys{};
    std::array<bool, static_cast<std::size_t>(eng::PadButton::Count)> m_HeldBackPad{};
    bool m_KeysLoaded = false;
};

}  // namespace qm
