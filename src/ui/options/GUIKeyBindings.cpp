/*
 * Runs the wait for a new key as a small state machine driven by Update. RequestCapture records
 * the slot and holds the keyboard, Update notes the first key pressed and passes it to ReceiveKey
 * once it is let go, and ReceiveKey ends the wait and applies the key through the world's
 * ControlBindings. Ending the wait and giving the keyboard back are separate steps, at least a
 * frame apart unless the page is disabled. Refresh redraws the labels from the bindings, so it
 * must follow a change to the wait or to the keys.
 */
#include "ui/options/GUIKeyBindings.hpp"

#include "engine/input/Input.hpp"
#include "engine/input/KeyNames.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIText.hpp"

namespace qm {

ControlBindings& GUIKeyBindings::Bindings() const { return GetWorld().GetService<ControlBindings>(); }

void GUIKeyBindings::Awake() { Bindings().LoadKeys(GetWorld().GetService<eng::Storage>().Preferences()); }

void GUIKeyBindings::OnEnable() {
    SetMessage("");
    Refresh();
}

// EndCapture alone would leave navigation off until a later Update, which a disabled page cannot
// count on, so the hold is dropped at once.
void GUIKeyBindings::OnDisable() {
    EndCapture();
    ReleaseKeyboard();
}

std::string GUIKeyBindings::KeyLabel(eng::Key t_Key) {
    using eng::Key;
    // Short forms of the names too long for a key button; digits read as themselves.
    switch (t_Key) {
        case Key::None: return "-";
        case Key::KeypadEnter: return "Kp Enter";
        case Key::LeftShift: return "L Shift";
        case Key::RightShift: return "R Shift";
        case Key::LeftCtrl: return "L Ctrl";
        case Key::RightCtrl: return "R Ctrl";
        case Key::LeftAlt: return "L Alt";
        case Key::RightAlt: return "R Alt";
        default: break;
    }
    const std::string name(eng::KeyName(t_Key));
    // Only a four-character name is cut: "Num5" reads "5", while a longer name with the same start
    // stays whole.
    return name.size() == 4 && name.starts_with("Num") ? name.substr(3) : name;
}

// A slot out of range is ignored. A request made during another wait replaces it and forgets any
// key already pressed for it.
void GUIKeyBindings::RequestCapture(ControlAction t_Action, int t_Slot) {
    if (t_Slot < 0 || t_Slot >= ControlBindings::kKeySlots) return;
    m_Waiting = Waiting{t_Action, t_Slot};
    m_Pending = eng::Key::None;
    // Update skips this frame, so the key press that activated the button is not taken as the new
    // binding.
    m_CaptureFrame = GetWorld().GetTime().FrameCount();
    m_KeyboardHeld = true;
    Bindings().m_Capturing = true;
    GetWorld().GetService<eng::EventSystem>().SetNavigationEnabled(false);
    SetMessage("Press a key for " + std::string(ControlBindings::ActionName(t_Action)) +
               "\nEsc: cancel, Backspace: clear");
    Refresh();
}

void GUIKeyBindings::Update() {
    // The key that ended the wait is let go in this frame: the keyboard gets the keys back only
    // in the next, so that release reaches nothing else (an Escape closing the menu).
    if (!m_Waiting && m_KeyboardHeld && GetWorld().GetTime().FrameCount() > m_EndFrame) ReleaseKeyboard();
    if (!m_Waiting) {
        // A Backspace that ended a wait does not also clear here: it was applied on its release,
        // and this asks for a new press.
        if (GetWorld().GetService<eng::Input>().GetKeyDown(eng::Key::Backspace)) ClearFocusedSlot();
        return;
    }
    if (GetWorld().GetTime().FrameCount() == m_CaptureFrame) return;
    const eng::Input& input = GetWorld().GetService<eng::Input>();
    // From here other keys are ignored until this one is up. For example, a wait begun in frame
    // 100 with a key down in 105 and up in 108 is applied in 108, and the keyboard is given back
    // in 109.
    if (m_Pending != eng::Key::None) {
        if (!input.GetKey(m_Pending)) ReceiveKey(m_Pending);
        return;
    }
    // When two keys go down in the same frame, the one with the lower number is taken.
    for (int k = 1; k < static_cast<int>(eng::Key::Count); ++k) {
        const auto key = static_cast<eng::Key>(k);
        if (!input.GetKeyDown(key)) continue;
        m_Pending = key;
        // A tap that went down and up within the frame is taken at once.
        if (!input.GetKey(key)) ReceiveKey(key);
        return;
    }
}

void GUIKeyBindings::ReceiveKey(eng::Key t_Key) {
    if (!m_Waiting) return;
    // Copied because EndCapture resets m_Waiting, while the action and slot are still needed
    // below.
    const Waiting waiting = *m_Waiting;
    EndCapture();
    eng::PreferenceStore& preferences = GetWorld().GetService<eng::Storage>().Preferences();
    if (t_Key == eng::Key::Escape) {
        SetMessage("");
    } else if (t_Key == eng::Key::Backspace) {
        SetMessage(Bindings().ClearKey(waiting.action, waiting.slot, preferences).message);
    } else {
        SetMessage(Bindings().BindKey(waiting.action, waiting.slot, t_Key, preferences).message);
    }
    Refresh();
}

// Finds the slot by comparing the focused control with the row buttons; focus on anything else
// changes nothing.
void GUIKeyBindings::ClearFocusedSlot() {
    const eng::Selectable* focused = GetWorld().GetService<eng::EventSystem>().Selected();
    if (!focused) return;
    for (const Row& row : m_Rows)
        for (int s = 0; s < ControlBindings::kKeySlots; ++s) {
            if (row.buttons[s] != focused) continue;
            eng::PreferenceStore& preferences = GetWorld().GetService<eng::Storage>().Preferences();
            SetMessage(Bindings().ClearKey(row.action, s, preferences).message);
            Refresh();
            return;
        }
}

// Gives up a wait in progress first, so its slot does not keep showing "...". The keyboard stays
// held until Update releases it in a later frame.
void GUIKeyBindings::RequestReset() {
    EndCapture();
    Bindings().ResetKeys(GetWorld().GetService<eng::Storage>().Preferences());
    SetMessage("Every key is back to its default");
    Refresh();
}

// Leaves the keyboard held and records the frame, which Update compares to release it later. The
// early return keeps that frame from moving when no wait is on.
void GUIKeyBindings::EndCapture() {
    if (!m_Waiting) return;
    m_Waiting.reset();
    m_Pending = eng::Key::None;
    m_EndFrame = GetWorld().GetTime().FrameCount();
}

void GUIKeyBindings::ReleaseKeyboard() {
    // Navigation is switched on only if this page switched it off, so disabling the page without a
    // wait leaves the event system as it was.
    if (!m_KeyboardHeld) return;
    m_KeyboardHeld = false;
    Bindings().m_Capturing = false;
    GetWorld().GetService<eng::EventSystem>().SetNavigationEnabled(true);
}

void GUIKeyBindings::Refresh() {
    const ControlBindings& bindings = Bindings();
    for (const Row& row : m_Rows) {
        const std::array<eng::Key, ControlBindings::kKeySlots>& keys = bindings.Binding(row.action).m_Keys;
        for (int s = 0; s < ControlBindings::kKeySlots; ++s) {
            if (!row.labels[s]) continue;
            const bool waiting = m_Waiting && m_Waiting->action == row.action && m_Waiting->slot == s;
            row.labels[s]->SetText(waiting ? "..." : KeyLabel(keys[s]));
        }
    }
}

void GUIKeyBindings::SetMessage(const std::string& t_Text) {
    // Kept even without a text object, so Message() still answers.
    m_MessageText = t_Text;
    if (m_Message) m_Message->SetText(t_Text);
}

}  // namespace qm
