/*
 * Holds the logic of the option controls: each keeps a small state, shows it as a colour, sprite
 * or label, and passes a press on to the menu, the graphics controller or its event listeners.
 * Initial values come from the preferences, the device or the vibration setting. Showing a stored
 * value raises no event; only a change made through SetCheckbox or RequestNextPalette does.
 */
#include "ui/options/GUIOptionControls.hpp"

#include "core/PreferenceKeys.hpp"
#include "core/VibrationSetting.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/options/GUIOptionsMenu.hpp"

namespace qm {

namespace {

eng::PreferenceStore& Preferences(eng::World& t_World) { return t_World.GetService<eng::Storage>().Preferences(); }

}  // namespace

// ---- Fire button side ----

void GUIAlignmentRequest::RequestButtonAlignment() {
    if (m_OptionsMenu) m_OptionsMenu->SetFireButtonAlignment(m_AlignmentType);
}

void GUIAlignmentRequest::SetButton(bool t_Enabled) {
    m_Enabled = t_Enabled;
    if (m_ButtonImage) m_ButtonImage->SetColor(t_Enabled ? eng::Color::White() : m_DisabledColor);
}

// ---- Check boxes ----

void GUICheckboxButton::Start() {
    // Sets the state without going through SetCheckbox, so showing the stored setting does not
    // apply it again.
    ReadInitialState();
    ShowSprite();
}

void GUICheckboxButton::SetCheckbox(bool t_Checked) {
    m_Checked = t_Checked;
    // Listeners run even when the value is unchanged. They already see the new m_Checked, and the
    // sprite is drawn after them, so it shows whatever state they leave.
    if (m_Checked)
        m_OnCheckboxEnableEvent.Invoke();
    else
        m_OnCheckboxDisableEvent.Invoke();
    ShowSprite();
}

void GUICheckboxButton::ShowSprite() {
    if (m_CheckboxImage) m_CheckboxImage->SetSprite(m_Checked ? m_CheckedSprite : m_UnCheckedSprite);
}

void GUICameraShakeCheckbox::ReadInitialState() {
    // With nothing stored the shake is on; zero or less reads as off.
    m_Checked = Preferences(GetWorld()).GetInt(PreferenceKeys::kScreenshake, 1) > 0;
}

void GUICameraSnapCheckbox::ReadInitialState() {
    const bool snapped = Preferences(GetWorld()).GetInt(PreferenceKeys::kFollowMode, 1) == 0;
    // The first read can only tick the box: if the stored mode is not 0, m_Checked keeps the value
    // it had. Later reads set it both ways.
    if (snapped || m_ReadOnce) m_Checked = snapped;
    m_ReadOnce = true;
}

void GUIVibrationCheckbox::Awake() {
    eng::World& world = GetWorld();
    // The handlers capture the world, not this component, so the world must outlive the events.
    m_OnCheckboxEnableEvent.Add([&world] { SetVibrationEnabled(world, true); });
    m_OnCheckboxDisableEvent.Add([&world] { SetVibrationEnabled(world, false); });
}

void GUIVibrationCheckbox::ReadInitialState() { m_Checked = VibrationEnabled(GetWorld()); }

void GUIFullscreenCheckbox::ReadInitialState() { m_Checked = GetWorld().GetService<eng::Device>().FullScreen(); }

// ---- Frame rate ----

void GUIFrameRateButton::RequestFrameRate() {
    // The controller gets the clamped rate, but the row gets the button's own value, because
    // Refresh looks for an exact match.
    m_GraphicsController->SetFrameRate(IGraphicsController::ClampFrameRate(m_FrameRateValue));
    if (m_FrameRateOptions) m_FrameRateOptions->Refresh(m_FrameRateValue);
}

void GUIFrameRateButton::SetButtonActive(bool t_Active) {
    m_Active = t_Active;
    if (m_FrameRateImage) m_FrameRateImage->SetColor(t_Active ? eng::Color::White() : m_DisabledColor);
}

void GUIFrameRateOptions::Start() { ShowStoredRate(); }

void GUIFrameRateOptions::ShowStoredRate() {
    Refresh(Preferences(GetWorld())
                .GetInt(PreferenceKeys::kFrameRate, GetWorld().GetService<eng::Device>().TargetFrameRate()));
}

void GUIFrameRateOptions::Refresh(int t_NewFrameRate) {
    // A rate that no button carries leaves them all in their disabled colour.
    for (GUIFrameRateButton* button : m_FrameRateButtons)
        if (button) button->SetButtonActive(button->GetFrameRate() == t_NewFrameRate);
}

// ---- Palette ----

void GUIPaletteChoice::Start() { ShowStoredChoice(); }

void GUIPaletteChoice::ShowStoredChoice() {
    const std::string stored = Preferences(GetWorld()).GetString(PreferenceKeys::kPalette, "");
    // A stored palette that is not in the list falls back to the first choice; if two entries
    // share it, the later one wins.
    m_Current = 0;
    for (int i = 0; i < static_cast<int>(m_Choices.size()); ++i)
        if (m_Choices[i].palette == stored) m_Current = i;
    ShowLabel();
}

void GUIPaletteChoice::RequestNextPalette() {
    // Also guards the remainder below against a division by zero. With three choices, index 2 goes
    // to (2 + 1) % 3 = 0.
    if (m_Choices.empty()) return;
    m_Current = (m_Current + 1) % static_cast<int>(m_Choices.size());
    ShowLabel();
    m_OnPaletteChosen.Invoke(m_Choices[m_Current].palette);
}

void GUIPaletteChoice::ShowLabel() {
    // With no choices m_Current is 0, which fails the bound, so the label keeps its text.
    if (m_Label && m_Current < static_cast<int>(m_Choices.size())) m_Label->SetText(m_Choices[m_Current].label);
}

}  // namespace qm
