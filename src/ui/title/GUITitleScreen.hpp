#pragma once
// The title scene's controller: where the game starts and where it comes back to after a run.
// It decides what the player may do first: leave the splash (on the very first start into the
// tutorial, later straight into the main menu), continue the saved run (the button shows only
// while one exists), start a new one (through the abandon-run question when a run is saved, then
// the character select), start the day's daily run (the same way), look at the achievements and leaderboards the
// profile holds, erase all saved data (behind a question of its own), or quit.
//
// Starting a game is a timed sequence in scaled time: the announcer speaks, the menu music stops
// and the screen flashes; two seconds later the load transition covers the screen, three more
// and the next scene loads: the game scene, or the intro first for a new run that watches it.
// When the intro scene does not exist in this build, the run goes straight to the game.
//
// Every screen is reachable with the keyboard, the pad and the pointer, and exactly one control
// has the focus while a screen is shown. Escape, Backspace or the pad's East or Back button go
// back one screen. The tutorial itself is built elsewhere and handed in as a hook; without one
// the first start goes on to the main menu.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "doors/Door.hpp"
#include "doors/GameTypes.hpp"
#include "doors/IGraphicsController.hpp"
#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
struct AudioClip;
class AudioSource;
class GameObject;
class Selectable;
class UIButton;
class UIImage;
}  // namespace eng

namespace qm {

class GUIAchievementsScreen;
class GUILeaderboardsScreen;
class GUIReplaysScreen;

// Opens the first-start tutorial under t_Parent; t_OnClosed is called once when the player closes it.
using TutorialOpener = std::function<void(eng::GameObject& t_Parent, std::function<void()> t_OnClosed)>;

enum class TitleView {
    Splash,
    Tutorial,
    MainMenu,
    NewRunQuestion,
    EraseQuestion,
    ClassSelect,
    Achievements,
    Leaderboards,
    Replays,
    Starting,
    // The player quit where quitting cannot close the page (a browser): the game has stopped.
    Closed
};

class GUITitleScreen : public eng::Component {
public:
    static constexpr float kFlashSeconds = 2.0f;
    static constexpr float kTransitionSeconds = 3.0f;
    static constexpr int kTweenCapacity = 500;
    static constexpr int kSequenceCapacity = 50;

    eng::GameObject* m_MainMenuCanvas = nullptr;
    eng::GameObject* m_TutorialCanvas = nullptr;
    eng::UIButton* m_ContinueButton = nullptr;
    eng::GameObject* m_NewRunCanvas = nullptr;
    eng::GameObject* m_ClassSelectCanvas = nullptr;
    eng::GameObject* m_NewGameFlash = nullptr;
    eng::GameObject* m_LoadTransition = nullptr;
    eng::UIImage* m_TitleSplashImage = nullptr;
    eng::AudioSource* m_AnnouncerSource = nullptr;
    eng::AudioSource* m_MenuMusicSource = nullptr;

    // The splash's own prompt ("press any key"), shown only on the splash.
    eng::GameObject* m_SplashCanvas = nullptr;
    // A dither laid over the title art while a menu covers it: a one-bit picture cannot be
    // tinted darker, so it is greyed by darkening every other pixel.
    eng::GameObject* m_TitleSplashVeil = nullptr;
    // The moor under the title; the wide screens hide it, since it would show past their edges.
    eng::GameObject* m_Backdrop = nullptr;
    eng::GameObject* m_EraseCanvas = nullptr;
    eng::GameObject* m_ClosedCanvas = nullptr;
    GUIAchievementsScreen* m_AchievementsCanvas = nullptr;
    GUILeaderboardsScreen* m_LeaderboardsCanvas = nullptr;
    GUIReplaysScreen* m_ReplaysCanvas = nullptr;
    // The main menu's Replays entry: shown only where a replay can be played from the game.
    eng::UIButton* m_ReplaysButton = nullptr;
    // The control each screen gives the focus to when it opens.
    eng::UIButton* m_NewGameButton = nullptr;
    eng::Selectable* m_NewRunFocus = nullptr;
    eng::Selectable* m_EraseFocus = nullptr;
    eng::Selectable* m_ClassSelectFocus = nullptr;
    // While the class on display is locked its confirm button is hidden: the focus goes here.
    eng::Selectable* m_ClassSelectFallback = nullptr;
    eng::Selectable* m_AchievementsFocus = nullptr;
    eng::Selectable* m_LeaderboardsFocus = nullptr;
    // The main menu's entries top to bottom, stacked m_MenuStep apart around the plate's middle;
    // a hidden one (continue without a saved run) leaves no gap.
    std::vector<eng::UIButton*> m_MenuEntries;
    float m_MenuStep = 15.0f;
    // Menu sounds: forward and back.
    eng::AudioSource* m_MenuSounds = nullptr;
    const eng::AudioClip* m_MenuOpenClip = nullptr;
    const eng::AudioClip* m_MenuCloseClip = nullptr;
    // A soft tick when the player moves the focus.
    const eng::AudioClip* m_MenuMoveClip = nullptr;
    // Where a game goes: the game scene of this device (phone or desktop) and the intro.
    std::string m_GameSceneName;
    std::string m_IntroSceneName;
    TutorialOpener m_OpenTutorial;
    // The process's frame-rate owner: the stored rate is applied again each time the title opens.
    Door<IGraphicsController> m_GraphicsController;

    void Start() override;
    void Update() override;

    void StartButton();
    void NewGameButton();
    // A new run as NewGameButton starts one, but the day's daily run: the seed of today's date
    // (UTC), in a class of the player's choosing.
    void DailyRunButton();
    void RequestContinueGame();
    void DeleteRun();
    void DeleteSave();
    void DimTitleSplash();
    void BrightTitleSplash();
    // Called by the character select; true skips the intro. Ignored unless the character select
    // is open, so a stray call cannot start a run.
    void RequestStartNewGame(bool t_SkipIntro);

    void ShowMainMenu();
    void RequestEraseQuestion();
    void ShowAchievements();
    void ShowLeaderboards();
    void ShowReplays();
    // Asks the launcher to play t_File in the viewer; the title opens again when it ends.
    void WatchReplay(const std::filesystem::path& t_File);
    // One screen back (the splash from the main menu); nothing on the splash or while starting.
    void Back();
    // Ends the program; where that cannot close the page, it first says so on a screen of its
    // own, and the program ends once that screen has been shown.
    void QuitButton();

    TitleView View() const { return m_View; }

private:
    void Show(TitleView t_View, eng::Selectable* t_Focus);
    // Opens a screen of the main menu, remembering the entry that opened it.
    void LeaveMainMenu(TitleView t_View, eng::Selectable* t_Focus);
    void StackMenuEntries();
    // Continue while a run is saved, else new game.
    eng::Selectable* MainMenuFocus() const;
    void Focus(eng::Selectable* t_Focus);
    void PlayMenuSound(const eng::AudioClip* t_Clip);
    bool AnyPress() const;
    bool BackPressed() const;
    eng::Routine StartGame(std::string t_Scene);
    void StartGameWithIntro();

    TitleView m_View = TitleView::Splash;
    // The run the character select will start is the day's daily run.
    bool m_DailyChosen = false;
    eng::RoutineHandle m_StartRoutine;
    eng::Selectable* m_ReturnFocus = nullptr;
    const eng::Selectable* m_ShownFocus = nullptr;
    bool m_SplashReady = true;
    bool m_IgnoreNextUpdate = false;
    bool m_QuitWhenShown = false;
};

}  // namespace qm
