#pragma once
// A text setting on the options panel: a framed button showing the kept value (or a word for
// none); pressing it starts editing, and the field then shows the draft with a blinking caret.
// Typed characters come through the input's typed text, so any keyboard layout, the browser and
// a script type alike; Backspace, Return (keep) and Escape (cancel) end or change the draft as
// TextField rules. A kept value is written to the preferences under the field's key at once.
//
// While it edits, the keyboard handler sees no key and the menu's navigation is held (as the keys
// page does while it waits for a key), so W typed into a name moves nothing and Escape closes
// nothing. The key that ended the edit is taken when it is let go, and the keyboard returns to
// the menu in the frame after.

#include <optional>
#include <string>

#include "engine/input/Input.hpp"
#include "engine/scene/Component.hpp"
#include "ui/options/TextField.hpp"

namespace eng {
class UIText;
}  // namespace eng

namespace qm {

class GUITextField : public eng::Component {
public:
    TextFieldKind m_Kind = TextFieldKind::Name;
    std::string m_PreferenceKey;
    std::string m_Default;
    // Shown when the value is empty ("Off" for an address).
    std::string m_EmptyText;
    eng::UIText* m_Label = nullptr;
    // The line under the rows that says why a value was refused.
    eng::UIText* m_Message = nullptr;

    // Reads the stored value.
    void Start() override;
    void OnDisable() override;
    void Update() override;

    // The field's press. Refused while something else holds the keyboard (the other field, a key
    // being bound): Return or Escape ends that first. Where the platform asks for text its own way
    // (a browser on a touch screen, with no keys to type with), its prompt takes the line instead,
    // and the field's rules judge it as they judge a typed one.
    void RequestEdit();
    // What the platform's prompt asks for a field of t_Kind.
    static std::string PromptQuestion(TextFieldKind t_Kind);
    bool Editing() const { return m_Field && m_Field->Editing(); }
    // The kept value: the stored one until the page first shows.
    std::string Value();

private:
    void Load();
    void EditInPrompt();
    void Finish(TextField::Outcome t_Outcome);
    void Refresh();
    void HoldKeyboard(bool t_Held);

    std::optional<TextField> m_Field;
    long m_BeginFrame = -1;
    long m_EndFrame = -1;
    // Return or Escape went down and is still held: taken when it is let go.
    eng::Key m_Pending = eng::Key::None;
    bool m_KeyboardHeld = false;
};

}  // namespace qm
