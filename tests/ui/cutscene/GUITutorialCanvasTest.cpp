// The tutorial as the title screen builds it: the shipped pages and content on a canvas of the
// game's picture, with doors that keep every achievement reported and every clip played. The
// player's controls are fed to the world's input one frame at a time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../support/TempFolder.hpp"
#include "app/ContentLoader.hpp"
#include "core/ControlBindings.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/cutscene/GUITutorialCanvas.hpp"

namespace qm::test {

namespace {

// The default step of Frames(), sixty to the second. The timing test passes its own longer steps
// instead.
constexpr float kFrame = 1.0f / 60.0f;
// The shipped pages: the page about aiming and firing, and how many there are.
constexpr int kFirePage = 3;
// The counter texts below spell the 7 out, as in "[ 7 / 7 ]", so a change to the number of shipped
// pages means changing those strings as well as this constant.
constexpr int kPages = 7;

// Keeps reports in the order they arrive, repeats included. The null base answers the rest of the
// interface, so a test needs no real achievement service.
class RecordingAchievements final : public NullAchievementMaster {
public:
    std::vector<AchievmentType> unlocked;
    void UnlockAchievment(AchievmentType t_Achievement) override { unlocked.push_back(t_Achievement); }
};

// Records a clip by its name and drops a null clip, so an empty list means that no clip was
// played, not that PlaySound was not called.
class RecordingSound final : public NullSoundMaster {
public:
    std::vector<std::string> played;
    void PlaySound(const eng::AudioClip* t_Clip, SoundPlay) override {
        if (t_Clip) played.push_back(t_Clip->name);
    }
};

// Builds a fresh world, content and closed tutorial for each test. Tests drive it in two ways:
// through Key, Pad, Stick and Click, which need frames to take effect, or through direct requests
// such as RequestNextPage, which act at once. The results are read back from the widgets and from
// the two recorders.
class Tutorial : public ::testing::Test {
public:
    eng::World world;
    RecordingAchievements achievements;
    RecordingSound sound;
    // Points at the tutorial built last; a second Build() moves it to the new canvas.
    GUITutorialCanvas* tutorial = nullptr;
    // Counts the closed callbacks. It is not reset by opening, so loops that expect exactly one
    // call set it to 0 at the start of each case.
    int closed = 0;

    // The content has to be in place before Build(), because the pages are read while the canvas
    // is being built.
    void SetUp() override {
        world.GetService<eng::Renderer>().SetResolution(384, 216);
        LoadContent(world);
        Build();
    }
    // Kept apart from SetUp so that a test can point the content folder elsewhere and build again.
    // Both canvases then report to the same recorders and the same closed count.
    void Build() {
        eng::GameObject& canvas = world.CreateObject("Title Canvas");
        canvas.AddComponent<eng::Canvas>();
        GameDoors doors;
        // The doors reach the fixture's own recorders, not copies of them: the tests look for the
        // results in these members.
        doors.m_AchievementMaster = achievements;
        doors.m_SoundMaster = sound;
        tutorial = &BuildTutorialCanvas(canvas, doors);
        tutorial->SetOnClosed([this] { ++closed; });
    }
    eng::Input& In() { return world.GetService<eng::Input>(); }
    // Clearing the edges after each frame makes a press count as new for one frame only. Without
    // it a control that is still held could be taken for a fresh press in the next frame.
    void Frames(int t_Count, float t_Delta = kFrame) {
        for (int i = 0; i < t_Count; ++i) {
            world.Frame(t_Delta);
            In().ClearEdges();
        }
    }
    // One frame with the control down, then one with it up. The second frame lets the world see
    // the release, so the same control can be pressed again straight afterwards.
    void Pulse(const std::function<void(bool)>& t_Set) {
        t_Set(true);
        Frames(1);
        t_Set(false);
        Frames(1);
    }
    void Key(eng::Key t_Key) {
        Pulse([&](bool t_Held) { In().SetKey(t_Key, t_Held); });
    }
    void Pad(eng::PadButton t_Button) {
        Pulse([&](bool t_Held) { In().SetPad(t_Button, t_Held); });
    }
    // The value is the sideways deflection, negative for left. The second frame centres the stick,
    // which it needs before it can turn another page.
    void Stick(float t_X) {
        Pulse([&](bool t_Held) { In().SetPadStick({t_Held ? t_X : 0.0f, 0.0f}); });
    }
    // Presses the middle of the object's rectangle on screen. The assertion ends only this helper
    // when the object is null; the test that called it goes on, already marked as failed.
    void Click(eng::GameObject* t_Object) {
        ASSERT_NE(t_Object, nullptr);
        const eng::PixelRect rect = t_Object->GetComponent<eng::RectTransform>()->GetPixelRect();
        const eng::Vector2 middle{static_cast<float>(rect.x + rect.width / 2),
                                  static_cast<float>(rect.y + rect.height / 2)};
        In().SetPointerInside(true);
        // The pointer first rests on the object for a frame with the button up, so that the press
        // which follows begins there and is not part of the movement.
        In().SetPointer(middle, false);
        Frames(1);
        Pulse([&](bool t_Held) { In().SetPointer(middle, t_Held); });
    }
    // Takes an index counted from 0: OpenOn(3) asks for the next page three times and lands on "[
    // 4 / 7 ]". It relies on Open() starting at the first page. The clips of opening and paging
    // are cleared at the end, so a test sees only the sounds of its own steps.
    void OpenOn(int t_Page) {
        tutorial->Open();
        Frames(1);
        for (int i = 0; i < t_Page; ++i) tutorial->RequestNextPage();
        sound.played.clear();
    }
    std::string Counter() const { return tutorial->m_PageNumber->Text(); }
    std::string Description() const { return tutorial->m_TutorialDescription->Text(); }
    // Asks for the whole chain of parents, so a button that is switched on itself still counts as
    // hidden while the tutorial around it is closed.
    bool Shown(const eng::GameObject* t_Object) const { return t_Object->ActiveInHierarchy(); }
    // True after one report or several. A test that checks more than one closing has to clear the
    // list in between.
    bool Tldr() const {
        return std::find(achievements.unlocked.begin(), achievements.unlocked.end(), AchievmentType::TLDR) !=
               achievements.unlocked.end();
    }
};

}  // namespace

TEST_F(Tutorial, OpensClosedOnItsFirstPageWithThePageSound) {
    EXPECT_FALSE(tutorial->IsOpen());
    EXPECT_FALSE(tutorial->GetGameObject().ActiveSelf());
    ASSERT_EQ(static_cast<int>(tutorial->m_TutorialPages.size()), kPages);
    tutorial->Open();
    Frames(1);
    EXPECT_TRUE(tutorial->IsOpen());
    EXPECT_EQ(tutorial->m_CurrentPage, 0);
    EXPECT_EQ(tutorial->m_TutorialHeader->Text(), tutorial->m_TutorialPages[0].m_TutorialTitle);
    EXPECT_EQ(Counter(), "[ 1 / 7 ]");
    // Comparing the whole list also proves that opening plays the clip once and plays nothing
    // else.
    EXPECT_EQ(sound.played, std::vector<std::string>{GUITutorialCanvas::kPageTurnClipName});
    EXPECT_FALSE(Shown(tutorial->m_PreviousButton));
    EXPECT_FALSE(Shown(tutorial->m_TutorialExitButton));
}

TEST_F(Tutorial, PagingStopsAtTheFirstAndTheLastPage) {
    OpenOn(0);
    tutorial->RequestPreviousPage();
    EXPECT_EQ(tutorial->m_CurrentPage, 0);
    // OpenOn has cleared the opening clip, so an empty list here means that the refused step back
    // was silent.
    EXPECT_TRUE(sound.played.empty());

    // Six steps, from index 0 to index 6, which the counter shows as 7.
    for (int page = 1; page < kPages; ++page) tutorial->RequestNextPage();
    EXPECT_EQ(Counter(), "[ 7 / 7 ]");
    EXPECT_TRUE(Shown(tutorial->m_TutorialExitButton));
    EXPECT_FALSE(Shown(tutorial->m_NextButton));
    sound.played.clear();

    // Several steps past the end, so that an index that creeps on unseen would show up here or in
    // the step back below, which must land on 6 and not stay on 7.
    for (int again = 0; again < 3; ++again) tutorial->RequestNextPage();
    EXPECT_EQ(tutorial->m_CurrentPage, kPages - 1);
    EXPECT_EQ(Counter(), "[ 7 / 7 ]");
    EXPECT_TRUE(Shown(tutorial->m_TutorialExitButton));
    EXPECT_TRUE(sound.played.empty());

    tutorial->RequestPreviousPage();
    EXPECT_EQ(Counter(), "[ 6 / 7 ]");
    EXPECT_FALSE(Shown(tutorial->m_TutorialExitButton));
    EXPECT_TRUE(Shown(tutorial->m_NextButton));
    EXPECT_EQ(sound.played.size(), 1u);
}

// From the second page, which page each control leads to, or whether it closes the tutorial.
TEST_F(Tutorial, EachControlTurnsThePageItPointsTo) {
    // No page has a negative index, so -1 can stand in the page column for "the tutorial closes".
    constexpr int kClosed = -1;
    const struct {
        const char* name;
        std::function<void(Tutorial&)> press;
        int page;
    } cases[] = {
        {"Right", [](Tutorial& t) { t.Key(eng::Key::Right); }, 2},
        {"D", [](Tutorial& t) { t.Key(eng::Key::D); }, 2},
        {"Space", [](Tutorial& t) { t.Key(eng::Key::Space); }, 2},
        {"Return", [](Tutorial& t) { t.Key(eng::Key::Return); }, 2},
        {"Left", [](Tutorial& t) { t.Key(eng::Key::Left); }, 0},
        {"A", [](Tutorial& t) { t.Key(eng::Key::A); }, 0},
        {"the pad's d-pad right", [](Tutorial& t) { t.Pad(eng::PadButton::DpadRight); }, 2},
        {"the pad's A", [](Tutorial& t) { t.Pad(eng::PadButton::South); }, 2},
        {"the pad's d-pad left", [](Tutorial& t) { t.Pad(eng::PadButton::DpadLeft); }, 0},
        {"the stick to the right", [](Tutorial& t) { t.Stick(0.9f); }, 2},
        {"the stick to the left", [](Tutorial& t) { t.Stick(-0.9f); }, 0},
        {"a click on >", [](Tutorial& t) { t.Click(t.tutorial->m_NextButton); }, 2},
        {"a click on <", [](Tutorial& t) { t.Click(t.tutorial->m_PreviousButton); }, 0},
        {"a click on the card", [](Tutorial& t) { t.Click(t.tutorial->m_TutorialCanvas); }, 1},
        {"Escape", [](Tutorial& t) { t.Key(eng::Key::Escape); }, kClosed},
        {"the pad's B", [](Tutorial& t) { t.Pad(eng::PadButton::East); }, kClosed},
        {"the pad's Back", [](Tutorial& t) { t.Pad(eng::PadButton::Back); }, kClosed},
    };
    // The second page, index 1, has a neighbour on either side, so forward (2), back (0) and no
    // effect (1) give three different results.
    for (const auto& c : cases) {
        closed = 0;
        OpenOn(1);
        c.press(*this);
        if (c.page == kClosed) {
            EXPECT_FALSE(tutorial->IsOpen()) << c.name;
            EXPECT_EQ(closed, 1) << c.name;
        } else {
            EXPECT_TRUE(tutorial->IsOpen()) << c.name;
            EXPECT_EQ(tutorial->m_CurrentPage, c.page) << c.name;
        }
        // Leaves the tutorial closed for the next case, whatever this one did. Where the control
        // only turned a page, this call is what closes it, which is why the count is reset at the
        // top of the loop.
        tutorial->Close();
    }
}

// Half a second of full deflection turns one page. The stick has to come back to the centre before
// it counts again.
TEST_F(Tutorial, HoldingTheStickTurnsOnePageNotOneAFrame) {
    OpenOn(0);
    In().SetPadStick({1.0f, 0.0f});
    Frames(30);
    EXPECT_EQ(tutorial->m_CurrentPage, 1);
    In().SetPadStick({0.0f, 0.0f});
    // The centred stick needs a frame of its own; set back and forth between two frames, the
    // return would go unseen.
    Frames(1);
    In().SetPadStick({1.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(tutorial->m_CurrentPage, 2);
}

// The key goes down before Open() and is still down in the tutorial's first frame, as when Return
// presses the menu button that opens it. Neither that frame nor the release may turn the page.
TEST_F(Tutorial, ThePressThatOpensItDoesNotAlsoTurnTheFirstPage) {
    In().SetKey(eng::Key::Return, true);
    tutorial->Open();
    Frames(1);
    In().SetKey(eng::Key::Return, false);
    Frames(1);
    EXPECT_EQ(tutorial->m_CurrentPage, 0);
}

TEST_F(Tutorial, OnTheLastPageTheConfirmingControlsCloseIt) {
    const struct {
        const char* name;
        std::function<void(Tutorial&)> press;
    } cases[] = {
        {"Space", [](Tutorial& t) { t.Key(eng::Key::Space); }},
        {"Return", [](Tutorial& t) { t.Key(eng::Key::Return); }},
        {"the pad's A", [](Tutorial& t) { t.Pad(eng::PadButton::South); }},
        {"a click on Close", [](Tutorial& t) { t.Click(t.tutorial->m_TutorialExitButton); }},
    };
    for (const auto& c : cases) {
        closed = 0;
        OpenOn(kPages - 1);
        c.press(*this);
        EXPECT_FALSE(tutorial->IsOpen()) << c.name;
        EXPECT_EQ(closed, 1) << c.name;
    }
    // On the other pages Right does the same as Space, so the last page is where the two differ.
    OpenOn(kPages - 1);
    Key(eng::Key::Right);
    EXPECT_TRUE(tutorial->IsOpen()) << "Right only pages; it never closes";
}

TEST_F(Tutorial, WhileOpenTheKeyboardFocusBehindItIsOffAndComesBackAfter) {
    eng::EventSystem& events = world.GetService<eng::EventSystem>();
    // Navigation has to be on beforehand, or finding it off below would not show that opening
    // switched it off.
    ASSERT_TRUE(events.NavigationEnabled());
    OpenOn(0);
    EXPECT_FALSE(events.NavigationEnabled());
    tutorial->Close();
    EXPECT_TRUE(events.NavigationEnabled());
}

// Closing within five seconds of opening is not reading it.
TEST_F(Tutorial, ClosingTooQuicklyReportsTldr) {
    // The time open is made of quarter-second frames and one optional shorter frame: 19 x 0.25 +
    // 0.15 = 4.9 s still reports, 20 x 0.25 = 5.0 s does not, so the limit itself counts as read.
    // Quarters add up without rounding, which keeps the 5.0 s case exactly on the limit. The last
    // case stops the game's scaled time and expects the same answer, so the count must run in real
    // time.
    const struct {
        const char* name;
        int quarterSeconds;
        float lastFrame;
        float timeScale;
        bool tldr;
    } cases[] = {
        {"at once", 0, 0.0f, 1.0f, true},
        {"after 4.9 s", 19, 0.15f, 1.0f, true},
        {"after 5.0 s", 20, 0.0f, 1.0f, false},
        {"after a minute", 240, 0.0f, 1.0f, false},
        {"after 5.0 s over a paused game", 20, 0.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        achievements.unlocked.clear();
        world.GetTime().SetTimeScale(c.timeScale);
        tutorial->Open();
        Frames(c.quarterSeconds, 0.25f);
        // A lastFrame of 0 means no extra frame, not a frame of no length.
        if (c.lastFrame > 0.0f) Frames(1, c.lastFrame);
        tutorial->Close();
        EXPECT_EQ(Tldr(), c.tldr) << c.name;
    }
}

TEST_F(Tutorial, SwitchedOffFromOutsideItCountsAsClosedButATornDownSceneDoesNot) {
    tutorial->Open();
    Frames(2);
    // Goes round Close() altogether. The callback must still come, and two frames, a thirtieth of
    // a second, are few enough to report TLDR.
    tutorial->GetGameObject().SetActive(false);
    EXPECT_FALSE(tutorial->IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Tldr());

    achievements.unlocked.clear();
    world.RegisterScene("Elsewhere", [](eng::World&) {});
    tutorial->Open();
    Frames(2);
    ASSERT_TRUE(world.LoadSceneNow("Elsewhere"));
    // Still the 1 from the first half of the test: unloading the scene with the tutorial open adds
    // no callback.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Tldr());
}

// The fire page names the controls of the device in use, from the world's key table.
TEST_F(Tutorial, ThePagesNameTheControlsOfTheDeviceInUse) {
    const struct {
        ControlDevice device;
        const char* fire;
        const char* picture;
    } cases[] = {
        {ControlDevice::KEYBOARD, "Hold Space to aim", "tutorial/keyboard_fire"},
        {ControlDevice::GAMEPAD, "Hold A to aim", "tutorial/gamepad_fire"},
        {ControlDevice::TOUCH, "Hold the fire button to aim", "tutorial/touch_fire"},
    };
    const eng::SpriteLibrary& sprites = world.GetService<eng::SpriteLibrary>();
    for (const auto& c : cases) {
        // Chosen while the tutorial is closed, so the choice has to last through the opening that
        // follows.
        tutorial->SetControlDevice(c.device);
        OpenOn(kFirePage);
        EXPECT_NE(Description().find(c.fire), std::string::npos) << Description();
        EXPECT_EQ(tutorial->m_TutorialImage->GetSprite(), sprites.Find(c.picture)) << c.picture;
        tutorial->Close();
    }
}

TEST_F(Tutorial, ARebindingShowsOnThePageNextTimeItIsShown) {
    ControlBindings& bindings = world.GetService<ControlBindings>();
    // The binding changes after the tutorial was built, so the text must be filled in when the
    // page is shown and not when it is loaded. Both keys are named, joined by "or".
    bindings.SetBinding(ControlAction::FIRE, {{eng::Key::F, eng::Key::X}, eng::PadButton::North});
    OpenOn(kFirePage);
    EXPECT_NE(Description().find("Hold F or X to aim"), std::string::npos) << Description();
    // Changing the device rewrites the page that is already open, with no page turn in between.
    // The pad's North button reads as Y.
    tutorial->SetControlDevice(ControlDevice::GAMEPAD);
    EXPECT_NE(Description().find("Hold Y to aim"), std::string::npos) << Description();
}

TEST_F(Tutorial, ThePagesFollowTheDeviceThePlayerLastUsed) {
    OpenOn(kFirePage);
    ASSERT_EQ(tutorial->Device(), ControlDevice::KEYBOARD);
    // North turns no page and closes nothing, so the device can change while the page stays at
    // index 3.
    Pad(eng::PadButton::North);
    EXPECT_EQ(tutorial->Device(), ControlDevice::GAMEPAD);
    EXPECT_NE(Description().find("Hold A to aim"), std::string::npos) << Description();
    EXPECT_EQ(tutorial->m_CurrentPage, kFirePage);
    Key(eng::Key::M);
    EXPECT_EQ(tutorial->Device(), ControlDevice::KEYBOARD);
    EXPECT_NE(Description().find("Hold Space to aim"), std::string::npos) << Description();
}

TEST(TutorialControls, DirectionsReadAsTheKeysAndButtonsBoundToThem) {
    // Bindings made on their own, without a world, hold the defaults that the first three labels
    // describe.
    ControlBindings bindings;
    EXPECT_EQ(MoveLabel(bindings, ControlDevice::KEYBOARD), "the arrow keys or W A S D");
    EXPECT_EQ(MoveLabel(bindings, ControlDevice::GAMEPAD), "the d-pad or the left stick");
    EXPECT_EQ(MoveLabel(bindings, ControlDevice::TOUCH), "the arrow pad");

    using eng::Key;
    // With one key left for each direction the label no longer mentions the arrows. The names
    // follow the order up, left, down, right, which for the pad gives North Y, West X, South A,
    // East B. The left stick is still named, since it moves the player whatever the buttons do.
    bindings.SetBinding(ControlAction::MOVE_UP, {{Key::W, Key::None}, eng::PadButton::North});
    bindings.SetBinding(ControlAction::MOVE_LEFT, {{Key::A, Key::None}, eng::PadButton::West});
    bindings.SetBinding(ControlAction::MOVE_DOWN, {{Key::S, Key::None}, eng::PadButton::South});
    bindings.SetBinding(ControlAction::MOVE_RIGHT, {{Key::D, Key::None}, eng::PadButton::East});
    EXPECT_EQ(MoveLabel(bindings, ControlDevice::KEYBOARD), "W A S D");
    EXPECT_EQ(MoveLabel(bindings, ControlDevice::GAMEPAD), "Y X A B or the left stick");

    // An empty binding has neither key nor button, and the label says so in words.
    bindings.SetBinding(ControlAction::SKIP, {});
    EXPECT_EQ(ControlLabel(bindings, ControlAction::SKIP, ControlDevice::KEYBOARD), "no key");
    EXPECT_EQ(ControlLabel(bindings, ControlAction::SKIP, ControlDevice::GAMEPAD), "no button");
}

// A page file that cannot be read is named in the log, down to the line or field.
TEST(TutorialContent, FaultsNameTheFileAndTheField) {
    eng::World world;
    // The sprites have to be loaded, since the loader checks the picture names against the
    // library; otherwise even "tutorial/goal" would be reported.
    LoadContent(world);
    // The inside of a sound page without its braces, so that a case can wrap it as it is or add a
    // device's fields after it.
    const std::string good = R"("title": "T", "picture": "tutorial/goal", "text": "Go.")";
    const struct {
        const char* name;
        std::string json;
        const char* reported;
    } cases[] = {
        {"broken JSON", "{ \"format\": 1,\n \"pages\": [\n", "pages.json: line 3: not valid JSON"},
        {"no pages", R"({ "format": 1, "pages": [] })", "pages.json: pages: holds no page"},
        {"a newer format", R"({ "format": 2, "pages": [] })", "pages.json: format: comes from a newer game"},
        {"no title", R"({ "format": 1, "pages": [ { "picture": "tutorial/goal", "text": "Go." } ] })",
         "pages.json: pages[0].title"},
        {"an unknown control", R"({ "format": 1, "pages": [ {)" + good + R"(}, { "title": "U",
            "picture": "tutorial/goal", "text": "Press {JUMP}." } ] })",
         "pages.json: pages[1].text: no control named {JUMP}"},
        {"an unclosed brace",
         R"({ "format": 1, "pages": [ { "title": "U", "picture": "tutorial/goal", "text": "Press {FIRE." } ] })",
         "pages.json: pages[0].text: a '{' at character 7 is never closed"},
        {"a device without a picture",
         R"({ "format": 1, "pages": [ { "title": "U", "text": "Go.", "keyboard": { "picture": "tutorial/goal" },
            "gamepad": { "picture": "tutorial/goal" } } ] })",
         "pages.json: pages[0].picture: no picture for the touch"},
        {"a device's unknown picture",
         R"({ "format": 1, "pages": [ {)" + good + R"(, "gamepad": { "picture": "tutorial/nothing" } } ] })",
         "pages.json: pages[0].gamepad.picture: no sprite named 'tutorial/nothing'"},
    };
    // One fault empties the whole script: in the unknown control case the first page is sound, and
    // still no page is loaded.
    for (const auto& c : cases) {
        qmtest::TempFolder folder;
        const std::string path = folder.Write("tutorial/pages.json", c.json);
        // A new capture for each case, so that a message from an earlier file cannot satisfy a
        // later check.
        eng::LogCapture log;
        EXPECT_TRUE(TutorialScript::Load(path, world.GetService<eng::SpriteLibrary>()).empty()) << c.name;
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, c.reported)) << c.name;
    }
}

TEST_F(Tutorial, WithoutPagesItStaysClosedAndSaysSo) {
    qmtest::TempFolder empty;
    // SetUp has already built one tutorial from the shipped pages; the Build() below makes a
    // second one from the empty folder, and the checks are about that one.
    world.GetService<eng::ContentFolder>().SetRoot(empty.Path());
    eng::LogCapture log;
    Build();
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "tutorial/pages.json"));
    tutorial->Open();
    Frames(1);
    EXPECT_FALSE(tutorial->IsOpen());
    // The callback comes although nothing opened, so a screen that waits for the tutorial to close
    // is not left waiting. Such a refusal is not reported as TLDR either.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Tldr());
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "[GUITutorialCanvas:Open]"));
}

TEST_F(Tutorial, ShowTutorialBuildsItOnceOpensItAndCallsBackWhenItCloses) {
    eng::GameObject& options = world.CreateObject("Options Canvas");
    options.AddComponent<eng::Canvas>();
    int backToOptions = 0;
    GUITutorialCanvas& first = ShowTutorial(options, GameDoors{}, [&] { ++backToOptions; });
    EXPECT_TRUE(first.IsOpen());
    first.Close();
    EXPECT_EQ(backToOptions, 1);
    // No callback is passed this time, and the one from the first call stays in place: closing
    // again takes backToOptions from 1 to 2.
    GUITutorialCanvas& second = ShowTutorial(options, GameDoors{});
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.IsOpen());
    second.Close();
    EXPECT_EQ(backToOptions, 2);

    // Without pages the screen that asked is still called back, at once.
    qmtest::TempFolder empty;
    world.GetService<eng::ContentFolder>().SetRoot(empty.Path());
    // A new object, so that a tutorial is built afresh and finds the empty folder; the one under
    // the options canvas already has its pages.
    eng::GameObject& title = world.CreateObject("Title Canvas Without Pages");
    int backToTitle = 0;
    const eng::LogCapture quiet;
    EXPECT_FALSE(ShowTutorial(title, GameDoors{}, [&] { ++backToTitle; }).IsOpen());
    EXPECT_EQ(backToTitle, 1);
}

}  // namespace qm::test
