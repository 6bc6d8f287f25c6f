/*
 * Drives the title scene through keys, pad and pointer and checks its views, what it writes to the
 * stores and which scene it loads next. The TitleScene fixture opens fresh stores, loads content
 * and registers scenes that note their names in a list. A test prepares the store and the run
 * options, calls Open, and then moves through the views by stepping frames. Open may be called
 * again in the same test: the world and the store stay while the title is built anew, so its state
 * must be fetched again through the helpers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../support/TempFolder.hpp"
#include "app/ContentLoader.hpp"
#include "audio/SoundMaster.hpp"
#include "audio/SoundSetup.hpp"
#include "core/PreferenceKeys.hpp"
#include "core/SceneNames.hpp"
#include "device/GraphicsController.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "run/RunOptions.hpp"
#include "scenes/TitleScene.hpp"
#include "services/LocalAchievementStore.hpp"
#include "services/LocalDate.hpp"
#include "services/ReplayRequest.hpp"
#include "ui/cutscene/GUITutorialCanvas.hpp"
#include "ui/title/GUIAchievementsScreen.hpp"
#include "ui/title/GUICharacterSelect.hpp"
#include "ui/title/GUILeaderboardsScreen.hpp"
#include "ui/title/GUIReplaysScreen.hpp"
#include "ui/title/GUITitleScreen.hpp"

using namespace qm;
using eng::Key;

namespace {

// The title as the program opens it: content loaded, stores on a fresh folder, the picture at
// the game's resolution so the pointer can find the buttons. The scenes a game can go on to are
// stand-ins that only note that they were loaded.
class TitleScene : public ::testing::Test {
protected:
    eng::World world;
    qmtest::TempFolder folder;
    std::vector<std::string> loaded;
    std::vector<eng::GameObject*> tutorialsOpened;
    // Handed over by the title with the request to open the tutorial; calling it tells the title
    // that the tutorial has closed.
    std::function<void()> closeTutorial;

    void SetUp() override {
        world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
        LoadContent(world);
        world.GetService<eng::Renderer>().SetResolution(384, 216);
        // The scene name is captured by value, because the loop variable is gone by the time a
        // scene loads.
        for (const char* scene : {kMainScenePC, kMainSceneMobile})
            world.RegisterScene(scene, [this, scene](eng::World&) { loaded.push_back(scene); });
    }
    // Registering the intro scene is what makes it part of the build: without this call a new game
    // goes straight to the game scene. Call it before the new game starts.
    void WithIntro() {
        world.RegisterScene(kIntroCutsceneScene, [this](eng::World&) { loaded.push_back(kIntroCutsceneScene); });
    }
    // Registers the title again on each call, so a second Open can bring another tutorial hook. An
    // empty hook means no tutorial, and the splash leads straight to the main menu. The two frames
    // let the new scene run before the test looks at it.
    void Open(TutorialOpener t_Tutorial = {}) {
        RegisterTitleScene(world, std::move(t_Tutorial));
        ASSERT_TRUE(world.LoadSceneNow(kTitleScreenScene));
        Frames(2);
    }
    // The hook builds no tutorial; it records the parent it was given and keeps the callback, so
    // the test decides when the tutorial closes.
    void OpenWithTutorial() {
        Open([this](eng::GameObject& t_Parent, std::function<void()> t_OnClosed) {
            tutorialsOpened.push_back(&t_Parent);
            closeTutorial = std::move(t_OnClosed);
        });
    }
    void Frames(int t_Count) {
        for (int i = 0; i < t_Count; ++i) {
            world.Frame(1.0f / 60.0f);
            In().ClearEdges();
        }
    }
    // Adding one half rounds to the nearest frame: 2.1f * 60 lies just under 126, and a plain cast
    // would run 125 frames.
    void Seconds(float t_Seconds) { Frames(static_cast<int>(t_Seconds * 60.0f + 0.5f)); }
    eng::Input& In() { return world.GetService<eng::Input>(); }
    eng::SaveStore& Store() { return world.GetService<eng::Storage>().Save(); }
    // Takes two frames, one with the key down and one with it up, so that the next Press of the
    // same key is seen as a new one.
    void Press(Key t_Key) {
        In().SetKey(t_Key, true);
        Frames(1);
        In().SetKey(t_Key, false);
        Frames(1);
    }
    void Pad(eng::PadButton t_Button) {
        In().SetPad(t_Button, true);
        Frames(1);
        In().SetPad(t_Button, false);
        Frames(1);
    }
    // Moves, presses and releases over three frames, so the control has the pointer on it before
    // the button goes down. The middle uses whole-pixel halves: at x 100 and width 41 it is 120.
    void Click(const eng::Selectable& t_Control) {
        const eng::PixelRect rect = t_Control.GetGameObject().GetComponent<eng::RectTransform>()->GetPixelRect();
        const eng::Vector2 middle{static_cast<float>(rect.x + rect.width / 2),
                                  static_cast<float>(rect.y + rect.height / 2)};
        In().SetPointerInside(true);
        In().SetPointer(middle, false);
        Frames(1);
        In().SetPointer(middle, true);
        Frames(1);
        In().SetPointer(middle, false);
        Frames(1);
    }
    // The argument true also finds the screen while its object is switched off. A fresh lookup
    // matters after another Open, which replaces the title.
    GUITitleScreen& Title() { return *world.FindObjectOfType<GUITitleScreen>(true); }
    GUICharacterSelect& Select() { return *world.FindObjectOfType<GUICharacterSelect>(true); }
    const eng::Selectable* Focus() { return world.GetService<eng::EventSystem>().Selected(); }
    bool Shown(const eng::Component* t_Control) { return t_Control && t_Control->GetGameObject().ActiveInHierarchy(); }
    const eng::Sprite* Card() { return Select().m_SelectedClassImage->GetSprite(); }
    // Sprites are compared by address, which works because the library gives the same sprite for
    // the same name.
    const eng::Sprite* Sprite(const char* t_Name) { return world.GetService<eng::SpriteLibrary>().Get(t_Name); }
    // Writes the seven files of a run with the same save point, and a day into Game. That is
    // enough for the title to offer Continue, while a Game file without a day is not.
    void SaveARun() {
        for (const char* file : {"Game", "Upgrades", "Maze", "Items", "Actors", "Player", "Run"})
            Store().Write("Save_Point", 3, file);
        Store().Write("Day", 9, "Game");
    }
    // From the splash into the main menu (no tutorial hook, or one seen before).
    void ToMainMenu() {
        // Enter leaves the splash; with an unseen tutorial and a hook it would open the tutorial
        // instead and the assertion would fail.
        Press(Key::Return);
        ASSERT_EQ(Title().View(), TitleView::MainMenu);
    }
};

}  // namespace

TEST_F(TitleScene, TheVeryFirstStartOffersOnlyTheFirstClassAndPlaysTheIntro) {
    WithIntro();
    Open();
    ASSERT_TRUE(Store().FileExists("Save")) << "the profile is made on the first start";
    EXPECT_FALSE(Store().Read<bool>("Shown_Intro", "Save"));
    EXPECT_EQ(Title().View(), TitleView::Splash);
    EXPECT_FALSE(Shown(Title().m_ContinueButton)) << "no run is saved";

    ToMainMenu();
    EXPECT_FALSE(Store().Read<bool>("Shown_Tutorial", "Save")) << "no tutorial was shown in this build";
    // With Continue hidden, the focus falls on New game, so the next Enter presses it.
    EXPECT_EQ(Focus(), Title().m_NewGameButton);
    Press(Key::Return);
    ASSERT_EQ(Title().View(), TitleView::ClassSelect) << "nothing to abandon: straight to the select";
    EXPECT_EQ(Card(), Sprite("ui/title/class_survivor"));
    EXPECT_TRUE(Shown(Select().m_ConfirmClassButton->GetComponent<eng::UIButton>()));
    EXPECT_FALSE(Select().m_SkipCutsceneCanvas->ActiveInHierarchy()) << "a first-time player always sees the intro";
    EXPECT_EQ(Select().m_RankText->Text(), "Rank: --");
    EXPECT_EQ(Select().m_PlaytimeText->Text(), "Time: --:--:--");

    // The classes form a ring: two steps visit the locked ones and the third, after the loop,
    // returns to SURVIVOR.
    for (const PlayerClass locked : {PlayerClass::ASSAULT, PlayerClass::HUNTER}) {
        Select().RequestNextClass();
        EXPECT_EQ(Select().m_SelectedClass, locked);
        EXPECT_EQ(Card(), Sprite("ui/title/class_locked"));
        EXPECT_FALSE(Select().m_ConfirmClassButton->ActiveSelf());
        EXPECT_NE(Select().m_UnlockHintText->Text(), "") << "a locked class says how it is earned";
    }
    Select().RequestNextClass();
    EXPECT_EQ(Select().m_SelectedClass, PlayerClass::SURVIVOR);

    Click(*Select().m_ConfirmClassButton->GetComponent<eng::UIButton>());
    EXPECT_EQ(Store().ReadEnum<PlayerClass>("Player_Class", "Player"), PlayerClass::SURVIVOR);
    EXPECT_TRUE(Store().Read<bool>("Shown_Intro", "Save"));
    // 4.9 s are 294 frames, just short of the five seconds; the 0.2 s after it pass them.
    Seconds(4.9f);
    EXPECT_TRUE(loaded.empty()) << "the flash and the transition take five seconds";
    Seconds(0.2f);
    EXPECT_EQ(loaded, std::vector<std::string>{kIntroCutsceneScene});
}

TEST_F(TitleScene, ABuildWithoutTheIntroGoesStraightToTheGame) {
    Open();
    ToMainMenu();
    // The first Enter chooses New game, the second confirms the class, since the confirm button
    // has the focus when the select opens.
    Press(Key::Return);
    Press(Key::Return);
    Seconds(5.2f);
    EXPECT_EQ(loaded, std::vector<std::string>{kMainScenePC});
    EXPECT_FALSE(Store().Read<bool>("Shown_Intro", "Save")) << "the intro was not seen";
}

TEST_F(TitleScene, ASavedRunIsContinuedOrAbandonedOnlyAfterTheQuestion) {
    // Saved before Open, so the run is there when the title decides about Continue.
    SaveARun();
    Open();
    ToMainMenu();
    ASSERT_TRUE(Shown(Title().m_ContinueButton));
    EXPECT_EQ(Focus(), Title().m_ContinueButton);

    Press(Key::Down);
    EXPECT_EQ(Focus(), Title().m_NewGameButton);
    Press(Key::Return);
    ASSERT_EQ(Title().View(), TitleView::NewRunQuestion);
    EXPECT_EQ(Focus(), Title().m_NewRunFocus) << "the safe answer has the focus";
    Press(Key::Return);
    EXPECT_EQ(Title().View(), TitleView::MainMenu);
    EXPECT_TRUE(Store().FileExists("Game")) << "keeping the run keeps it";
    EXPECT_EQ(Focus(), Title().m_NewGameButton) << "back on the entry that opened the question";

    // Put into the profile to show that abandoning a run deletes the run's files but spares this
    // one.
    Store().Write("ASSAULT_Unlocked", true, "Save");
    Press(Key::Return);
    // Left moves from the keeping answer to the abandoning one, which Enter then presses.
    Press(Key::Left);
    Press(Key::Return);
    ASSERT_EQ(Title().View(), TitleView::ClassSelect);
    for (const char* file : {"Game", "Upgrades", "Maze", "Items", "Actors", "Player", "Run"})
        EXPECT_FALSE(Store().FileExists(file)) << file;
    EXPECT_TRUE(Store().KeyExists("ASSAULT_Unlocked", "Save")) << "the profile stays";
    EXPECT_FALSE(Title().m_ContinueButton->GetGameObject().ActiveSelf());
}

TEST_F(TitleScene, ContinueLoadsTheGameSceneOfThisDevice) {
    // Both rounds use one world and store. The touch flag is set before Open, and the list is
    // cleared so that the second round sees its own load.
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch controls" : "keyboard");
        loaded.clear();
        world.GetService<RunOptions>().m_TouchControls = touch;
        SaveARun();
        Open();
        ToMainMenu();
        Press(Key::Return);
        EXPECT_EQ(Title().View(), TitleView::Starting);
        EXPECT_FALSE(Title().m_MenuMusicSource->IsPlaying()) << "the menu music stops";
        EXPECT_TRUE(Title().m_AnnouncerSource->IsPlaying()) << "the announcer speaks";
        // The transition is up after 2.1 s; another 3.1 s make 5.2 s, past the five seconds a
        // start takes.
        Seconds(2.1f);
        EXPECT_TRUE(Title().m_LoadTransition->ActiveInHierarchy());
        Seconds(3.1f);
        EXPECT_EQ(loaded, std::vector<std::string>{touch ? kMainSceneMobile : kMainScenePC});
        EXPECT_TRUE(Store().FileExists("Game")) << "the game scene resumes it";
    }
}

TEST_F(TitleScene, APlayerWhoHasSeenTheIntroSkipsItUnlessTheyTurnTheToggleOff) {
    WithIntro();
    Store().Write("Shown_Tutorial", true, "Save");
    Store().Write("Shown_Intro", true, "Save");
    for (const bool untick : {false, true}) {
        SCOPED_TRACE(untick ? "toggle turned off" : "as offered");
        loaded.clear();
        Open();
        ToMainMenu();
        Press(Key::Return);
        ASSERT_TRUE(Select().m_SkipCutsceneCanvas->ActiveInHierarchy());
        EXPECT_TRUE(Select().m_SkipIntro);
        EXPECT_EQ(Select().m_SkipIntroBox->GetSprite(), Sprite("ui/title/check_on"));
        if (untick) {
            // Down goes from the confirm button to the toggle and Enter switches it; Up goes back,
            // so the Enter after this block confirms the class and does not switch the toggle
            // again.
            Press(Key::Down);
            Press(Key::Return);
            EXPECT_FALSE(Select().m_SkipIntro);
            Press(Key::Up);
        }
        Press(Key::Return);
        Seconds(5.2f);
        EXPECT_EQ(loaded, std::vector<std::string>{untick ? kIntroCutsceneScene : kMainScenePC});
    }
}

TEST_F(TitleScene, TheSelectUnlocksFromBestRanksButShowsTheFirstClassFirst) {
    Store().Write("Shown_Tutorial", true, "Save");
    // A best rank with SURVIVOR unlocks ASSAULT as the select opens; HUNTER waits for the same
    // with ASSAULT, which has no rank here.
    Store().WriteEnum("SURVIVOR_Rank", GameRank::B, "Save");
    Store().Write("SURVIVOR_Hours", 1.0f, "Save");
    Store().Write("SURVIVOR_Minutes", 5.0f, "Save");
    // The time is cut to whole seconds, not rounded: 7.9 shows as 07.
    Store().Write("SURVIVOR_Seconds", 7.9f, "Save");
    Open();
    ToMainMenu();
    Press(Key::Return);
    EXPECT_TRUE(Store().KeyExists("ASSAULT_Unlocked", "Save"));
    EXPECT_FALSE(Store().KeyExists("HUNTER_Unlocked", "Save"));
    EXPECT_EQ(Select().m_SelectedClass, PlayerClass::SURVIVOR);
    EXPECT_EQ(Select().m_RankText->Text(), "Rank: B");
    EXPECT_EQ(Select().m_PlaytimeText->Text(), "Time: 01:05:07");

    Press(Key::Up);
    EXPECT_EQ(Focus()->GetGameObject().Name(), "Next Class Button");
    Press(Key::Return);
    EXPECT_EQ(Select().m_SelectedClass, PlayerClass::ASSAULT);
    EXPECT_EQ(Card(), Sprite("ui/title/class_assault"));
    EXPECT_TRUE(Select().m_ConfirmClassButton->ActiveSelf());
    EXPECT_EQ(Select().m_RankText->Text(), "Rank: --");
    // The focus is still on the Next Class button, so Enter moves on from ASSAULT to HUNTER.
    Press(Key::Return);
    EXPECT_EQ(Card(), Sprite("ui/title/class_locked")) << "HUNTER waits for a best rank with ASSAULT";
}

TEST_F(TitleScene, TheTutorialOpensOnTheVeryFirstStartOnly) {
    OpenWithTutorial();
    Press(Key::Space);
    ASSERT_EQ(tutorialsOpened.size(), 1u);
    EXPECT_EQ(tutorialsOpened.front(), Title().m_TutorialCanvas);
    EXPECT_TRUE(Title().m_TutorialCanvas->ActiveInHierarchy());
    EXPECT_EQ(Title().View(), TitleView::Tutorial);
    EXPECT_TRUE(Store().Read<bool>("Shown_Tutorial", "Save")) << "written at once, before it is closed";
    Press(Key::Escape);
    EXPECT_EQ(Title().View(), TitleView::Tutorial) << "the tutorial closes itself";
    // Escape is down while the callback runs, so the title's own update in the next frame sees the
    // same press with the main menu already showing. Were it to act on it, the view would be the
    // splash.
    In().SetKey(Key::Escape, true);
    closeTutorial();  // as the tutorial does on Escape, before the title's own update
    Frames(1);
    In().SetKey(Key::Escape, false);
    EXPECT_EQ(Title().View(), TitleView::MainMenu) << "the key that closed the tutorial does not also go back";
    EXPECT_FALSE(Title().m_TutorialCanvas->ActiveInHierarchy());

    // Opening again keeps the store, in which the tutorial is marked as shown, so the hook is not
    // called a second time.
    OpenWithTutorial();
    Press(Key::Space);
    EXPECT_EQ(tutorialsOpened.size(), 1u);
    EXPECT_EQ(Title().View(), TitleView::MainMenu);
}

// The window's keys (full screen, screenshot, Alt+Tab, Alt+Enter) are no "press any key": a
// screenshot of the splash shows the splash, and the tutorial is still unseen.
TEST_F(TitleScene, TheWindowsKeysLeaveTheSplashAlone) {
    OpenWithTutorial();
    for (const Key key : {Key::F11, Key::F12, Key::LeftAlt, Key::RightAlt, Key::Tab}) {
        Press(key);
        EXPECT_EQ(Title().View(), TitleView::Splash) << static_cast<int>(key);
    }
    // Alt is held around the whole Press, and one more frame runs after its release, so letting go
    // of it is tested too.
    In().SetKey(Key::LeftAlt, true);
    Press(Key::Return);
    In().SetKey(Key::LeftAlt, false);
    Frames(1);
    EXPECT_EQ(Title().View(), TitleView::Splash) << "Alt+Enter";
    EXPECT_TRUE(tutorialsOpened.empty());
    EXPECT_FALSE(Store().Read<bool>("Shown_Tutorial", false, "Save"));
    Press(Key::Return);
    EXPECT_EQ(Title().View(), TitleView::Tutorial);
}

// Only a run that can go on is offered: what a finished run left behind (its file marked over,
// or a Game file without a day) shows no Continue, and New game asks nothing.
TEST_F(TitleScene, WhatAnEndedRunLeftBehindOffersNoContinue) {
    Store().Write("Shown_Tutorial", true, "Save");
    // Each entry leaves one kind of remains: a complete run marked as over, and a Game file with
    // seconds but no day.
    const std::function<void()> leftovers[] = {
        [this] {
            SaveARun();
            Store().Write("Game_Over", true, "Game");
        },
        [this] { Store().Write("Seconds", 3.0f, "Game"); },
    };
    for (const auto& leave : leftovers) {
        leave();
        Open();
        ToMainMenu();
        EXPECT_FALSE(Shown(Title().m_ContinueButton));
        EXPECT_EQ(Focus(), Title().m_NewGameButton);
        Title().NewGameButton();
        EXPECT_EQ(Title().View(), TitleView::ClassSelect) << "no run to abandon";
        // Without this the day from the first case would still be in Game, and the second would
        // not test a file without one.
        Store().DeleteFile("Game");
    }
}

// Where quitting cannot close the page (a browser), Quit shows that the game has ended, and the
// program stops only once that screen has been drawn; a window just closes.
TEST_F(TitleScene, QuitOnAPageThatCannotCloseSaysSoBeforeItStops) {
    Store().Write("Shown_Tutorial", true, "Save");
    for (const bool closes : {false, true}) {
        world.GetService<eng::Device>().SetClosesOnQuit(closes);
        Open();
        ToMainMenu();
        Title().QuitButton();
        if (closes) {
            EXPECT_TRUE(world.QuitRequested());
            continue;
        }
        EXPECT_FALSE(world.QuitRequested()) << "not before the screen is drawn";
        EXPECT_EQ(Title().View(), TitleView::Closed);
        EXPECT_TRUE(Shown(world.Find("Closed Detail")->GetComponent<eng::UIText>()));
        EXPECT_FALSE(Title().m_MainMenuCanvas->ActiveInHierarchy());
        Frames(1);
        EXPECT_TRUE(world.QuitRequested());
    }
}

TEST_F(TitleScene, EveryScreenIsReachedAndLeftWithKeysPadAndPointer) {
    Store().Write("Shown_Tutorial", true, "Save");
    Open();
    Pad(eng::PadButton::South);
    ASSERT_EQ(Title().View(), TitleView::MainMenu);
    // Walks the menu by its navigation links, {0, -1} being one step down: New game, Daily run,
    // Achievements.
    eng::Selectable* daily = Title().m_NewGameButton->FindSelectable({0, -1});
    ASSERT_NE(daily, nullptr);
    eng::UIButton* achievements = dynamic_cast<eng::UIButton*>(daily->FindSelectable({0, -1}));
    ASSERT_NE(achievements, nullptr);
    Click(*achievements);
    EXPECT_EQ(Title().View(), TitleView::Achievements);
    EXPECT_EQ(Focus(), Title().m_AchievementsFocus);
    Pad(eng::PadButton::East);
    EXPECT_EQ(Title().View(), TitleView::MainMenu);
    EXPECT_EQ(Focus(), achievements);

    Press(Key::Down);
    Press(Key::Return);
    EXPECT_EQ(Title().View(), TitleView::Leaderboards);
    Press(Key::Return);
    EXPECT_EQ(Title().View(), TitleView::MainMenu) << "the focused Back button";
    Press(Key::Escape);
    EXPECT_EQ(Title().View(), TitleView::Splash);
    Press(Key::Escape);
    EXPECT_EQ(Title().View(), TitleView::Splash) << "nothing lies behind the splash";
    EXPECT_TRUE(loaded.empty());
}

TEST_F(TitleScene, ErasingEverythingAsksFirstAndLeadsBackToTheFirstStart) {
    SaveARun();
    Store().Write("Shown_Tutorial", true, "Save");
    Store().Write("HUNTER_Unlocked", true, "Save");
    Open();
    ToMainMenu();
    Title().RequestEraseQuestion();
    ASSERT_EQ(Title().View(), TitleView::EraseQuestion);
    Press(Key::Return);
    EXPECT_TRUE(Store().FileExists("Save")) << "the focused answer keeps everything";

    Title().RequestEraseQuestion();
    // The question opens with the keeping answer focused again; Left reaches the erasing one.
    Press(Key::Left);
    Press(Key::Return);
    // Erasing takes the profile and the saved run together, so the title is back on the splash as
    // on a first start.
    EXPECT_FALSE(Store().FileExists("Save"));
    EXPECT_FALSE(Store().FileExists("Game"));
    EXPECT_EQ(Title().View(), TitleView::Splash);
    EXPECT_FALSE(Title().m_ContinueButton->GetGameObject().ActiveSelf());
}

// "Daily run" goes through the character select as "New game" does, and leaves today's date for
// the run; a new game after it is no daily run.
TEST_F(TitleScene, TheDailyRunStartsThroughTheSelectAndNamesTodaysDate) {
    Open();
    ToMainMenu();
    // No run is saved, so the focus begins on New game and Down reaches Daily run.
    Press(Key::Down);
    Press(Key::Return);
    ASSERT_EQ(Title().View(), TitleView::ClassSelect);
    Press(Key::Return);
    // Confirming the class stores the date in Player, beside the class; the run takes it from
    // there when it starts.
    EXPECT_EQ(Store().Read<std::string>("Next_Run_Daily", std::string(), "Player"), TodayUtc().ToString());
    Seconds(5.2f);
    EXPECT_EQ(loaded, std::vector<std::string>{kMainScenePC});

    loaded.clear();
    Open();
    ToMainMenu();
    Press(Key::Return);
    Press(Key::Return);
    // The fallback differs from the expected text, so a missing key fails: a new game has to write
    // over the daily date.
    EXPECT_EQ(Store().Read<std::string>("Next_Run_Daily", std::string("unset"), "Player"), "");
}

TEST_F(TitleScene, AStrayRequestCannotStartARunOutsideTheSelect) {
    Open();
    ToMainMenu();
    // Called from the main menu, where no class is being chosen; the six seconds after it exceed
    // the five a real start takes.
    Title().RequestStartNewGame(true);
    Seconds(6.0f);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(Title().View(), TitleView::MainMenu);
}

TEST_F(TitleScene, TheProfileScreensShowWhatTheProfileHolds) {
    // A fixed clock gives the stored scores a known date.
    LocalAchievementStore profile(Store(), [] { return LocalDate{2026, 12, 24}; });
    profile.Unlock(AchievmentType::CQC_MASTER);
    profile.Submit(LeaderboardType::KNIFE_KILLS, 57);
    // Milliseconds: 3600000 + 120000 + 3000 is 1 h, 2 min and 3 s, shown as 01:02:03.
    profile.Submit(LeaderboardType::HUNTER_TIME, 3723000);
    Open();
    ToMainMenu();
    Title().ShowAchievements();
    Frames(1);
    const GUIAchievementsScreen& achievements = *Title().m_AchievementsCanvas;
    // The enum value serves as the index into the entries, as it does for the leaderboard rows
    // below.
    const auto earned = static_cast<std::size_t>(AchievmentType::CQC_MASTER);
    EXPECT_EQ(achievements.m_Entries[earned].m_Medal->GetSprite(), Sprite("ui/title/achievement_12"));
    EXPECT_FALSE(achievements.m_Entries[earned].m_Veil->ActiveSelf());
    EXPECT_EQ(achievements.m_Entries[0].m_Medal->GetSprite(), Sprite("ui/title/achievement_00_locked"));
    EXPECT_TRUE(achievements.m_Entries[0].m_Veil->ActiveSelf()) << "one not yet earned is greyed";
    EXPECT_EQ(achievements.m_CountText->Text(), "1 / 16 earned");
    // Entry 0 has the focus when the screen opens, so its description shows, with the addition for
    // one not earned.
    EXPECT_EQ(achievements.m_DescriptionText->Text(), "Live through the first week (not yet)");

    Press(Key::Escape);
    Title().ShowLeaderboards();
    const GUILeaderboardsScreen& boards = *Title().m_LeaderboardsCanvas;
    const auto row = [&](LeaderboardType t_Board) { return boards.m_Rows[static_cast<std::size_t>(t_Board)]; };
    EXPECT_EQ(row(LeaderboardType::KNIFE_KILLS).m_Value->Text(), "57");
    EXPECT_EQ(row(LeaderboardType::KNIFE_KILLS).m_Date->Text(), "2026-12-24");
    EXPECT_EQ(row(LeaderboardType::HUNTER_TIME).m_Value->Text(), "01:02:03");
    EXPECT_EQ(row(LeaderboardType::ROAD_KILLS).m_Value->Text(), "--");
    EXPECT_EQ(row(LeaderboardType::ROAD_KILLS).m_Date->Text(), "");
}

TEST_F(TitleScene, ADamagedProfileIsSetAsideAndTheTitleStartsAfresh) {
    {
        // Another store object writes a proper profile first, in a block of its own so that it is
        // gone before the file is overwritten.
        eng::SaveStore other(folder.Path() / "saves");
        other.Write("Shown_Tutorial", true, "Save");
    }
    // The text breaks off inside the object, so it cannot be read as JSON. The temporary stream
    // closes the file at the end of this statement, before the title opens.
    std::ofstream(Store().PathOf("Save"), std::ios::trunc) << "{\"format\": 1, \"values\": {";
    eng::LogCapture log;
    Open();
    EXPECT_TRUE(std::filesystem::exists(Store().PathOf("Save").string() + ".damaged"));
    ASSERT_TRUE(Store().KeyExists("Shown_Tutorial", "Save")) << "a fresh profile was made";
    EXPECT_FALSE(Store().Read<bool>("Shown_Tutorial", "Save"));
    ToMainMenu();
    Press(Key::Return);
    EXPECT_EQ(Title().View(), TitleView::ClassSelect);
}

TEST_F(TitleScene, TheSelectKeepsAFocusAndStartsAfreshAfterEverythingWasErased) {
    Store().Write("Shown_Tutorial", true, "Save");
    Store().Write("Shown_Intro", true, "Save");
    Open();
    ToMainMenu();
    Press(Key::Return);
    ASSERT_TRUE(Select().m_SkipCutsceneCanvas->ActiveInHierarchy());
    // Steps to ASSAULT, which is locked; the select still shows it after Escape and another New
    // game.
    Press(Key::Up);
    Press(Key::Return);
    ASSERT_EQ(Card(), Sprite("ui/title/class_locked"));
    Press(Key::Escape);
    Press(Key::Return);
    ASSERT_EQ(Title().View(), TitleView::ClassSelect);
    ASSERT_NE(Focus(), nullptr) << "a locked class hides the confirm button, not the focus";
    EXPECT_EQ(Focus()->GetGameObject().Name(), "Next Class Button");

    // Erases from the main menu. The select was built before that, so it must read the profile
    // again when it next opens.
    Press(Key::Escape);
    Title().RequestEraseQuestion();
    Press(Key::Left);
    Press(Key::Return);
    ASSERT_EQ(Title().View(), TitleView::Splash);
    Press(Key::Return);
    Press(Key::Return);
    ASSERT_EQ(Title().View(), TitleView::ClassSelect);
    EXPECT_FALSE(Select().m_SkipCutsceneCanvas->ActiveInHierarchy()) << "the intro counts as unseen again";
    EXPECT_FALSE(Select().m_SkipIntro);
    while (Select().m_SelectedClass != PlayerClass::SURVIVOR) Select().RequestNextClass();
    EXPECT_TRUE(Select().m_ConfirmClassButton->ActiveSelf()) << "the first class is always available";
}

// Each opening of the title hands the stored frame rate to the process's one frame-rate owner,
// which clamps it, paces the loop with it and writes it back: the rate it reports is the one
// the game runs at. With nothing stored it runs at the display's rate (60 headless) and stores
// nothing.
TEST_F(TitleScene, EachOpeningAppliesTheStoredFrameRateThroughTheOneController) {
    // One round: the rate put into the preferences and the rate the game must then run at.
    struct Case {
        int stored;  // 0: nothing stored
        int applied;
    };
    eng::PreferenceStore& preferences = world.GetService<eng::Storage>().Preferences();
    const GraphicsController* first = nullptr;
    // The empty case comes first, because the later ones leave a stored rate behind. 200 is cut to
    // 120 and 10 raised to 30, while 45 lies within the range and stays.
    for (const Case c : {Case{0, 60}, Case{45, 45}, Case{200, 120}, Case{10, 30}}) {
        if (c.stored != 0) preferences.SetInt(PreferenceKeys::kFrameRate, c.stored);
        Open();
        const GraphicsController* graphics = GraphicsController::m_Instance;
        ASSERT_NE(graphics, nullptr) << c.stored;
        if (first == nullptr) first = graphics;
        EXPECT_EQ(graphics, first) << "one controller for the whole process";
        EXPECT_EQ(graphics->GetFrameRate(), c.applied) << c.stored;
        EXPECT_EQ(world.GetService<eng::Device>().TargetFrameRate(), c.applied) << c.stored;
        // The fallback -1 shows that nothing was stored; otherwise the clamped rate is read back,
        // 120 and not 200.
        EXPECT_EQ(preferences.GetInt(PreferenceKeys::kFrameRate, -1), c.stored == 0 ? -1 : c.applied) << c.stored;
    }
}

// The first-start tutorial explains the controls the player will use: the on-screen ones when
// they are shown (a touch screen, or a desktop started with them), the keyboard's otherwise.
TEST_F(TitleScene, TheFirstStartTutorialExplainsTheControlsInUse) {
    for (const bool onScreen : {false, true}) {
        world.GetService<RunOptions>().m_TouchControls = onScreen;
        // Marked as unseen again, because the first round wrote it as shown and the second would
        // skip the tutorial.
        Store().Write("Shown_Tutorial", false, "Save");
        Open(OpenTitleTutorial);
        Press(Key::Return);
        ASSERT_EQ(Title().View(), TitleView::Tutorial) << onScreen;
        const GUITutorialCanvas* tutorial = world.FindObjectOfType<GUITutorialCanvas>(true);
        ASSERT_NE(tutorial, nullptr) << onScreen;
        ASSERT_TRUE(tutorial->IsOpen()) << onScreen;
        EXPECT_EQ(tutorial->Device(), onScreen ? ControlDevice::TOUCH : ControlDevice::KEYBOARD) << onScreen;
    }
}

// Back from a run, the title's music plays alone: the ambience the run's end left on under the
// results stops when the title opens.
TEST_F(TitleScene, TheTitleStopsTheAmbienceARunLeftPlaying) {
    SoundMaster& sound = InstallSoundMaster(world);
    Frames(1);
    // Starts the ambience, as a run leaves it behind. The check below makes sure it plays, or the
    // silence after Open would prove nothing.
    sound.ResetAmbience();
    ASSERT_TRUE(sound.m_AmbienceSource->IsPlaying());
    Open();
    EXPECT_EQ(SoundMaster::m_Instance, &sound);
    EXPECT_FALSE(sound.m_AmbienceSource->IsPlaying());
    EXPECT_TRUE(Title().m_MenuMusicSource->IsPlaying());
}

// The title looks the same on the very first start as after a run: in the neutral palette, or
// in the contrast palette the player chose in place of every other.
TEST_F(TitleScene, TheTitleWearsTheNeutralPaletteOrThePlayersChoice) {
    Open();
    EXPECT_EQ(world.GetService<eng::Renderer>().GetPalette().Name(), "default");
    // Stored before the second Open, which is when the title picks it up.
    world.GetService<eng::Storage>().Preferences().SetString(PreferenceKeys::kPalette, "contrast");
    Open();
    EXPECT_EQ(world.GetService<eng::Renderer>().GetPalette().Name(), "contrast");
}

// The splash asks for what the player has: a key on a desktop, a tap with the on-screen controls.
TEST_F(TitleScene, TheSplashAsksForATapWhenTheOnScreenControlsAreInUse) {
    const auto prompt = [this] {
        for (const eng::UIText* text : world.FindObjectsOfType<eng::UIText>(true))
            if (text->GetGameObject().Name() == "Press Any Key") return text->Text();
        return std::string("(no prompt)");
    };
    Open();
    EXPECT_EQ(prompt(), "Press any key");
    world.GetService<RunOptions>().m_TouchControls = true;
    // The scene is already registered, so loading it again is enough for the prompt to follow the
    // changed flag.
    ASSERT_TRUE(world.LoadSceneNow(kTitleScreenScene));
    Frames(2);
    EXPECT_EQ(prompt(), "Tap to start");
}

namespace {

// A finished recording in the folder the title lists, started in the t_Minute-th minute.
void WriteRecording(const qmtest::TempFolder& t_Folder, int t_Minute, const std::string& t_Result) {
    char name[64], started[32];
    std::snprintf(name, sizeof name, "saves/recordings/20270103-18%02d00-HUNTER-%d.qmrec", t_Minute, t_Minute);
    std::snprintf(started, sizeof started, "2027-01-03T18:%02d:00Z", t_Minute);
    std::string text = "# quellmoor recording\n# version 0.1.0+7\n# seed 1\n# class HUNTER\n# started " +
                       std::string(started) + "\n10 quit\n";
    // An empty result leaves the result line out, which makes the recording unfinished. The day is
    // the minute plus one: minute 10 says day 11.
    if (!t_Result.empty())
        text += "# result {\"class\":\"HUNTER\",\"result\":\"" + t_Result +
                "\",\"days\":" + std::to_string(t_Minute + 1) + "}\n";
    t_Folder.Write(name, text);
}

}  // namespace

// Twelve recordings: a page of nine newest first, Right to the next page, and the chosen row's
// file goes to the launcher; Back returns to the Replays entry.
TEST_F(TitleScene, TheReplaysListPagesNewestFirstAndAsksForTheChosenRun) {
    // Minute 11, the newest, stays without a result.
    for (int minute = 0; minute < 12; ++minute) WriteRecording(folder, minute, minute == 11 ? "" : "dead");
    world.GetService<ReplayRequest>().m_Available = true;
    Open();
    Press(Key::Return);
    ASSERT_TRUE(Shown(Title().m_ReplaysButton));
    Click(*Title().m_ReplaysButton);
    ASSERT_EQ(Title().View(), TitleView::Replays);
    GUIReplaysScreen& list = *Title().m_ReplaysCanvas;
    ASSERT_EQ(list.m_Rows.size(), 9u);
    EXPECT_EQ(Focus(), list.m_Rows[0].m_Control);
    EXPECT_EQ(list.m_Rows[0].m_Text->Text(), "2027-01-03 18:11  Hunter  Unfinished");
    EXPECT_EQ(list.m_Rows[1].m_Text->Text(), "2027-01-03 18:10  Hunter  Died day 11");
    EXPECT_EQ(list.m_PageText->Text(), "1/2");
    EXPECT_FALSE(Shown(list.m_NewerButton));

    // Down first moves to the second row, so the focus on row 0 after Right shows that changing
    // the page resets it.
    Press(Key::Down);
    Press(Key::Right);
    EXPECT_EQ(list.Page(), 1);
    EXPECT_EQ(Focus(), list.m_Rows[0].m_Control);
    // Twelve less nine leaves three: minutes 2, 1 and 0 in rows 0 to 2.
    EXPECT_EQ(list.m_Rows[2].m_Text->Text(), "2027-01-03 18:00  Hunter  Died day 1");
    EXPECT_FALSE(Shown(list.m_Rows[3].m_Control)) << "the last page shows only what is left";
    EXPECT_FALSE(Shown(list.m_OlderButton));
    // From row 0 to row 1, which holds minute 1.
    Press(Key::Down);
    Press(Key::Return);
    EXPECT_EQ(world.GetService<ReplayRequest>().File().filename(), "20270103-180100-HUNTER-1.qmrec");
}

// The pointer (and touch) chooses a row as it presses any button.
TEST_F(TitleScene, ATapOnAReplaysRowAsksForItsRun) {
    for (int minute = 0; minute < 3; ++minute) WriteRecording(folder, minute, "win");
    world.GetService<ReplayRequest>().m_Available = true;
    Open();
    Press(Key::Return);
    Click(*Title().m_ReplaysButton);
    // Three recordings, newest first: row 2 holds minute 0.
    Click(*Title().m_ReplaysCanvas->m_Rows[2].m_Control);
    EXPECT_EQ(world.GetService<ReplayRequest>().File().filename(), "20270103-180000-HUNTER-0.qmrec");
}

TEST_F(TitleScene, AnEmptyReplaysListSaysSoAndBackLeavesIt) {
    // With this flag set the menu offers the entry even when there are no recordings.
    world.GetService<ReplayRequest>().m_Available = true;
    Open();
    Press(Key::Return);
    Click(*Title().m_ReplaysButton);
    GUIReplaysScreen& list = *Title().m_ReplaysCanvas;
    EXPECT_TRUE(Shown(list.m_EmptyText));
    EXPECT_EQ(list.m_EmptyText->Text(), "No recordings yet");
    EXPECT_EQ(Focus(), list.m_BackButton);
    Press(Key::Return);
    EXPECT_EQ(Title().View(), TitleView::MainMenu);
    EXPECT_EQ(Focus(), Title().m_ReplaysButton);
    EXPECT_FALSE(world.GetService<ReplayRequest>().Asked());
}

TEST_F(TitleScene, WhereNoReplayCanPlayTheMenuHasNoReplaysEntry) {
    Open();
    Press(Key::Return);
    EXPECT_FALSE(Shown(Title().m_ReplaysButton));
}
