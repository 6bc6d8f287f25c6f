#pragma once
// The keys page of the options menu: a row for every action with its two keys. Pressing a key's
// button waits for the next key (the message says which action is waiting); that key takes the
// slot unless another action has it, in which case the change is refused and the message names
// that action. Escape gives up the wait; Backspace frees the slot, while waiting or on a focused
// key button (an action keeps at least one key). The reset button puts every action back on its default keys. Every
// change is written to the preferences at once (ControlBindings).
//
// While it waits, the keyboard handler sees no key and the menu's keyboard navigation is held, so
// the key pressed for the binding does nothing else.

#include <array>
#include <optional>
#include <string>

#include "core/ControlBindings.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class UIButton;
class UIText;
}  // namespace eng

namespace qm {

class GUIKeyBindings : public eng::Component {
public:
    struct Row {
        ControlAction action = ControlAction::MOVE_UP;
        std::array<eng::UIButton*, ControlBindings::kKeySlots> buttons{};
        std::array<eng::UIText*, ControlBindings::kKeySlots> labels{};
    };
    std::array<Row, ControlBindings::kActions> m_Rows{};
    eng::UIText* m_Message = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A key button's press: wait for the key of that slot.
    void RequestCapture(ControlAction t_Action, int t_Slot);
    // The next key pressed while waiting (Escape gives up, Backspace frees the slot).
    void ReceiveKey(eng::Key t_Key);
    void RequestReset();
    bool Capturing() const { return m_Waiting.has_value(); }
    const std::string& Message() const { return m_MessageText; }

    // How a key reads on its button: "-" for a free slot, a short form of a long name.
    static std::string KeyLabel(eng::Key t_Key);

private:
    struct Waiting {
        ControlAction action;
        int slot;
    };
    ControlBindings& Bindings() const;
    void Refresh();
    void SetMessage(const std::string& t_Text);
    void EndCapture();
    void ReleaseKeyboard();
    // Backspace on a focused key button: that slot is freed at once.
    void ClearFocusedSlot();

    std::optional<Waiting> m_Waiting;
    // The key received, applied once it is let go (so its release reaches nothing else).
    eng::Key m_Pending = eng::Key::None;
    long m_CaptureFrame = -1;
    // The keyboard and the menu's navigation are held from the start of a wait until the frame
    // after it ends.
    bool m_KeyboardHeld = false;
    long m_EndFrame = -1;
    std::string m_MessageText;
};

}  // namespace qm
