/*
 * Runs the title as a set of views, with m_View naming the current one. Show is where the view
 * changes: it switches canvases, backdrop, veil and focus together, and button handlers such as
 * NewGameButton first check that their own view is up, so a late or doubled press does nothing.
 * Update handles the splash press, the back press and the focus sound. A run starts through
 * StartGame, whose Starting view shuts out those handlers until the next scene loads.
 */
#include "ui/title/GUITitleScreen.hpp"

#include <cmath>

#include "core/SceneNames.hpp"
#include "core/WindowKeys.hpp"
#include "engine/anim/TweenPlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "services/AchievementMaster.hpp"
#include "services/LocalDate.hpp"
#include "services/ReplayRequest.hpp"
#include "ui/title/GUIAchievementsScreen.hpp"
#include "ui/title/GUILeaderboardsScreen.hpp"
#include "ui/title/GUIReplaysScreen.hpp"
#include "ui/title/TitleProfile.hpp"

namespace qm {

namespace {

constexpr float kMoveVolume = 0.4f;

void SetActive(eng::GameObject* t_Object, bool t_Active) {
    if (t_Object) t_Object->SetActive(t_Active);
}

eng::GameObject* ObjectOf(eng::Component* t_Component) { return t_Component ? &t_Component->GetGameObject() : nullptr; }

}  // namespace

void GUITitleScreen::Start() {
    GetWorld().GetService<eng::TweenPlayer>().SetCapacity(kTweenCapacity, kSequenceCapacity);
    TitleProfile profile(GetWorld().GetService<eng::Storage>().Save());
    // MainMenuFocus and StackMenuEntries later read these buttons' own active flags, so the flags
    // must be right before the menu first shows.
    SetActive(ObjectOf(m_ContinueButton), profile.RunSaved());
    SetActive(ObjectOf(m_ReplaysButton), GetWorld().GetService<ReplayRequest>().m_Available);
    profile.CreateProfileIfMissing();
    m_GraphicsController->LoadState();
    if (m_MenuMusicSource && !m_MenuMusicSource->IsPlaying()) m_MenuMusicSource->Play();
    Show(TitleView::Splash, nullptr);
}

void GUITitleScreen::Update() {
    // Tested ahead of the Closed view, whose early return would otherwise keep the quit request
    // from being reached.
    if (m_QuitWhenShown) {
        // The closed screen has been drawn once: the page keeps it when the program ends.
        m_QuitWhenShown = false;
        GetWorld().RequestQuit();
        return;
    }
    if (m_View == TitleView::Closed) return;
    if (m_IgnoreNextUpdate) {
        m_IgnoreNextUpdate = false;
        // The focus is taken over as already shown, so the skipped frame does not cause a move
        // sound in the next one.
        m_ShownFocus = GetWorld().GetService<eng::EventSystem>().Selected();
        return;
    }
    if (m_View == TitleView::Splash) {
        // The press that led back to the splash is not also the one that leaves it.
        if (m_SplashReady && AnyPress()) StartButton();
        // Set after the press check, so the first update after a return to the splash only arms it
        // and a press counts from the following one.
        m_SplashReady = true;
        return;
    }
    if (BackPressed()) {
        Back();
        return;
    }
    const eng::Selectable* focus = GetWorld().GetService<eng::EventSystem>().Selected();
    // Focus also stores its choice in m_ShownFocus, so opening a screen is silent and the sound is
    // kept for moves the player makes. Losing the focus altogether makes no sound either.
    if (focus != m_ShownFocus && focus != nullptr && m_MenuSounds && m_MenuMoveClip)
        m_MenuSounds->PlayOneShot(m_MenuMoveClip, kMoveVolume);
    m_ShownFocus = focus;
}

bool GUITitleScreen::AnyPress() const {
    // A back press never leads forward.
    if (BackPressed()) return false;
    const eng::Input& input = GetWorld().GetService<eng::Input>();
    if (input.PointerDown()) return true;
    if (AnyScreenKeyDown(input)) return true;
    // East and Back do not get this far, because BackPressed has already returned for them.
    for (int button = 1; button < static_cast<int>(eng::PadButton::Count); ++button)
        if (input.GetPadDown(static_cast<eng::PadButton>(button))) return true;
    return false;
}

bool GUITitleScreen::BackPressed() const {
    const eng::Input& input = GetWorld().GetService<eng::Input>();
    return input.GetKeyDown(eng::Key::Escape) || input.GetKeyDown(eng::Key::Backspace) ||
           input.GetPadDown(eng::PadButton::East) || input.GetPadDown(eng::PadButton::Back);
}

// The order matters: m_View is set first because Focus picks its fallback by it, and the canvases
// are switched before Focus because a control counts as usable only while it is active in the
// hierarchy.
void GUITitleScreen::Show(TitleView t_View, eng::Selectable* t_Focus) {
    // Only a change from another view disarms the splash; showing it again while it is up leaves
    // it ready.
    if (t_View == TitleView::Splash && m_View != TitleView::Splash) m_SplashReady = false;
    m_View = t_View;
    SetActive(m_SplashCanvas, t_View == TitleView::Splash);
    SetActive(m_TutorialCanvas, t_View == TitleView::Tutorial);
    SetActive(m_MainMenuCanvas, t_View == TitleView::MainMenu);
    if (t_View == TitleView::MainMenu) StackMenuEntries();
    SetActive(m_NewRunCanvas, t_View == TitleView::NewRunQuestion);
    SetActive(m_EraseCanvas, t_View == TitleView::EraseQuestion);
    // The character select stays up while a run starts from it: it hides itself on confirm.
    if (t_View != TitleView::Starting) SetActive(m_ClassSelectCanvas, t_View == TitleView::ClassSelect);
    SetActive(ObjectOf(m_AchievementsCanvas), t_View == TitleView::Achievements);
    SetActive(ObjectOf(m_LeaderboardsCanvas), t_View == TitleView::Leaderboards);
    // Switching this canvas on runs the list's OnEnable, which reads the recordings again and
    // fills the rows.
    SetActive(ObjectOf(m_ReplaysCanvas), t_View == TitleView::Replays);
    SetActive(m_ClosedCanvas, t_View == TitleView::Closed);
    const bool wide = t_View == TitleView::ClassSelect || t_View == TitleView::Achievements ||
                      t_View == TitleView::Leaderboards || t_View == TitleView::Replays;
    // The four wide screens are shown without the backdrop; the other views get it, and QuitButton
    // switches it off again for the closed one.
    SetActive(m_Backdrop, !wide);
    // The title art is lit on the splash and while a game starts; a menu greys it.
    if (t_View == TitleView::Splash || t_View == TitleView::Starting)
        BrightTitleSplash();
    else
        DimTitleSplash();
    Focus(t_Focus);
}

// Centres the visible entries around y = 0 and closes the gaps left by hidden ones. With a step of
// 15, four entries start at floor(22.5) = 22 and follow at 7, -8 and -23. It goes by each entry's
// own active flag, so entries must be switched on or off before the menu is shown; a change made
// while it is up does not restack them.
void GUITitleScreen::StackMenuEntries() {
    int shown = 0;
    for (const eng::UIButton* entry : m_MenuEntries) shown += entry && entry->GetGameObject().ActiveSelf() ? 1 : 0;
    // On whole pixels, so that an even count of entries keeps even gaps between them.
    float y = std::floor(m_MenuStep * static_cast<float>(shown - 1) / 2.0f);
    for (eng::UIButton* entry : m_MenuEntries) {
        if (entry == nullptr || !entry->GetGameObject().ActiveSelf()) continue;
        if (auto* rect = entry->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({0.0f, y});
        y -= m_MenuStep;
    }
}

// Tries the wanted control, then the fallback of the current view, and clears the selection when
// neither is usable. The splash and the starting view pass null and have no fallback, so they end
// with nothing selected.
void GUITitleScreen::Focus(eng::Selectable* t_Focus) {
    const auto usable = [](const eng::Selectable* t_Control) {
        return t_Control && t_Control->GetGameObject().ActiveInHierarchy();
    };
    // A screen never opens without a focus: a hidden first choice gives way to the next one.
    eng::Selectable* focus = t_Focus;
    if (!usable(focus) && m_View == TitleView::MainMenu) focus = MainMenuFocus();
    if (!usable(focus) && m_View == TitleView::ClassSelect) focus = m_ClassSelectFallback;
    GetWorld().GetService<eng::EventSystem>().SetSelected(usable(focus) ? focus : nullptr);
    m_ShownFocus = GetWorld().GetService<eng::EventSystem>().Selected();
}

void GUITitleScreen::PlayMenuSound(const eng::AudioClip* t_Clip) {
    if (m_MenuSounds && t_Clip) m_MenuSounds->PlayOneShot(t_Clip);
}

void GUITitleScreen::StartButton() {
    if (m_View != TitleView::Splash) return;
    TitleProfile profile(GetWorld().GetService<eng::Storage>().Save());
    // Without a tutorial in this build nothing is marked seen, so a later build still shows it.
    if (profile.ShownTutorial() || !m_OpenTutorial || !m_TutorialCanvas) {
        ShowMainMenu();
        return;
    }
    // Marked before it opens, so a tutorial that is left halfway still counts as shown.
    profile.MarkTutorialShown();
    PlayMenuSound(m_MenuOpenClip);
    Show(TitleView::Tutorial, nullptr);
    // The callback can run long after this method has returned, so it checks that the tutorial is
    // still the current view before it opens the menu.
    m_OpenTutorial(*m_TutorialCanvas, [this] {
        if (m_View != TitleView::Tutorial) return;
        // The key that closed the tutorial (Escape, say) is not also a press in the menu.
        m_IgnoreNextUpdate = true;
        ShowMainMenu();
    });
}

void GUITitleScreen::ShowMainMenu() {
    // A run that is starting must not be replaced by the menu.
    if (m_View == TitleView::Starting) return;
    PlayMenuSound(m_MenuOpenClip);
    Show(TitleView::MainMenu, MainMenuFocus());
}

eng::Selectable* GUITitleScreen::MainMenuFocus() const {
    // Reads the button's own flag, not the hierarchy: ShowMainMenu calls this before the menu
    // canvas is switched on, when nothing under that canvas is active in the hierarchy.
    const bool canContinue = m_ContinueButton && m_ContinueButton->GetGameObject().ActiveSelf();
    return canContinue ? static_cast<eng::Selectable*>(m_ContinueButton) : m_NewGameButton;
}

void GUITitleScreen::LeaveMainMenu(TitleView t_View, eng::Selectable* t_Focus) {
    // Saved before Show, which moves the selection to the new view; Back uses it to return to the
    // same entry.
    m_ReturnFocus = GetWorld().GetService<eng::EventSystem>().Selected();
    PlayMenuSound(m_MenuOpenClip);
    Show(t_View, t_Focus);
}

void GUITitleScreen::DailyRunButton() {
    if (m_View != TitleView::MainMenu) return;
    // NewGameButton clears m_DailyChosen, so the flag can only be set after it. It becomes true
    // only if the menu was really left, and it then lasts through the new run question and the
    // class select until RequestStartNewGame reads it.
    NewGameButton();
    m_DailyChosen = m_View != TitleView::MainMenu;
}

void GUITitleScreen::NewGameButton() {
    if (m_View != TitleView::MainMenu) return;
    m_DailyChosen = false;
    if (TitleProfile(GetWorld().GetService<eng::Storage>().Save()).RunSaved())
        LeaveMainMenu(TitleView::NewRunQuestion, m_NewRunFocus);
    else
        LeaveMainMenu(TitleView::ClassSelect, m_ClassSelectFocus);
}

void GUITitleScreen::DeleteRun() {
    if (m_View != TitleView::NewRunQuestion) return;
    TitleProfile profile(GetWorld().GetService<eng::Storage>().Save());
    // A false result alone is not treated as a failure; the run must also still be there.
    if (!profile.DeleteRun() && profile.RunSaved()) {
        // The old run is still there: a new one would only resume it.
        eng::Log::Error("[GUITitleScreen:DeleteRun] The saved run could not be removed; it stays.");
        ShowMainMenu();
        return;
    }
    eng::Log::Info("[GUITitleScreen:DeleteRun] The saved run was abandoned.");
    SetActive(ObjectOf(m_ContinueButton), false);
    PlayMenuSound(m_MenuOpenClip);
    // Goes through Show and not LeaveMainMenu, so m_ReturnFocus still names the menu entry and not
    // a button of the question.
    Show(TitleView::ClassSelect, m_ClassSelectFocus);
}

void GUITitleScreen::RequestEraseQuestion() {
    if (m_View != TitleView::MainMenu) return;
    LeaveMainMenu(TitleView::EraseQuestion, m_EraseFocus);
}

void GUITitleScreen::DeleteSave() {
    if (m_View != TitleView::EraseQuestion) return;
    TitleProfile profile(GetWorld().GetService<eng::Storage>().Save());
    if (profile.DeleteSave())
        eng::Log::Info("[GUITitleScreen:DeleteSave] Every saved run, unlock and record was erased.");
    else
        eng::Log::Error("[GUITitleScreen:DeleteSave] Some saved data could not be erased.");
    // Asks the profile again instead of assuming success: if the erase failed and a run remains,
    // Continue stays available.
    SetActive(ObjectOf(m_ContinueButton), profile.RunSaved());
    PlayMenuSound(m_MenuCloseClip);
    Show(TitleView::Splash, nullptr);
}

void GUITitleScreen::ShowAchievements() {
    if (m_View != TitleView::MainMenu) return;
    // When this returns true, the request has been taken and the title stays on its menu; its own
    // screen opens only otherwise. ShowLeaderboards works the same way.
    if (AchievementMaster::Front().RequestShowAchievments()) return;
    LeaveMainMenu(TitleView::Achievements, m_AchievementsFocus);
}

void GUITitleScreen::ShowLeaderboards() {
    if (m_View != TitleView::MainMenu) return;
    if (AchievementMaster::Front().RequestShowLeaderboard()) return;
    LeaveMainMenu(TitleView::Leaderboards, m_LeaderboardsFocus);
}

void GUITitleScreen::ShowReplays() {
    if (m_View != TitleView::MainMenu || m_ReplaysCanvas == nullptr) return;
    // Must come before Show, which clears the selection here because it is given no focus.
    m_ReturnFocus = GetWorld().GetService<eng::EventSystem>().Selected();
    PlayMenuSound(m_MenuOpenClip);
    // The list is read as its screen opens, so the focus is chosen after it is shown.
    Show(TitleView::Replays, nullptr);
    Focus(m_ReplaysCanvas->FirstFocus());
}

void GUITitleScreen::WatchReplay(const std::filesystem::path& t_File) {
    if (m_View != TitleView::Replays) return;
    // A refused request leaves the list open with its music playing, so the player can go on
    // choosing.
    if (!GetWorld().GetService<ReplayRequest>().Ask(t_File)) {
        eng::Log::Warning("[GUITitleScreen:WatchReplay] This build cannot play a replay from the title.");
        return;
    }
    eng::Log::Info("[GUITitleScreen:WatchReplay] The replay of \"" + t_File.filename().string() + "\" opens.");
    PlayMenuSound(m_MenuOpenClip);
    if (m_MenuMusicSource) m_MenuMusicSource->Stop();
}

void GUITitleScreen::Back() {
    switch (m_View) {
        case TitleView::Splash:
        case TitleView::Tutorial:
        case TitleView::Starting:
        case TitleView::Closed: return;
        // The menu is the one view that steps back to the splash. The question and list views
        // below share the way back to the menu, also when the class select was reached through the
        // new run question.
        case TitleView::MainMenu:
            PlayMenuSound(m_MenuCloseClip);
            Show(TitleView::Splash, nullptr);
            return;
        case TitleView::NewRunQuestion:
        case TitleView::EraseQuestion:
        case TitleView::ClassSelect:
        case TitleView::Achievements:
        case TitleView::Leaderboards:
        case TitleView::Replays: break;
    }
    PlayMenuSound(m_MenuCloseClip);
    // Back on the entry the player left the menu by, so a second look is one press away.
    Show(TitleView::MainMenu, m_ReturnFocus ? m_ReturnFocus : MainMenuFocus());
}

void GUITitleScreen::QuitButton() {
    if (m_View != TitleView::MainMenu) return;
    eng::Log::Info("[GUITitleScreen] The player left the game from the title.");
    if (GetWorld().GetService<eng::Device>().ClosesOnQuit()) {
        GetWorld().RequestQuit();
        return;
    }
    // The page stays with its last picture: that picture must say that the game has ended.
    Show(TitleView::Closed, nullptr);
    // Has to follow Show, which has just switched the backdrop on for this view.
    SetActive(m_Backdrop, false);
    m_QuitWhenShown = true;
}

void GUITitleScreen::DimTitleSplash() { SetActive(m_TitleSplashVeil, true); }

void GUITitleScreen::BrightTitleSplash() { SetActive(m_TitleSplashVeil, false); }

void GUITitleScreen::RequestContinueGame() {
    if (m_View != TitleView::MainMenu) return;
    // The profile is asked again at the press, so a Continue button that is still visible cannot
    // start a game without a saved run.
    if (!TitleProfile(GetWorld().GetService<eng::Storage>().Save()).RunSaved()) return;
    eng::Log::Info("[GUITitleScreen:RequestContinueGame] The saved run continues.");
    m_StartRoutine = StartRoutine(StartGame(m_GameSceneName));
}

void GUITitleScreen::RequestStartNewGame(bool t_SkipIntro) {
    if (m_View != TitleView::ClassSelect) return;
    if (!m_ClassSelectCanvas || !m_ClassSelectCanvas->ActiveInHierarchy()) return;
    const std::string daily = m_DailyChosen ? TodayUtc().ToString() : std::string();
    // Written for an ordinary run too, as an empty text, so that the date of an earlier daily run
    // does not carry over to this one.
    TitleProfile(GetWorld().GetService<eng::Storage>().Save()).WriteRunDaily(daily);
    if (m_DailyChosen) eng::Log::Info("[GUITitleScreen:RequestStartNewGame] The daily run of " + daily + " starts.");
    if (t_SkipIntro) {
        m_StartRoutine = StartRoutine(StartGame(m_GameSceneName));
        return;
    }
    StartGameWithIntro();
}

void GUITitleScreen::StartGameWithIntro() {
    if (m_IntroSceneName.empty() || !GetWorld().HasScene(m_IntroSceneName)) {
        eng::Log::Info("[GUITitleScreen:StartGameWithIntro] This build has no intro; the run starts at once.");
        m_StartRoutine = StartRoutine(StartGame(m_GameSceneName));
        return;
    }
    // Reached only when the intro scene exists, so a build without one does not mark the intro as
    // shown.
    TitleProfile(GetWorld().GetService<eng::Storage>().Save()).MarkIntroShown();
    m_StartRoutine = StartRoutine(StartGame(m_IntroSceneName));
}

// The scene name is taken by value because the routine outlives its caller: the name is needed
// again after both waits. Starting is shown first, so further presses are ignored during them, and
// the load comes last to leave time for the flash and then the transition.
eng::Routine GUITitleScreen::StartGame(std::string t_Scene) {
    Show(TitleView::Starting, nullptr);
    eng::Log::Info("[GUITitleScreen:StartGame] A game starts: \"" + t_Scene + "\" loads next.");
    if (m_AnnouncerSource) m_AnnouncerSource->Play();
    if (m_MenuMusicSource) m_MenuMusicSource->Stop();
    SetActive(m_NewGameFlash, true);
    co_await eng::WaitForSeconds{kFlashSeconds};
    SetActive(m_LoadTransition, true);
    co_await eng::WaitForSeconds{kTransitionSeconds};
    GetWorld().LoadScene(t_Scene);
}

}  // namespace qm
