#pragma once
// The small controls of the options menu, each one button's worth of behaviour: the three
// choices of the fire button's side, the check boxes (camera shake, snapped camera, full screen),
// the frame-rate choices and the palette choice. The menu and the scene wire their presses; what
// a check box switches is wired to its events in the scene, so these classes know nothing of the
// camera or the window.

#include <string>
#include <vector>

#include "doors/Door.hpp"
#include "doors/IGraphicsController.hpp"
#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Event.hpp"

namespace eng {
struct Sprite;
class UIImage;
class UIText;
}  // namespace eng

namespace qm {

class GUIOptionsMenu;

// The side of the on-screen fire button; stored as its number in "Fire_Button".
enum class ButtonAlignment { LEFT = 0, RIGHT = 1, MIDDLE = 2 };

// One choice of the fire button's side. Its image is shown plain when its side is the chosen
// one and tinted with m_DisabledColor otherwise.
class GUIAlignmentRequest : public eng::Component {
public:
    ButtonAlignment m_AlignmentType = ButtonAlignment::RIGHT;
    GUIOptionsMenu* m_OptionsMenu = nullptr;
    eng::UIImage* m_ButtonImage = nullptr;
    eng::Color m_DisabledColor{0, 255, 0, 255};

    // Its button press: this side becomes the chosen one.
    void RequestButtonAlignment();
    void SetButton(bool t_Enabled);
    void UpdateButton(ButtonAlignment t_NewAlignment) { SetButton(t_NewAlignment == m_AlignmentType); }
    bool Enabled() const { return m_Enabled; }

private:
    bool m_Enabled = false;
};

// A check box: a press flips it; checking raises m_OnCheckboxEnableEvent, unchecking
// m_OnCheckboxDisableEvent. When it first becomes active it shows its state without raising
// either, after m_ReadInitialState (set in the scene, reading the setting it stands for) has had
// its say over the state the scene gave it.
class GUICheckboxButton : public eng::Component {
public:
    bool m_Checked = false;
    eng::Event<> m_OnCheckboxEnableEvent;
    eng::Event<> m_OnCheckboxDisableEvent;
    eng::UIImage* m_CheckboxImage = nullptr;
    const eng::Sprite* m_CheckedSprite = nullptr;
    const eng::Sprite* m_UnCheckedSprite = nullptr;

    void Start() override;
    // Shows the setting as it stands now, raising no event: the menu calls it as it opens, so
    // its first frame already shows the stored choice.
    void ShowStoredState() {
        ReadInitialState();
        ShowSprite();
    }
    void RequestCheckbox() { SetCheckbox(!m_Checked); }
    void SetCheckbox(bool t_Checked);
    // Shows a state that changed elsewhere (full screen switched with F11), raising no event.
    void ShowChecked(bool t_Checked) {
        m_Checked = t_Checked;
        ShowSprite();
    }

protected:
    // The setting's own say before the box first shows (none in the base).
    virtual void ReadInitialState() {}
    void ShowSprite();
};

// Checked while the camera shakes ("Screenshake", on when absent).
class GUICameraShakeCheckbox : public GUICheckboxButton {
protected:
    void ReadInitialState() override;
};

// Checked while the camera snaps to the player ("Follow_Mode" 0). At its first showing a stored
// smooth mode keeps the scene's state; later readings follow the stored mode both ways, since the
// box's own presses are what write it.
class GUICameraSnapCheckbox : public GUICheckboxButton {
protected:
    void ReadInitialState() override;

private:
    bool m_ReadOnce = false;
};

// Checked while the window fills the screen (as it stands when the box first shows: the stored
// "Fullscreen" choice or the command line's --fullscreen).
class GUIFullscreenCheckbox : public GUICheckboxButton {
protected:
    void ReadInitialState() override;
};

// Checked while hits and death buzz the player's hand ("Vibration"; absent: on for a touch
// screen). The box keeps the choice itself, so it holds in every scene.
class GUIVibrationCheckbox : public GUICheckboxButton {
public:
    void Awake() override;

protected:
    void ReadInitialState() override;
};

class GUIFrameRateOptions;

// One frame-rate choice.
class GUIFrameRateButton : public eng::Component {
public:
    GUIFrameRateOptions* m_FrameRateOptions = nullptr;
    int m_FrameRateValue = 30;
    eng::Color m_DisabledColor{0, 255, 0, 255};
    eng::UIImage* m_FrameRateImage = nullptr;
    Door<IGraphicsController> m_GraphicsController;

    // Its button press: the clamped rate becomes the game's, and the choices show this one.
    void RequestFrameRate();
    void SetButtonActive(bool t_Active);
    int GetFrameRate() const { return m_FrameRateValue; }
    bool Active() const { return m_Active; }

private:
    bool m_Active = false;
};

// The frame-rate choices: exactly those carrying the game's rate are shown active.
class GUIFrameRateOptions : public eng::Component {
public:
    std::vector<GUIFrameRateButton*> m_FrameRateButtons;

    // First activation, and each opening of the menu: shows the stored rate ("Frame_Rate", 120
    // when absent).
    void Start() override;
    void ShowStoredRate();
    void Refresh(int t_NewFrameRate);
};

// The palette in place of the week's: each press moves to the next choice (the week's own first),
// shows its name and raises m_OnPaletteChosen with the palette's name (empty for the week's).
class GUIPaletteChoice : public eng::Component {
public:
    struct Choice {
        std::string palette;
        std::string label;
    };
    std::vector<Choice> m_Choices;
    eng::UIText* m_Label = nullptr;
    eng::Event<const std::string&> m_OnPaletteChosen;

    // First activation, and each opening of the menu: shows the stored choice ("Palette"); a name
    // not among the choices shows the week's.
    void Start() override;
    void ShowStoredChoice();
    void RequestNextPalette();
    int Current() const { return m_Current; }

private:
    void ShowLabel();
    int m_Current = 0;
};

}  // namespace qm
