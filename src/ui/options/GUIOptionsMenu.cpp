/*
 * Opens the options panel over a running game, holds the game still while it is shown, and puts
 * things back when it closes. Open and Close mirror each other: Open hides the gameplay interface,
 * pauses, and remembers whether the statistics clock ran and which control had the focus; Close
 * reads those notes to restore both. The page switches and Update consult m_OptionsMenuVisible, so
 * the point at which Open and Close change it matters. A new fire button side passes through
 * SetFireButtonAlignment, which stores it and redraws the buttons and choices. The doors are used
 * unchecked, so SetDoors has to come before the first opening.
 */
#include "ui/options/GUIOptionsMenu.hpp"

#include "audio/SoundMaster.hpp"
#include "characters/PlayerCharacter.hpp"
#include "characters/PlayerData.hpp"
#include "characters/RangedPlayer.hpp"
#include "core/ControlBindings.hpp"
#include "core/PreferenceKeys.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/InterfaceWidgets.hpp"

namespace qm {

namespace {

// Null is skipped, so pages and fire buttons that were never set need no check where they are
// switched.
void Show(eng::GameObject* t_Object, bool t_Active) {
    if (t_Object) t_Object->SetActive(t_Active);
}

}  // namespace

// Hides the panel directly instead of calling Close, which would play the wipe and the sound and
// try to restart clocks for a menu that was never open.
void GUIOptionsMenu::Start() {
    Show(m_OptionsGUI, false);
    LoadState();
}

void GUIOptionsMenu::Update() {
    if (!m_OptionsMenuVisible || !GetWorld().GetService<eng::Input>().GetPadUp(eng::PadButton::East)) return;
    // GUITextField raises this same flag while it edits, so letting go of East during an edit
    // leaves the page as it is.
    if (GetWorld().GetService<ControlBindings>().m_Capturing) return;
    if (KeysPageShown())
        ShowKeysPage(false);
    else if (LeaderboardPageShown())
        ShowLeaderboardPage(false);
    else
        Close();
}

bool GUIOptionsMenu::KeysPageShown() const { return m_KeysPage && m_KeysPage->ActiveSelf(); }

bool GUIOptionsMenu::LeaderboardPageShown() const { return m_LeaderboardPage && m_LeaderboardPage->ActiveSelf(); }

void GUIOptionsMenu::OnEnable() { InitializeVolumeSliders(); }

void GUIOptionsMenu::OnDisable() {
    // Only the world's clock: the run may already be gone when the scene is left.
    if (!m_Paused) return;
    m_Paused = false;
    GetWorld().GetTime().SetPaused(false);
}

void GUIOptionsMenu::ToggleOptionsMenu() {
    if (m_OptionsMenuVisible)
        Close();
    else
        Open();
}

// The order matters in three places: the pages are switched while m_OptionsMenuVisible is still
// false, the clock's state is read before the clock is stopped, and the old focus is noted before
// Focus replaces it.
void GUIOptionsMenu::Open() {
    m_Doors.m_CameraEffects->RequestScreenWipeRight(kWipeTime);
    if (m_MenuAudio && m_MenuOpen) m_MenuAudio->PlayOneShot(m_MenuOpen);
    m_Doors.m_UIMaster->SetGameplayGUI(false);
    // The on-screen controls sit on their own canvas above the menus: hidden too, so that none of
    // them covers the panel or catches a press meant for it. Closing brings them back.
    m_Doors.m_UIMaster->SetTouchInputGUI(false);
    Show(m_OptionsGUI, true);
    // Passing false also hides the leaderboard page, so the menu opens on the settings whichever
    // page was left last. No focus moves yet, because the menu does not count as visible.
    ShowKeysPage(false);
    ShowStoredChoices();
    if (m_GiveUpNote) {
        // The cast gives null both for a missing player and for another kind of character; the
        // count is then 0 and the note stays empty.
        const auto* player = dynamic_cast<const PlayerCharacter*>(m_Doors.m_GameMaster->GetPlayer());
        const PlayerData* data = player ? player->GetPlayerData() : nullptr;
        m_GiveUpNote->SetText(GiveUpNote(data ? data->GetMedkits() : 0));
    }

    m_OptionsMenuVisible = true;
    if (auto* player = dynamic_cast<RangedPlayer*>(m_Doors.m_GameMaster->GetPlayer())) player->CancelAim();
    Pause(true);
    // Read before StopClock, or Close could not tell a clock this menu stopped from one that was
    // already standing.
    m_ClockWasRunning = m_Doors.m_StatTracker->IsClockActive();
    m_Doors.m_StatTracker->StopClock();

    eng::EventSystem& events = GetWorld().GetService<eng::EventSystem>();
    m_FocusBefore = events.Selected();
    // The control may be gone by the time the menu closes. The pointer alone could not show that,
    // so its identity is kept with it and Close asks about the pair.
    m_FocusBeforeId = m_FocusBefore ? events.IdentityOf(*m_FocusBefore) : 0;
    Focus(m_FirstSettingsControl);
}

void GUIOptionsMenu::ShowStoredChoices() {
    InitializeVolumeSliders();
    // The casts give the braced list a single element type; three different pointer types would
    // not compile here.
    for (GUICheckboxButton* box :
         {static_cast<GUICheckboxButton*>(m_CameraShakeBox), static_cast<GUICheckboxButton*>(m_CameraSnapBox),
          static_cast<GUICheckboxButton*>(m_FullscreenBox)})
        if (box) box->ShowStoredState();
    if (m_FrameRateOptions) m_FrameRateOptions->ShowStoredRate();
    if (m_PaletteChoice) m_PaletteChoice->ShowStoredChoice();
    // These follow m_FireButtonAlignment and not the preferences: SetFireButtonAlignment changes
    // the two together, and LoadState filled the member at the start.
    for (GUIAlignmentRequest* choice : m_FireOptionButtons)
        if (choice) choice->UpdateButton(m_FireButtonAlignment);
}

void GUIOptionsMenu::Close() {
    m_Doors.m_CameraEffects->RequestScreenWipeLeft(kWipeTime);
    if (m_MenuAudio && m_MenuClose) m_MenuAudio->PlayOneShot(m_MenuClose);
    m_Doors.m_UIMaster->SetGameplayGUI(true);
    Show(m_OptionsGUI, false);
    m_OptionsMenuVisible = false;
    Pause(false);
    GetWorld().GetService<ControlBindings>().HoldBack(GetWorld().GetService<eng::Input>());
    // Only a clock the menu stopped starts again: a player lying dead at the continue prompt, or a
    // level being left, has no play time to count.
    if (m_ClockWasRunning && !PlayerDead()) m_Doors.m_StatTracker->StartClock();

    eng::EventSystem& events = GetWorld().GetService<eng::EventSystem>();
    // If the remembered control is no longer registered, or there was none, the selection is
    // cleared so that the focus does not stay on a control of the hidden panel.
    events.SetSelected(events.IsRegistered(m_FocusBefore, m_FocusBeforeId) ? m_FocusBefore : nullptr);
    m_FocusBefore = nullptr;
    m_FocusBeforeId = 0;
}

// Stops or restarts the world's time and the game master's scale together. A repeated call with
// the same value does nothing, and m_Paused tells OnDisable whether there is a pause to lift.
void GUIOptionsMenu::Pause(bool t_Paused) {
    if (m_Paused == t_Paused) return;
    m_Paused = t_Paused;
    eng::Time& time = GetWorld().GetTime();
    time.SetPaused(t_Paused);
    // Back to the world's own scale: 1 in play, or the hit-stop's while one is under way.
    m_Doors.m_GameMaster->SetGameTimeScale(t_Paused ? 0.0f : time.TimeScale());
}

// With no player this is false, so Close restarts a clock that had been running.
bool GUIOptionsMenu::PlayerDead() const {
    const Character* player = m_Doors.m_GameMaster->GetPlayer();
    return player && player->IsDead();
}

// A null control leaves the selection where it is instead of clearing it.
void GUIOptionsMenu::Focus(eng::Selectable* t_Control) {
    if (t_Control) GetWorld().GetService<eng::EventSystem>().SetSelected(t_Control);
}

// Leaves one page shown: the keys for true, the settings for false. The leaderboard is hidden
// either way, so passing false leads back to the settings from both other pages.
void GUIOptionsMenu::ShowKeysPage(bool t_Keys) {
    Show(m_SettingsPage, !t_Keys);
    Show(m_KeysPage, t_Keys);
    Show(m_LeaderboardPage, false);
    if (m_OptionsMenuVisible) Focus(t_Keys ? m_FirstKeysControl : m_FirstSettingsControl);
}

void GUIOptionsMenu::ShowLeaderboardPage(bool t_Leaderboard) {
    Show(m_SettingsPage, !t_Leaderboard);
    Show(m_KeysPage, false);
    Show(m_LeaderboardPage, t_Leaderboard);
    if (m_OptionsMenuVisible) Focus(t_Leaderboard ? m_FirstLeaderboardControl : m_FirstSettingsControl);
}

// Zero or fewer medkits give an empty note, 1 gives the "once" sentence, and 3 gives "Giving up?
// Your medkits save you 3 times".
std::string GUIOptionsMenu::GiveUpNote(int t_Medkits) {
    if (t_Medkits < 1) return "";
    if (t_Medkits == 1) return "Giving up? Your medkit saves you once";
    return "Giving up? Your medkits save you " + std::to_string(t_Medkits) + " times";
}

void GUIOptionsMenu::RequestSuicideButton() {
    if (!m_OptionsMenuVisible) return;
    Close();
    if (auto* player = dynamic_cast<PlayerCharacter*>(m_Doors.m_GameMaster->GetPlayer())) player->RequestSuicide();
}

void GUIOptionsMenu::SetFireButtonAlignment(ButtonAlignment t_Alignment) {
    // Set first, because CacheState and ShowFireButtons both read the member and not the argument.
    m_FireButtonAlignment = t_Alignment;
    CacheState();
    ShowFireButtons();
    for (GUIAlignmentRequest* choice : m_FireOptionButtons)
        if (choice) choice->SetButton(t_Alignment == choice->m_AlignmentType);
}

void GUIOptionsMenu::SetFireButtons(eng::GameObject* t_Left, eng::GameObject* t_Right, eng::GameObject* t_Middle) {
    m_FireButtonLeft = t_Left;
    m_FireButtonRight = t_Right;
    m_FireButtonMiddle = t_Middle;
    ShowFireButtons();
}

void GUIOptionsMenu::ShowFireButtons() {
    Show(m_FireButtonLeft, m_FireButtonAlignment == ButtonAlignment::LEFT);
    Show(m_FireButtonMiddle, m_FireButtonAlignment == ButtonAlignment::MIDDLE);
    Show(m_FireButtonRight, m_FireButtonAlignment == ButtonAlignment::RIGHT);
}

void GUIOptionsMenu::InitializeVolumeSliders() {
    const eng::PreferenceStore& preferences = GetWorld().GetService<eng::Storage>().Preferences();
    if (m_GameVolumeSlider) m_GameVolumeSlider->SetMaskSlider(preferences.GetFloat(PreferenceKeys::kGameVolume, 1.0f));
    if (m_MusicVolumeSlider)
        m_MusicVolumeSlider->SetMaskSlider(preferences.GetFloat(PreferenceKeys::kMusicVolume, 1.0f));
}

void GUIOptionsMenu::RequestVolumeStep(bool t_Music, bool t_Up) {
    // Without a sound master the press changes no volume, and the bars are simply drawn again from
    // the stored values.
    if (SoundMaster* sound = SoundMaster::m_Instance) {
        const SoundMaster::SoundType type = t_Music ? SoundMaster::SoundType::MUSIC : SoundMaster::SoundType::GAME;
        if (t_Up)
            sound->RequestIncrementVolume(type);
        else
            sound->RequestDecrementVolume(type);
    }
    InitializeVolumeSliders();
}

void GUIOptionsMenu::CacheState() {
    GetWorld().GetService<eng::Storage>().Preferences().SetInt(PreferenceKeys::kFireButton,
                                                               static_cast<int>(m_FireButtonAlignment));
}

void GUIOptionsMenu::LoadState() {
    const int stored = GetWorld().GetService<eng::Storage>().Preferences().GetInt(
        PreferenceKeys::kFireButton, static_cast<int>(ButtonAlignment::RIGHT));
    // A stored side outside 0 ... 2 shows no fire button and no choice, as it reads.
    SetFireButtonAlignment(static_cast<ButtonAlignment>(stored));
}

void GUIOptionsMenu::DeleteState() {
    eng::Log::Error("[GUIOptionsMenu:DeleteState] The options keep no saved state; nothing is deleted.");
}

}  // namespace qm
