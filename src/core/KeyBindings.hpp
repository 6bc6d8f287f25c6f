#pragma once
// Which keyboard keys stand for which of the player's actions. Each action has two keys (either
// may be free); no key stands for two actions, so a press always means one thing. The keyboard
// handler reads the keys from here every frame and the options menu changes them; the choice is a
// player setting, kept in the preferences ("Key_Fire_1" = "Space"), never in a save.
//
// A world service: the handler and the menu of one world share one set. It starts with the
// defaults and reads the preferences once, on the first Load; a stored key name that is unknown,
// reserved or already taken is dropped with a warning and that slot keeps its default (or stays
// free when the default is taken), so a hand-edited settings file can never leave an action
// without its keys by accident or bind one key twice.
//
// The gamepad's buttons are fixed and not part of this.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"

namespace eng {
class PreferenceStore;
}

namespace qm {

enum class InputAction { UP = 0, DOWN, LEFT, RIGHT, FIRE, SKIP, OPTIONS, COUNT };

class KeyBindings : public eng::Service {
public:
    static constexpr int kActionCount = static_cast<int>(InputAction::COUNT);
    static constexpr int kSlots = 2;
    using Slots = std::array<eng::Key, kSlots>;

    // The outcome of a change, with the text the menu shows for it.
    struct Result {
        bool accepted = false;
        std::string message;
    };

    KeyBindings();

    // The action's name as the player reads it and as the settings keys write it ("Fire").
    static std::string_view ActionName(InputAction t_Action);
    static Slots DefaultKeys(InputAction t_Action);
    // Keys no action may take: Escape cancels the menu's key capture and stays the options key
    // by default; F12 takes screenshots; None is not a key.
    static bool Reserved(eng::Key t_Key);

    const Slots& Keys(InputAction t_Action) const { return m_Keys[Index(t_Action)]; }
    // Whether the key stands for the action in either slot.
    bool Bound(InputAction t_Action, eng::Key t_Key) const;
    // Which action has the key, if any.
    std::optional<InputAction> ActionOf(eng::Key t_Key) const;
    bool AnyHeld(InputAction t_Action, const eng::Input& t_Input) const;
    bool AnyDown(InputAction t_Action, const eng::Input& t_Input) const;
    bool AnyUp(InputAction t_Action, const eng::Input& t_Input) const;

    // Puts the key into the action's slot and writes it through. Refused (nothing changes) when
    // another action has the key: the message names that action. The key already in this
    // action's other slot moves into this slot, so the action keeps two different keys.
    Result Bind(InputAction t_Action, int t_Slot, eng::Key t_Key, eng::PreferenceStore& t_Preferences);
    // Frees the slot, unless it holds the action's last key.
    Result Clear(InputAction t_Action, int t_Slot, eng::PreferenceStore& t_Preferences);
    // Every action back to its default keys, written through.
    void ResetToDefaults(eng::PreferenceStore& t_Preferences);

    // Reads the stored keys once per world; later calls do nothing.
    void Load(const eng::PreferenceStore& t_Preferences);
    bool Loaded() const { return m_Loaded; }
    // The settings key of one slot: "Key_Fire_1".
    static std::string PreferenceKey(InputAction t_Action, int t_Slot);

    // Set while the options menu waits for the key to bind: the keyboard handler then leaves the
    // keys alone (a released Escape must not also close the menu).
    bool m_Capturing = false;

private:
    static int Index(InputAction t_Action) { return static_cast<int>(t_Action); }
    void Write(InputAction t_Action, eng::PreferenceStore& t_Preferences) const;

    std::array<Slots, kActionCount> m_Keys{};
    bool m_Loaded = false;
};

}  // namespace qm
