/*
 * Shows the tutorial pages over the game in the words of the device in use. Open switches the
 * object on and OnEnable sets up the reading session; Close switches it off and OnDisable winds
 * the session up and reports through Closed. In between, Update counts the reading time, follows
 * the device and then reads the controls. m_Open marks a running session and keeps setup and
 * wind-up from happening twice.
 */
#include "ui/cutscene/GUITutorialCanvas.hpp"

#include <cmath>
#include <string>

#include "engine/audio/AudioLibrary.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"

namespace qm {

namespace {

using eng::Key;
using eng::PadButton;

// How far the stick must lean sideways to turn a page; it must come back first to turn another.
constexpr float kStickTurn = 0.5f;

// Both scans start at 1 and stop before Count, passing over the empty entry and the end marker.
bool AnyKeyDown(const eng::Input& t_Input) {
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (t_Input.GetKeyDown(static_cast<Key>(k))) return true;
    return false;
}

bool AnyPadDown(const eng::Input& t_Input) {
    for (int b = 1; b < static_cast<int>(PadButton::Count); ++b)
        if (t_Input.GetPadDown(static_cast<PadButton>(b))) return true;
    return false;
}

// The line under the card that says how to page on this device; the on-screen arrows say it
// themselves on a touch screen.
std::string ControlsHint(ControlDevice t_Device, const std::string& t_Between) {
    switch (t_Device) {
        case ControlDevice::KEYBOARD: return "Left / Right: turn the page" + t_Between + "Esc: close";
        case ControlDevice::GAMEPAD: return "d-pad: turn the page" + t_Between + "B: close";
        case ControlDevice::TOUCH: return "";
    }
    return "";
}

}  // namespace

void GUITutorialCanvas::Open() {
    if (m_Open) return;
    if (m_TutorialPages.empty()) {
        eng::Log::Warning("[GUITutorialCanvas:Open] The tutorial has no pages; it stays closed.");
        // The callback still runs, so a caller that waits for the tutorial to close is not left
        // waiting.
        if (m_OnClosed) m_OnClosed();
        return;
    }
    // The object can be active without a session, for example when it was enabled before it had
    // pages. Switching it on again would change nothing then, so the setup is called directly.
    if (GetGameObject().ActiveSelf() && IsActiveAndEnabled()) {
        OnEnable();
        return;
    }
    GetGameObject().SetActive(true);
}

// Only switches the object off. The real work sits in OnDisable, so hiding the object by other
// means ends the session in the same way.
void GUITutorialCanvas::Close() {
    if (!m_Open) return;
    GetGameObject().SetActive(false);
}

void GUITutorialCanvas::OnEnable() {
    if (m_Open || m_TutorialPages.empty()) return;
    m_Open = true;
    m_CurrentPage = 0;
    m_TimeSpentReadingTutorial = 0.0f;
    // Makes the first Update skip the controls, so the key press that opened the tutorial does not
    // also turn or close a page.
    m_JustOpened = true;
    m_StickSide = 0;
    eng::EventSystem& events = GetWorld().GetService<eng::EventSystem>();
    // Read before navigation is switched off, because OnDisable puts this value back. If
    // navigation was already off, it stays off after closing.
    m_NavigationWasEnabled = events.NavigationEnabled();
    events.SetNavigationEnabled(false);
    ShowCurrentPage(true);
}

void GUITutorialCanvas::OnDisable() {
    if (!m_Open) return;
    // Cleared before the callback runs, so a callback may call Open again without being turned
    // away.
    m_Open = false;
    // Comes before the check for a destroyed object, since the event system is a service of the
    // world and must get its setting back in that case too.
    GetWorld().GetService<eng::EventSystem>().SetNavigationEnabled(m_NavigationWasEnabled);
    // A scene that is being torn down closes nothing a player did.
    if (GetGameObject().Destroyed()) return;
    Closed();
}

void GUITutorialCanvas::Closed() {
    // Closing at exactly kReadingTime counts as having read it; only a shorter time unlocks the
    // achievement.
    if (m_TimeSpentReadingTutorial < kReadingTime) {
        eng::Log::Info("[GUITutorialCanvas:Close] Closed after " + std::to_string(m_TimeSpentReadingTutorial) +
                       " s; too long, didn't read.");
        m_Achievements->UnlockAchievment(AchievmentType::TLDR);
    }
    if (m_OnClosed) m_OnClosed();
}

void GUITutorialCanvas::StackControlsHint(bool t_Stacked) {
    // The separator is stored because SetTutorialPage writes the hint anew with each page.
    m_HintSeparator = t_Stacked ? "\n" : "    ";
    if (m_ControlsHint) m_ControlsHint->SetText(ControlsHint(m_Device, m_HintSeparator));
}

void GUITutorialCanvas::SetControlDevice(ControlDevice t_Device) {
    if (t_Device == m_Device) return;
    m_Device = t_Device;
    // Refreshes the words and picture of the same page without the page sound. While closed, only
    // the device is noted, and the next opening uses it.
    if (m_Open) ShowCurrentPage(false);
}

void GUITutorialCanvas::RequestNextPage() {
    const int count = static_cast<int>(m_TutorialPages.size());
    // On the last page this does nothing rather than close: with three pages, index 2 gives 3 >= 3
    // and returns. Closing is decided in ReadControls.
    if (count < 2 || m_CurrentPage + 1 >= count) return;
    ++m_CurrentPage;
    ShowCurrentPage(true);
}

void GUITutorialCanvas::RequestPreviousPage() {
    const int count = static_cast<int>(m_TutorialPages.size());
    if (count < 2 || m_CurrentPage <= 0) return;
    --m_CurrentPage;
    ShowCurrentPage(true);
}

// Fills the card for the current device while it is hidden, then shows it. The page number and the
// buttons come from m_CurrentPage and not from t_Page, so the index must be set before the call.
void GUITutorialCanvas::SetTutorialPage(const TutorialPage& t_Page) {
    if (m_TutorialCanvas) m_TutorialCanvas->SetActive(false);
    if (m_TutorialHeader) m_TutorialHeader->SetText(t_Page.m_TutorialTitle);
    if (m_TutorialDescription) {
        const std::string& text = t_Page.Description(m_Device);
        std::string error;
        const auto filled = FillControls(text, GetWorld().GetService<ControlBindings>(), m_Device, error);
        if (!filled) eng::Log::Error("[GUITutorialCanvas:SetTutorialPage] " + t_Page.m_TutorialTitle + ": " + error);
        // If a name in the text cannot be filled, the player sees the raw text with its braces
        // instead of an empty card, and the log says which page is at fault.
        m_TutorialDescription->SetText(filled ? *filled : text);
    }
    if (m_TutorialImage) m_TutorialImage->SetSprite(t_Page.Image(m_Device));
    const int count = static_cast<int>(m_TutorialPages.size());
    if (m_PageNumber)
        m_PageNumber->SetText("[ " + std::to_string(m_CurrentPage + 1) + " / " + std::to_string(count) + " ]");
    if (m_ControlsHint) m_ControlsHint->SetText(ControlsHint(m_Device, m_HintSeparator));
    if (m_TutorialCanvas) m_TutorialCanvas->SetActive(true);
    // A single page is first and last at once, so it shows the exit button and neither arrow.
    const bool last = m_CurrentPage == count - 1;
    if (m_TutorialExitButton) m_TutorialExitButton->SetActive(last);
    if (m_NextButton) m_NextButton->SetActive(!last);
    if (m_PreviousButton) m_PreviousButton->SetActive(m_CurrentPage > 0);
}

void GUITutorialCanvas::ShowCurrentPage(bool t_Turned) {
    if (m_TutorialPages.empty()) return;
    SetTutorialPage(m_TutorialPages[static_cast<std::size_t>(m_CurrentPage)]);
    if (t_Turned) m_TutorialSound->PlaySound(m_PageTurn, SoundPlay{.m_PitchShift = true});
}

void GUITutorialCanvas::Update() {
    if (!m_Open) return;
    // Real time: the tutorial may be read over a paused game.
    m_TimeSpentReadingTutorial += GetWorld().GetTime().UnscaledDeltaTime();
    if (m_JustOpened) {
        m_JustOpened = false;
        return;
    }
    // Comes before ReadControls, so a press on another device relabels the page first and then
    // acts on it.
    FollowDevice();
    ReadControls();
}

// When several devices are used in one frame, the pad wins over the keyboard and the keyboard over
// touch. A pointer press counts only on a touch device, so a mouse click on a desktop leaves the
// labels alone.
void GUITutorialCanvas::FollowDevice() {
    const eng::Input& input = GetWorld().GetService<eng::Input>();
    const eng::Vector2 stick = input.PadStick();
    if (AnyPadDown(input) || std::abs(stick.x) > kStickTurn || std::abs(stick.y) > kStickTurn)
        SetControlDevice(ControlDevice::GAMEPAD);
    else if (AnyKeyDown(input))
        SetControlDevice(ControlDevice::KEYBOARD);
    else if (input.PointerDown() && GetWorld().GetService<eng::Device>().TouchDevice())
        SetControlDevice(ControlDevice::TOUCH);
}

void GUITutorialCanvas::ReadControls() {
    const eng::Input& input = GetWorld().GetService<eng::Input>();
    const ControlBindings& bindings = GetWorld().GetService<ControlBindings>();
    // Closing is checked first and returns, so a close and a turn in the same frame only close.
    if (input.GetKeyDown(Key::Escape) || bindings.Down(input, ControlAction::OPTIONS) ||
        input.GetPadDown(PadButton::East) || input.GetPadDown(PadButton::Back)) {
        Close();
        return;
    }
    const float stick = input.PadStick().x;
    const int stickSide = stick > kStickTurn ? 1 : (stick < -kStickTurn ? -1 : 0);
    // A turn needs the stick to arrive on a side it was not on in the last frame. Readings of 0.2,
    // 0.7, 0.9, 0.3, 0.8 give sides 0, 1, 1, 0, 1 and so turn at the second and the fifth.
    // Swinging straight from right to left also counts.
    const bool stickTurned = stickSide != 0 && stickSide != m_StickSide;
    m_StickSide = stickSide;

    const bool confirm = input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Return) ||
                         input.GetKeyDown(Key::KeypadEnter) || input.GetPadDown(PadButton::South);
    // The fixed keys work beside the player's own bindings, so paging still works after a rebind.
    const bool next = confirm || input.GetKeyDown(Key::Right) || input.GetKeyDown(Key::D) ||
                      input.GetPadDown(PadButton::DpadRight) || bindings.Down(input, ControlAction::MOVE_RIGHT) ||
                      (stickTurned && stickSide > 0);
    const bool previous = input.GetKeyDown(Key::Left) || input.GetKeyDown(Key::A) ||
                          input.GetPadDown(PadButton::DpadLeft) || bindings.Down(input, ControlAction::MOVE_LEFT) ||
                          (stickTurned && stickSide < 0);
    const bool last = m_CurrentPage == static_cast<int>(m_TutorialPages.size()) - 1;
    // Only a confirm key closes the last page; Right or the stick ends in RequestNextPage, which
    // does nothing there. If next and previous come in one frame, next wins.
    if (confirm && last) {
        Close();
    } else if (next) {
        RequestNextPage();
    } else if (previous) {
        RequestPreviousPage();
    }
}

}  // namespace qm
