#pragma once
// The options menu of the game scene, opened and closed through the HUD (Escape, the pad's
// Start, the on-screen options button). While it is open the game is paused, and paused for
// real: the world's game clock stops (no motion, turn pause, enemy turn, countdown, animation or
// tween on game time goes on), the run's game time scale is 0 (so no request of the player's
// input reaches the player), and the statistics clock stops. Closing picks everything up exactly
// where it stood.
//
// Its settings are the player's, kept in the preferences, never in a save: the volumes, the side
// of the on-screen fire button (written here, "Fire_Button"), camera shake and snapping, the frame
// rate, full screen, a palette in place of the week's and the keys of every action. Each takes
// effect and is written at once. The give-up button ends the current life.
//
// The panel has three pages: the settings, the keys (GUIKeyBindings), and the leaderboard (the
// service's address and the name shown, GUITextField). The keyboard, the pad
// and the mouse reach every control; the focus marker shows where the keyboard stands.

#include <cstdint>
#include <string>
#include <vector>

#include "doors/GameDoors.hpp"
#include "doors/ISaveable.hpp"
#include "engine/scene/Component.hpp"
#include "ui/options/GUIOptionControls.hpp"

namespace eng {
class AudioSource;
struct AudioClip;
class GameObject;
class Selectable;
class UIText;
}  // namespace eng

namespace qm {

class GUITextField;
class ImageMaskSlider;

class GUIOptionsMenu : public eng::Component, public ISaveable {
public:
    // The wipes that cover and uncover the paused game.
    static constexpr float kWipeTime = 0.4f;

    bool m_OptionsMenuVisible = false;
    eng::GameObject* m_OptionsGUI = nullptr;
    ImageMaskSlider* m_GameVolumeSlider = nullptr;
    ImageMaskSlider* m_MusicVolumeSlider = nullptr;
    ButtonAlignment m_FireButtonAlignment = ButtonAlignment::RIGHT;
    eng::GameObject* m_FireButtonLeft = nullptr;
    eng::GameObject* m_FireButtonRight = nullptr;
    eng::GameObject* m_FireButtonMiddle = nullptr;
    std::vector<GUIAlignmentRequest*> m_FireOptionButtons;
    // The two pages of the panel and the control each page focuses first.
    eng::GameObject* m_SettingsPage = nullptr;
    eng::GameObject* m_KeysPage = nullptr;
    eng::GameObject* m_LeaderboardPage = nullptr;
    eng::Selectable* m_FirstSettingsControl = nullptr;
    eng::Selectable* m_FirstKeysControl = nullptr;
    eng::Selectable* m_FirstLeaderboardControl = nullptr;
    // The line over the give-up button: what a medkit will do with a give-up.
    eng::UIText* m_GiveUpNote = nullptr;
    // The controls whose events the scene wires to what they switch.
    GUICameraShakeCheckbox* m_CameraShakeBox = nullptr;
    GUIVibrationCheckbox* m_VibrationBox = nullptr;
    GUICameraSnapCheckbox* m_CameraSnapBox = nullptr;
    GUIFullscreenCheckbox* m_FullscreenBox = nullptr;
    GUIPaletteChoice* m_PaletteChoice = nullptr;
    GUIFrameRateOptions* m_FrameRateOptions = nullptr;
    // The leaderboard page's two fields, the name shown and the service's address.
    GUITextField* m_BoardNameField = nullptr;
    GUITextField* m_BoardAddressField = nullptr;
    // The sounds of opening and closing the panel.
    eng::AudioSource* m_MenuAudio = nullptr;
    const eng::AudioClip* m_MenuOpen = nullptr;
    const eng::AudioClip* m_MenuClose = nullptr;

    void SetDoors(const GameDoors& t_Doors) { m_Doors = t_Doors; }

    void Start() override;
    // The pad's East button steps back: from the keys or leaderboard page to the settings, from
    // there out of the menu (a key being waited for, or a field being edited, keeps the pad's
    // buttons out of it).
    void Update() override;
    void OnEnable() override;
    // Leaving the scene with the menu open must not leave the world's clock paused.
    void OnDisable() override;

    void ToggleOptionsMenu();
    bool Visible() const { return m_OptionsMenuVisible; }
    // The give-up button: only while open. Closes the menu first, so the game runs again when the
    // player dies.
    void RequestSuicideButton();
    void SetFireButtonAlignment(ButtonAlignment t_Alignment);
    // The on-screen fire buttons, which exist only with touch controls (built after the menu);
    // the chosen one is shown at once.
    void SetFireButtons(eng::GameObject* t_Left, eng::GameObject* t_Right, eng::GameObject* t_Middle);
    // Both bars from the stored volumes (1 when absent).
    void InitializeVolumeSliders();
    // The volume buttons: step the sound master's volume, then show what it stored.
    void RequestVolumeStep(bool t_Music, bool t_Up);
    // Between the two pages of the open panel.
    void ShowKeysPage(bool t_Keys);
    bool KeysPageShown() const;
    void ShowLeaderboardPage(bool t_Leaderboard);
    bool LeaderboardPageShown() const;
    // The give-up note for this many medkits: empty without one.
    static std::string GiveUpNote(int t_Medkits);

    // Writes "Fire_Button".
    void CacheState() override;
    // Reads "Fire_Button" (RIGHT when absent) and applies it, writing it back.
    void LoadState() override;
    // The menu keeps nothing of a run; deleting the saves leaves the settings alone.
    void DeleteState() override;

private:
    void Open();
    // Every control of the settings page shows what is stored, from the first frame it is seen.
    void ShowStoredChoices();
    void Close();
    void Pause(bool t_Paused);
    void ShowFireButtons();
    bool PlayerDead() const;
    void Focus(eng::Selectable* t_Control);

    GameDoors m_Doors;
    bool m_Paused = false;
    bool m_ClockWasRunning = false;
    // Where the focus stood before the menu opened (the continue prompt's buttons, say).
    eng::Selectable* m_FocusBefore = nullptr;
    std::uint64_t m_FocusBeforeId = 0;
};

}  // namespace qm
