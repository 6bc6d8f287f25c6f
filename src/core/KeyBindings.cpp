/*
 * Keeps two keys per action and makes sure no key serves two of them. Bind, Clear and
 * ResetToDefaults change the table in memory and write the affected slots to the preferences at
 * once, while Load rebuilds the table from those preferences. ActionOf is the shared test for a
 * taken key: Bind uses it to refuse, Load to drop duplicates. The Any queries only read the table,
 * so a change counts from the next call.
 */
#include "core/KeyBindings.hpp"

#include "core/PreferenceKeys.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/KeyNames.hpp"
#include "engine/store/PreferenceStore.hpp"

namespace qm {

namespace {

using eng::Key;

// In the order of InputAction, like kDefaults below. These names also form the settings keys, so
// renaming one makes Load miss the choices stored under the old name.
constexpr std::array<std::string_view, KeyBindings::kActionCount> kNames = {"Up",   "Down", "Left",   "Right",
                                                                            "Fire", "Skip", "Options"};

constexpr std::array<KeyBindings::Slots, KeyBindings::kActionCount> kDefaults = {{
    {Key::Up, Key::W},
    {Key::Down, Key::S},
    {Key::Left, Key::A},
    {Key::Right, Key::D},
    {Key::Space, Key::None},
    {Key::Return, Key::KeypadEnter},
    {Key::Escape, Key::None},
}};

}  // namespace

KeyBindings::KeyBindings() : m_Keys(kDefaults) {}

std::string_view KeyBindings::ActionName(InputAction t_Action) {
    const int i = Index(t_Action);
    return i >= 0 && i < kActionCount ? kNames[i] : std::string_view("?");
}

KeyBindings::Slots KeyBindings::DefaultKeys(InputAction t_Action) { return kDefaults[Index(t_Action)]; }

// Checked for new and stored keys only; the defaults bypass it, which is how Options comes to hold
// Escape.
bool KeyBindings::Reserved(Key t_Key) { return t_Key == Key::None || t_Key == Key::Escape || t_Key == Key::F12; }

bool KeyBindings::Bound(InputAction t_Action, Key t_Key) const {
    if (t_Key == Key::None) return false;
    for (const Key k : Keys(t_Action))
        if (k == t_Key) return true;
    return false;
}

// At most one action can match as long as Bind and Load keep keys unique; with a duplicate, the
// lowest action would win. None yields no owner, since Bound refuses it.
std::optional<InputAction> KeyBindings::ActionOf(Key t_Key) const {
    for (int a = 0; a < kActionCount; ++a)
        if (Bound(static_cast<InputAction>(a), t_Key)) return static_cast<InputAction>(a);
    return std::nullopt;
}

bool KeyBindings::AnyHeld(InputAction t_Action, const eng::Input& t_Input) const {
    for (const Key k : Keys(t_Action))
        if (k != Key::None && t_Input.GetKey(k)) return true;
    return false;
}

bool KeyBindings::AnyDown(InputAction t_Action, const eng::Input& t_Input) const {
    for (const Key k : Keys(t_Action))
        if (k != Key::None && t_Input.GetKeyDown(k)) return true;
    return false;
}

// Releasing one key reports true even if the action's other key is still held.
bool KeyBindings::AnyUp(InputAction t_Action, const eng::Input& t_Input) const {
    for (const Key k : Keys(t_Action))
        if (k != Key::None && t_Input.GetKeyUp(k)) return true;
    return false;
}

KeyBindings::Result KeyBindings::Bind(InputAction t_Action, int t_Slot, Key t_Key,
                                      eng::PreferenceStore& t_Preferences) {
    if (t_Slot < 0 || t_Slot >= kSlots) return {false, "No such key slot"};
    const std::string keyName(eng::KeyName(t_Key));
    // None is refused here too, so a slot can be emptied only through Clear.
    if (Reserved(t_Key)) return {false, keyName + " cannot be bound"};
    const std::optional<InputAction> owner = ActionOf(t_Key);
    if (owner && *owner != t_Action)
        return {false, keyName + " is already bound to " + std::string(ActionName(*owner))};
    Slots& slots = m_Keys[Index(t_Action)];
    const int other = 1 - t_Slot;
    // With slots {A, B}, binding B to slot 0 first moves A into slot 1 and then gives {B, A}.
    // Without this step the action would hold B twice.
    if (slots[other] == t_Key) slots[other] = slots[t_Slot];
    slots[t_Slot] = t_Key;
    Write(t_Action, t_Preferences);
    return {true, std::string(ActionName(t_Action)) + ": " + keyName};
}

KeyBindings::Result KeyBindings::Clear(InputAction t_Action, int t_Slot, eng::PreferenceStore& t_Preferences) {
    if (t_Slot < 0 || t_Slot >= kSlots) return {false, "No such key slot"};
    Slots& slots = m_Keys[Index(t_Action)];
    // Must come before the last-key check: clearing an empty slot succeeds without a message or a
    // write, even when the other slot is the only one filled.
    if (slots[t_Slot] == Key::None) return {true, ""};
    if (slots[1 - t_Slot] == Key::None) return {false, std::string(ActionName(t_Action)) + " needs at least one key"};
    slots[t_Slot] = Key::None;
    Write(t_Action, t_Preferences);
    return {true, std::string(ActionName(t_Action)) + ": key removed"};
}

void KeyBindings::ResetToDefaults(eng::PreferenceStore& t_Preferences) {
    m_Keys = kDefaults;
    for (int a = 0; a < kActionCount; ++a) Write(static_cast<InputAction>(a), t_Preferences);
}

std::string KeyBindings::PreferenceKey(InputAction t_Action, int t_Slot) {
    return std::string(PreferenceKeys::kKeyBindingPrefix) + std::string(ActionName(t_Action)) + "_" +
           std::to_string(t_Slot + 1);
}

// A free slot is stored as empty text rather than left out, because Load reads a missing entry as
// the default and an empty one as deliberately free.
void KeyBindings::Write(InputAction t_Action, eng::PreferenceStore& t_Preferences) const {
    const Slots& slots = Keys(t_Action);
    for (int s = 0; s < kSlots; ++s)
        t_Preferences.SetString(PreferenceKey(t_Action, s),
                                slots[s] == Key::None ? std::string() : std::string(eng::KeyName(slots[s])));
}

void KeyBindings::Load(const eng::PreferenceStore& t_Preferences) {
    if (m_Loaded) return;
    m_Loaded = true;
    // First every stored slot as written; then the checks, so a key that moved from one action
    // to another in the file is judged on the whole set.
    std::array<Slots, kActionCount> stored = kDefaults;
    for (int a = 0; a < kActionCount; ++a) {
        const auto action = static_cast<InputAction>(a);
        for (int s = 0; s < kSlots; ++s) {
            const std::string key = PreferenceKey(action, s);
            if (!t_Preferences.HasKey(key)) continue;
            // The fallback is not empty, so it cannot be mistaken for a slot the player has freed.
            const std::string name = t_Preferences.GetString(key, "\x01");
            if (name.empty()) {
                stored[a][s] = Key::None;
                continue;
            }
            const std::optional<Key> parsed = eng::KeyFromName(name);
            if (!parsed || Reserved(*parsed)) {
                eng::Log::Warning("[KeyBindings:Load] settings: " + key + ": \"" + name +
                                  "\" is not a key that can be bound; keeping the default.");
                continue;
            }
            stored[a][s] = *parsed;
        }
    }
    // Accept slot by slot in action order; a key seen before is dropped (a default that is taken
    // leaves the slot free).
    m_Keys = {};
    // ActionOf sees only what has been accepted so far, so the earlier action keeps a disputed
    // key. If W is stored for Fire while Up still has its default W, Fire's slot is dropped; with
    // its second slot empty too, Fire gets Space back below, provided no earlier action took it.
    // The table has to be emptied first, or each key would find its old owner and be dropped.
    for (int a = 0; a < kActionCount; ++a) {
        for (int s = 0; s < kSlots; ++s) {
            const Key k = stored[a][s];
            if (k == Key::None) continue;
            const std::optional<InputAction> owner = ActionOf(k);
            if (owner) {
                eng::Log::Warning("[KeyBindings:Load] settings: " + PreferenceKey(static_cast<InputAction>(a), s) +
                                  ": " + std::string(eng::KeyName(k)) + " is already bound to " +
                                  std::string(ActionName(*owner)) + "; the slot is left free.");
                continue;
            }
            m_Keys[a][s] = k;
        }
        // An action left without any key gets its defaults back where they are free.
        if (m_Keys[a][0] == Key::None && m_Keys[a][1] == Key::None) {
            // A restored default counts as taken from here on, so a later action that stored the
            // same key loses that slot.
            for (int s = 0; s < kSlots; ++s)
                if (kDefaults[a][s] != Key::None && !ActionOf(kDefaults[a][s])) m_Keys[a][s] = kDefaults[a][s];
        }
    }
}

}  // namespace qm
