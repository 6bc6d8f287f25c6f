#pragma once
// The tutorial: a card of pages, each with a title, a picture and a description, paged back and
// forth, with a counter "[ 2 / 7 ]" under it. The title screen opens it (on the first start and
// on request) and the game can open it over the options; it closes with its close control,
// which shows on the last page, or at any time with Escape or the pad's B or Back. A player
// who closes it within five seconds of opening it earns the TLDR achievement.
//
// The pages explain the controls of the device in use. It starts from the one the program
// knows (the on-screen controls on a touch device or when asked for, else the keyboard) and
// follows the player: a pad button or the stick turns the pages to the pad's controls, a key to
// the keyboard's, a touch on a touch device to the on-screen ones. The keys named are read from
// the world's ControlBindings every time a page shows, so a rebinding reads right at once.
//
// Controls while it is open: Right, D, Space, Return or the pad's d-pad right or A turn to the
// next page (on the last page Space, Return and A close it); Left, A or the d-pad left go back;
// the on-screen arrows and the close button do the same with a click or a tap. While it is open
// the event system's keyboard focus is switched off, so nothing behind the card reacts to the
// keys that page it.

#include <functional>
#include <vector>

#include "doors/Door.hpp"
#include "doors/GameDoors.hpp"
#include "doors/IAchievementMaster.hpp"
#include "doors/ISoundMaster.hpp"
#include "engine/scene/Component.hpp"
#include "ui/cutscene/ControlLabels.hpp"
#include "ui/cutscene/TutorialPage.hpp"

namespace eng {
class GameObject;
class UIImage;
class UIText;
}  // namespace eng

namespace qm {

class GUITutorialCanvas : public eng::Component {
public:
    static constexpr const char* kPageTurnClipName = "sfx/ui/tutorial_page";
    // Closed sooner than this after opening, in seconds, the tutorial was not read.
    static constexpr float kReadingTime = 5.0f;

    std::vector<TutorialPage> m_TutorialPages;
    eng::GameObject* m_TutorialExitButton = nullptr;
    eng::GameObject* m_PreviousButton = nullptr;
    eng::GameObject* m_NextButton = nullptr;
    float m_TimeSpentReadingTutorial = 0.0f;
    eng::GameObject* m_TutorialCanvas = nullptr;
    eng::UIText* m_TutorialHeader = nullptr;
    eng::UIText* m_TutorialDescription = nullptr;
    eng::UIText* m_PageNumber = nullptr;
    eng::UIText* m_ControlsHint = nullptr;
    eng::UIImage* m_TutorialImage = nullptr;
    Door<ISoundMaster> m_TutorialSound;
    Door<IAchievementMaster> m_Achievements;
    const eng::AudioClip* m_PageTurn = nullptr;
    int m_CurrentPage = 0;

    // Shows the first page. Without pages it logs why, stays closed and reports closing at once.
    void Open();
    // Closes it, as its close control does.
    void Close();
    bool IsOpen() const { return m_Open; }
    // Called every time it closes (its object switched off from outside counts too).
    void SetOnClosed(std::function<void()> t_OnClosed) { m_OnClosed = std::move(t_OnClosed); }

    ControlDevice Device() const { return m_Device; }
    // The device whose controls the pages explain; an open page is redrawn for it.
    void SetControlDevice(ControlDevice t_Device);
    // The controls line in two lines (a narrow card) or one.
    void StackControlsHint(bool t_Stacked);

    void RequestNextPage();
    void RequestPreviousPage();
    void SetTutorialPage(const TutorialPage& t_Page);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowCurrentPage(bool t_Turned);
    void ReadControls();
    void FollowDevice();
    void Closed();

    std::function<void()> m_OnClosed;
    ControlDevice m_Device = ControlDevice::KEYBOARD;
    std::string m_HintSeparator = "    ";
    bool m_Open = false;
    // No controls are read in the first update after opening: the press that opened it (this
    // frame or the last) must not also turn its first page.
    bool m_JustOpened = false;
    bool m_NavigationWasEnabled = true;
    // Which way the stick leant last frame (-1, 0, 1).
    int m_StickSide = 0;
};

// Builds the tutorial canvas, closed, as a child of t_Parent (an interface canvas, or any object:
// the tutorial brings its own canvas). Its pages come from the content folder; the device it
// starts from is the touch device's on-screen controls or the keyboard.
GUITutorialCanvas& BuildTutorialCanvas(eng::GameObject& t_Parent, const GameDoors& t_Doors);

// Opens the tutorial under t_Parent, building it there the first time: one call for any screen
// that offers the tutorial (the title, the options menu, a help key). t_OnClosed, when given,
// replaces what runs when it closes, and is set before it opens, so it also runs when there are
// no pages to show.
GUITutorialCanvas& ShowTutorial(eng::GameObject& t_Parent, const GameDoors& t_Doors,
                                std::function<void()> t_OnClosed = nullptr);

}  // namespace qm
