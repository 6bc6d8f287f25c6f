/*
 * Edits one text preference in place on a framed button. Load builds the TextField from the stored
 * string the first time it is needed; RequestEdit then starts a draft, Update feeds it the typed
 * text and keys frame by frame, and Finish stores or drops the result. Where the device offers its
 * own text prompt, EditInPrompt runs the same steps in one go. HoldKeyboard brackets a typed edit
 * through ControlBindings::m_Capturing, a flag shared with the rest of the menu, and has to be
 * released after each edit.
 */
#include "ui/options/GUITextField.hpp"

#include "core/ControlBindings.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIText.hpp"

namespace qm {

namespace {

// The caret is on for this many frames, then off as long.
constexpr long kCaretFrames = 20;
// As many characters as the field's frame holds: a longer draft shows its end (where the caret
// is), a longer value its start.
constexpr std::size_t kShownCharacters = 22;

// Lengths are counted in bytes, as size() does. A 30-byte text shows its bytes 8 to 29 while
// editing, and otherwise its first 20 followed by "..", which makes 22 again.
std::string Fitted(const std::string& t_Text, bool t_Editing) {
    if (t_Text.size() <= kShownCharacters) return t_Text;
    if (t_Editing) return t_Text.substr(t_Text.size() - kShownCharacters);
    return t_Text.substr(0, kShownCharacters - 2) + "..";
}

}  // namespace

void GUITextField::Start() {
    // Value or RequestEdit may have loaded the field already; loading again would replace it and
    // lose a draft.
    if (!m_Field) Load();
}

void GUITextField::OnDisable() {
    if (m_Field && m_Field->Editing()) Finish(m_Field->Step({.cancel = true}));
    // Released at once, since Update may not run again to do it in the next frame. Holding on
    // would leave the menu without navigation.
    HoldKeyboard(false);
}

void GUITextField::Load() {
    const std::string stored =
        GetWorld().GetService<eng::Storage>().Preferences().GetString(m_PreferenceKey, m_Default);
    m_Field.emplace(m_Kind, stored);
    Refresh();
}

std::string GUITextField::Value() {
    if (!m_Field) Load();
    return m_Field->Value();
}

void GUITextField::RequestEdit() {
    if (!m_Field) Load();
    // m_KeyboardHeld is still true in the frame an edit ends, so the key that ended it cannot
    // press the button and start another.
    if (m_Field->Editing() || m_KeyboardHeld || GetWorld().GetService<ControlBindings>().m_Capturing) return;
    if (GetWorld().GetService<eng::Device>().OffersTextPrompt()) {
        EditInPrompt();
        return;
    }
    m_Field->Begin();
    m_BeginFrame = GetWorld().GetTime().FrameCount();
    m_Pending = eng::Key::None;
    HoldKeyboard(true);
    if (m_Message) m_Message->SetText("Return: keep, Esc: cancel");
    Refresh();
}

std::string GUITextField::PromptQuestion(TextFieldKind t_Kind) {
    if (t_Kind == TextFieldKind::Address) return "The leaderboard service's address, http://host[:port] (empty: none)";
    return "Your name on the leaderboards (1 to " + std::to_string(TextField::MaxLength(t_Kind)) + " characters)";
}

void GUITextField::EditInPrompt() {
    const std::optional<std::string> answer =
        GetWorld().GetService<eng::Device>().PromptText(PromptQuestion(m_Kind), m_Field->Value());
    // No answer means no edit was begun, so the kept value stands. An empty answer is still an
    // answer and goes on to the field's rules.
    if (!answer) return;
    // The line goes through the field's own rules, as if it had been typed and kept.
    m_Field->Begin();
    while (!m_Field->Draft().empty()) m_Field->Step({.backspace = true});
    m_Field->Step({.typed = *answer});
    const TextField::Outcome outcome = m_Field->Step({.keep = true});
    if (outcome != TextField::Outcome::Refused) {
        Finish(outcome);
        return;
    }
    // The reason is read before the cancel ends the draft, and shown after Finish, which clears
    // the message line.
    const std::string problem = m_Field->Problem();
    Finish(m_Field->Step({.cancel = true}));
    if (m_Message) m_Message->SetText(problem);
}

void GUITextField::Update() {
    const long frame = GetWorld().GetTime().FrameCount();
    // An edit that ends in frame 100 keeps the keyboard through frame 100 and lets go in frame 101
    // at the earliest.
    if (m_KeyboardHeld && !Editing() && frame > m_EndFrame) HoldKeyboard(false);
    // The press that began the edit (Return, Space) is not typed into it.
    if (!Editing() || frame == m_BeginFrame) return;
    const eng::Input& input = GetWorld().GetService<eng::Input>();
    // While the ending key is held nothing more is typed into the draft; its release decides,
    // Escape cancelling and either Return key keeping.
    if (m_Pending != eng::Key::None) {
        if (!input.GetKey(m_Pending))
            Finish(m_Field->Step({.keep = m_Pending != eng::Key::Escape, .cancel = m_Pending == eng::Key::Escape}));
        Refresh();
        return;
    }
    const bool escape = input.GetKeyDown(eng::Key::Escape);
    const bool keep = input.GetKeyDown(eng::Key::Return) || input.GetKeyDown(eng::Key::KeypadEnter);
    // Typed text goes in before the ending key is looked at, so characters arriving in the same
    // frame as Return are part of what is kept.
    m_Field->Step({.typed = input.TypedText(), .backspace = input.GetKeyDown(eng::Key::Backspace)});
    if (escape || keep) {
        // Escape wins when it goes down in the same frame as a Return key.
        const eng::Key key = escape                               ? eng::Key::Escape
                             : input.GetKeyDown(eng::Key::Return) ? eng::Key::Return
                                                                  : eng::Key::KeypadEnter;
        // A tap that went down and up within one frame is no longer held, so the edit is finished
        // straight away.
        if (input.GetKey(key))
            m_Pending = key;
        else
            Finish(m_Field->Step({.keep = !escape, .cancel = escape}));
    }
    Refresh();
}

void GUITextField::Finish(TextField::Outcome t_Outcome) {
    m_Pending = eng::Key::None;
    // A refusal leaves before the end frame is noted or anything is stored, so the reason stays on
    // show. m_Pending is already cleared, which lets a later Return try again.
    if (t_Outcome == TextField::Outcome::Refused) {
        if (m_Message) m_Message->SetText(m_Field->Problem());
        return;
    }
    m_EndFrame = GetWorld().GetTime().FrameCount();
    if (t_Outcome == TextField::Outcome::Kept)
        GetWorld().GetService<eng::Storage>().Preferences().SetString(m_PreferenceKey, m_Field->Value());
    if (m_Message) m_Message->SetText("");
    Refresh();
}

void GUITextField::Refresh() {
    if (!m_Label || !m_Field) return;
    // Integer division makes blocks of 20 frames: 0 to 19 is block 0 and on, 20 to 39 is block 1
    // and off, and frame 45 falls in block 2, on again.
    const bool caretOn = (GetWorld().GetTime().FrameCount() / kCaretFrames) % 2 == 0;
    m_Label->SetText(Fitted(m_Field->Shown(caretOn, m_EmptyText), m_Field->Editing()));
}

void GUITextField::HoldKeyboard(bool t_Held) {
    // The capturing flag is shared, so a field that does not hold the keyboard must not clear it.
    // OnDisable calls this without checking, and the return here protects another field's edit or
    // a key being bound.
    if (m_KeyboardHeld == t_Held) return;
    m_KeyboardHeld = t_Held;
    GetWorld().GetService<ControlBindings>().m_Capturing = t_Held;
    GetWorld().GetService<eng::EventSystem>().SetNavigationEnabled(!t_Held);
}

}  // namespace qm
