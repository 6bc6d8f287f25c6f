#include "core/ControlBindings.hpp"

#include "core/PreferenceKeys.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/KeyNames.hpp"
#include "engine/store/PreferenceStore.hpp"

namespace qm {

using eng::Key;
using eng::PadButton;

namespace {

constexpr std::array<std::string_view, ControlBindings::kActions> kActionNames = {"Up",   "Down", "Left",   "Right",
                                                                                  "Fire", "Skip", "Options"};

std::string Name(Key t_Key) { return std::string(eng::KeyName(t_Key)); }

}  // namespace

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
    return {};
}

std::string_view ControlBindings::ActionName(ControlAction t_Action) {
    const std::size_t i = Index(t_Action);
    return i < kActions ? kActionNames[i] : std::string_view("?");
}

bool ControlBindings::Reserved(Key t_Key) {
    return t_Key == Key::None || t_Key == Key::Escape || t_Key == Key::F11 || t_Key == Key::F12;
}

std::string ControlBindings::PreferenceKey(ControlAction t_Action, int t_Slot) {
    return std::string(PreferenceKeys::kKeyBindingPrefix) + std::string(ActionName(t_Action)) + "_" +
           std::to_string(t_Slot + 1);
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

bool ControlBindings::Up(const eng::Input& t_Input, ControlAction t_Action) const {
    const ControlBinding& b = Binding(t_Action);
    for (const Key key : b.m_Keys)
        if (key != Key::None && t_Input.GetKeyUp(key)) return true;
    return b.m_PadButton != PadButton::None && t_Input.GetPadUp(b.m_PadButton);
}

void ControlBindings::HoldBack(const eng::Input& t_Input) {
    m_HeldBackKeys = {};
    m_HeldBackPad = {};
    for (const ControlBinding& binding : m_Bindings) {
        for (const Key key : binding.m_Keys)
            if (key != Key::None && t_Input.GetKey(key)) m_HeldBackKeys[static_cast<std::size_t>(key)] = true;
        if (binding.m_PadButton != PadButton::None && t_Input.GetPad(binding.m_PadButton))
            m_HeldBackPad[static_cast<std::size_t>(binding.m_PadButton)] = true;
    }
}

bool ControlBindings::HoldingBack(const eng::Input& t_Input) {
    bool any = false;
    for (std::size_t k = 0; k < m_HeldBackKeys.size(); ++k) {
        if (m_HeldBackKeys[k] && !t_Input.GetKey(static_cast<Key>(k))) m_HeldBackKeys[k] = false;
        any = any || m_HeldBackKeys[k];
    }
    for (std::size_t b = 0; b < m_HeldBackPad.size(); ++b) {
        if (m_HeldBackPad[b] && !t_Input.GetPad(static_cast<PadButton>(b))) m_HeldBackPad[b] = false;
        any = any || m_HeldBackPad[b];
    }
    return any;
}

std::optional<ControlAction> ControlBindings::ActionOf(Key t_Key) const {
    if (t_Key == Key::None) return std::nullopt;
    for (std::size_t a = 0; a < kActions; ++a)
        for (const Key key : m_Bindings[a].m_Keys)
            if (key == t_Key) return static_cast<ControlAction>(a);
    return std::nullopt;
}

ControlBindings::Result ControlBindings::BindKey(ControlAction t_Action, int t_Slot, Key t_Key,
                                                 eng::PreferenceStore& t_Preferences) {
    if (Index(t_Action) >= kActions || t_Slot < 0 || t_Slot >= kKeySlots) return {false, "No such key slot"};
    if (Reserved(t_Key)) return {false, Name(t_Key) + " cannot be bound"};
    if (HoldsReserved(t_Action, t_Slot)) return {false, ReservedMessage(t_Action, t_Slot)};
    const std::optional<ControlAction> owner = ActionOf(t_Key);
    if (owner && *owner != t_Action)
        return {false, Name(t_Key) + " is already bound to " + std::string(ActionName(*owner))};
    auto& keys = m_Bindings[Index(t_Action)].m_Keys;
    const int other = 1 - t_Slot;
    if (keys[other] == t_Key) keys[other] = keys[t_Slot];
    keys[t_Slot] = t_Key;
    WriteKeys(t_Action, t_Preferences);
    return {true, std::string(ActionName(t_Action)) + ": " + Name(t_Key)};
}

ControlBindings::Result ControlBindings::ClearKey(ControlAction t_Action, int t_Slot,
                                                  eng::PreferenceStore& t_Preferences) {
    if (Index(t_Action) >= kActions || t_Slot < 0 || t_Slot >= kKeySlots) return {false, "No such key slot"};
    if (HoldsReserved(t_Action, t_Slot)) return {false, ReservedMessage(t_Action, t_Slot)};
    auto& keys = m_Bindings[Index(t_Action)].m_Keys;
    if (keys[t_Slot] == Key::None) return {true, ""};
    if (keys[1 - t_Slot] == Key::None) return {false, std::string(ActionName(t_Action)) + " needs at least one key"};
    keys[t_Slot] = Key::None;
    WriteKeys(t_Action, t_Preferences);
    return {true, std::string(ActionName(t_Action)) + ": key removed"};
}

void ControlBindings::ResetKeys(eng::PreferenceStore& t_Preferences) {
    for (std::size_t a = 0; a < kActions; ++a) {
        const auto action = static_cast<ControlAction>(a);
        m_Bindings[a].m_Keys = DefaultBinding(action).m_Keys;
        WriteKeys(action, t_Preferences);
    }
}

bool ControlBindings::HoldsReserved(ControlAction t_Action, int t_Slot) const {
    const Key key = Binding(t_Action).m_Keys[t_Slot];
    return key != Key::None && Reserved(key);
}

std::string ControlBindings::ReservedMessage(ControlAction t_Action, int t_Slot) const {
    return Name(Binding(t_Action).m_Keys[t_Slot]) + " always stands for " + std::string(ActionName(t_Action));
}

void ControlBindings::WriteKeys(ControlAction t_Action, eng::PreferenceStore& t_Preferences) const {
    const auto& keys = Binding(t_Action).m_Keys;
    for (int s = 0; s < kKeySlots; ++s)
        t_Preferences.SetString(PreferenceKey(t_Action, s), keys[s] == Key::None ? std::string() : Name(keys[s]));
}

void ControlBindings::LoadKeys(const eng::PreferenceStore& t_Preferences) {
    if (m_KeysLoaded) return;
    m_KeysLoaded = true;
    // First every stored slot as written, then the checks, so a key that moved from one action
    // to another in the file is judged on the whole set.
    std::array<std::array<Key, kKeySlots>, kActions> stored{};
    for (std::size_t a = 0; a < kActions; ++a) {
        const auto action = static_cast<ControlAction>(a);
        stored[a] = DefaultBinding(action).m_Keys;
        for (int s = 0; s < kKeySlots; ++s) {
            const std::string key = PreferenceKey(action, s);
            const Key fallback = stored[a][s];
            if (!t_Preferences.HasKey(key) || (fallback != Key::None && Reserved(fallback))) continue;
            const std::string name = t_Preferences.GetString(key, "");
            if (name.empty()) {
                stored[a][s] = Key::None;
                continue;
            }
            const std::optional<Key> parsed = eng::KeyFromName(name);
            if (!parsed || Reserved(*parsed)) {
                eng::Log::Warning("[ControlBindings:LoadKeys] settings: " + key + ": \"" + name +
                                  "\" is not a key that can be bound; keeping the default.");
                continue;
            }
            stored[a][s] = *parsed;
        }
    }
    // Accepted slot by slot in action order; a key seen before is dropped (a default that is
    // taken leaves the slot free).
    for (ControlBinding& binding : m_Bindings) binding.m_Keys = {Key::None, Key::None};
    for (std::size_t a = 0; a < kActions; ++a) {
        const auto action = static_cast<ControlAction>(a);
        auto& keys = m_Bindings[a].m_Keys;
        for (int s = 0; s < kKeySlots; ++s) {
            const Key k = stored[a][s];
            if (k == Key::None) continue;
            if (const std::optional<ControlAction> owner = ActionOf(k)) {
                eng::Log::Warning("[ControlBindings:LoadKeys] settings: " + PreferenceKey(action, s) + ": " + Name(k) +
                                  " is already bound to " + std::string(ActionName(*owner)) +
                                  "; the slot is left free.");
                continue;
            }
            keys[s] = k;
        }
        // An action left without any key gets its defaults back where they are free.
        if (keys[0] == Key::None && keys[1] == Key::None) {
            const auto defaults = DefaultBinding(action).m_Keys;
            for (int s = 0; s < kKeySlots; ++s)
                if (defaults[s] != Key::None && !ActionOf(defaults[s])) keys[s] = defaults[s];
        }
    }
}

}  // namespace qm
