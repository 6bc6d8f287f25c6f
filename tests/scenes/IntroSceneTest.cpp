// The intro as the program runs it: the real scene and content, stand-ins for the two game scenes,
// so a test can see which one the end of the story opens. The player's controls are fed to the
// world's input one frame at a time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/TempFolder.hpp"
#include "app/ContentLoader.hpp"
#include "core/SceneNames.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIText.hpp"
#include "run/RunOptions.hpp"
#include "scenes/IntroScene.hpp"
#include "ui/cutscene/GUICutsceneCanvas.hpp"

namespace {

// Checks how the intro moves through its pages, how it ends and what it does with content it can't
// read. The fixture readies a world once per test; a test may then swap the content or the touch
// option, and only after that calls Open. Key, Pad and Click go through Pulse, which advances the
// world through Seconds, so time passes with each press. Results are read from the canvas while
// the intro is active, and from the active scene's name once it has given way to the game.
constexpr float kFrame = 1.0f / 60.0f;

// A page of the intro's content, written as the file holds it.
std::string Page(const std::string& t_Name) {
    return R"({ "name": ")" + t_Name +
           R"(", "static": "cutscene/intro_1_static", "dynamic": "cutscene/intro_1_dynamic",
                "text": "A line.", "ambience": "ambience/cutscene_1" })";
}

// The members are public because the case tables call Key, Pad and Click through an Intro&, which
// a test body, being a derived class, couldn't do with protected ones.
class Intro : public ::testing::Test {
public:
    eng::World world;
    qmtest::TempFolder folder;

    void SetUp() override {
        // The size is fixed because Click works out its pointer position from pixel rectangles.
        world.GetService<eng::Renderer>().SetResolution(384, 216);
        qm::LoadContent(world);
        qm::RegisterIntroScene(world);
        // Both names are registered, so a wrong choice shows up as the wrong active scene name.
        for (const char* scene : {qm::kMainScenePC, qm::kMainSceneMobile})
            world.RegisterScene(scene, [](eng::World& t_World) { t_World.CreateObject("Game Scene"); });
    }
    // The intro with its content read from t_Json instead of the shipped file.
    void UseContent(const std::string& t_Json) {
        folder.Write("cutscenes/intro.json", t_Json);
        world.GetService<eng::ContentFolder>().SetRoot(folder.Path());
    }
    void Open() { ASSERT_TRUE(world.LoadSceneNow(qm::kIntroCutsceneScene)); }
    void Seconds(float t_Seconds) {
        // Adding a half rounds to the nearest frame, so that a quotient just under a whole number
        // doesn't lose one: 0.2 s gives 12 frames, 2.8 s gives 168.
        for (int i = 0; i < static_cast<int>(t_Seconds / kFrame + 0.5f); ++i) {
            world.Frame(kFrame);
            // Cleared after each frame, so that a press counts as new in one frame only and can't
            // turn two pages.
            world.GetService<eng::Input>().ClearEdges();
        }
    }
    // Takes two frames, one held and one released, so the next press of the same control is a
    // fresh one.
    void Pulse(const std::function<void(bool)>& t_Set) {
        t_Set(true);
        Seconds(kFrame);
        t_Set(false);
        Seconds(kFrame);
    }
    void Key(eng::Key t_Key) {
        Pulse([&](bool t_Held) { world.GetService<eng::Input>().SetKey(t_Key, t_Held); });
    }
    void Pad(eng::PadButton t_Button) {
        Pulse([&](bool t_Held) { world.GetService<eng::Input>().SetPad(t_Button, t_Held); });
    }
    // Takes three frames: the pointer first rests on the object's middle unpressed, then Pulse
    // presses and releases it there.
    void Click(const std::string& t_Object) {
        const eng::GameObject* object = world.Find(t_Object);
        ASSERT_NE(object, nullptr) << t_Object;
        const eng::PixelRect rect = object->GetComponent<eng::RectTransform>()->GetPixelRect();
        const eng::Vector2 middle{static_cast<float>(rect.x + rect.width / 2),
                                  static_cast<float>(rect.y + rect.height / 2)};
        eng::Input& input = world.GetService<eng::Input>();
        input.SetPointerInside(true);
        input.SetPointer(middle, false);
        Seconds(kFrame);
        Pulse([&](bool t_Held) { input.SetPointer(middle, t_Held); });
    }
    // Looked up anew at each call, because tests that loop over cases load the scene again, which
    // replaces the canvas.
    qm::GUICutsceneCanvas& Cutscene() {
        auto* cutscene = world.FindObjectOfType<qm::GUICutsceneCanvas>(true);
        EXPECT_NE(cutscene, nullptr);
        return *cutscene;
    }
    std::string Caption() { return Cutscene().m_PolaroidName->Text(); }
    // The active transition object is the tests' sign that the end sequence has begun.
    bool Covered() { return Cutscene().m_CutsceneTransition->ActiveSelf(); }
};

}  // namespace

TEST_F(Intro, EachTurnShowsTheNextPageAndTheLastOneOpensTheGameThreeSecondsLater) {
    Open();
    Seconds(0.5f);
    // A reference into the canvas, so it may be used only while the intro is still loaded.
    const auto& pages = Cutscene().m_CutscenePages;
    // With fewer than two pages the loop below would turn none.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(Caption(), pages[0].m_CutsceneName);
    EXPECT_EQ(Cutscene().m_CutsceneAmbientSource->Clip(), pages[0].m_CutsceneAmbienceClip);
    EXPECT_TRUE(Cutscene().m_CutsceneAmbientSource->IsPlaying());

    // The index equals the number of turns made: with three pages, two presses show pages 1 and 2,
    // and the press after the loop ends the story.
    for (std::size_t shown = 1; shown < pages.size(); ++shown) {
        Key(eng::Key::Space);
        EXPECT_EQ(Cutscene().m_CurrentPage, static_cast<int>(shown));
        EXPECT_EQ(Caption(), pages[shown].m_CutsceneName);
        EXPECT_EQ(Cutscene().m_CutsceneAmbientSource->Clip(), pages[shown].m_CutsceneAmbienceClip);
    }
    // Reaching the last page doesn't end the story by itself; that takes one more turn.
    EXPECT_FALSE(Covered());

    Key(eng::Key::Space);
    EXPECT_TRUE(Covered());
    EXPECT_EQ(Cutscene().m_CurrentPage, static_cast<int>(pages.size()) - 1);
    EXPECT_FALSE(Cutscene().m_ContinueButton->ActiveSelf());
    // The closing press has already used two frames, so this check falls about 2.83 s after it,
    // short of the three seconds. The next 0.4 s brings it to about 3.23 s, past them.
    Seconds(2.8f);
    EXPECT_EQ(world.ActiveSceneName(), qm::kIntroCutsceneScene);
    Seconds(0.4f);
    EXPECT_EQ(world.ActiveSceneName(), qm::kMainScenePC);
}

// Which controls turn the page, which end the story at once, and which belong to the window.
TEST_F(Intro, ControlsTurnThePageSkipOrAreLeftToTheWindow) {
    enum Outcome { TURNS, SKIPS, NOTHING };
    const struct {
        const char* name;
        std::function<void(Intro&)> press;
        Outcome outcome;
    } cases[] = {
        {"a letter key", [](Intro& t) { t.Key(eng::Key::Q); }, TURNS},
        {"Return", [](Intro& t) { t.Key(eng::Key::Return); }, TURNS},
        {"the pad's A", [](Intro& t) { t.Pad(eng::PadButton::South); }, TURNS},
        {"the pad's d-pad right", [](Intro& t) { t.Pad(eng::PadButton::DpadRight); }, TURNS},
        {"a click on the page", [](Intro& t) { t.Click("Picture Frame"); }, TURNS},
        {"Escape", [](Intro& t) { t.Key(eng::Key::Escape); }, SKIPS},
        {"the pad's Start", [](Intro& t) { t.Pad(eng::PadButton::Start); }, SKIPS},
        {"the pad's Back", [](Intro& t) { t.Pad(eng::PadButton::Back); }, SKIPS},
        {"a click on Skip", [](Intro& t) { t.Click("Skip Button"); }, SKIPS},
        {"the screenshot key", [](Intro& t) { t.Key(eng::Key::F12); }, NOTHING},
        {"the full-screen key", [](Intro& t) { t.Key(eng::Key::F11); }, NOTHING},
        {"Alt", [](Intro& t) { t.Key(eng::Key::LeftAlt); }, NOTHING},
    };
    // Opening the scene again puts each case back on page 0, uncovered. Only a turn moves to page
    // 1 and only a skip covers the page; the check comes two or three frames after the press
    // begins, well before the game would open.
    for (const auto& c : cases) {
        Open();
        Seconds(0.2f);
        c.press(*this);
        EXPECT_EQ(Cutscene().m_CurrentPage, c.outcome == TURNS ? 1 : 0) << c.name;
        EXPECT_EQ(Covered(), c.outcome == SKIPS) << c.name;
    }
}

TEST_F(Intro, TheEndSequenceRunsOnceAndIgnoresFurtherControls) {
    Open();
    Seconds(0.2f);
    eng::LogCapture log;
    Key(eng::Key::Escape);
    Key(eng::Key::Space);
    Key(eng::Key::Escape);
    // Called directly as well, so the sequence has to hold against its own methods and not just
    // against the controls.
    Cutscene().RequestNextPage();
    Cutscene().StartLevelLoad();
    EXPECT_EQ(Cutscene().m_CurrentPage, 0);
    // Escape was pressed twice, but only the first press may log a skip.
    EXPECT_EQ(log.Count("[GUICutsceneCanvas:RequestSkip]"), 1u);
    Seconds(3.2f);
    EXPECT_EQ(world.ActiveSceneName(), qm::kMainScenePC);
}

TEST_F(Intro, AStoryOfOnePageEndsOnItsFirstTurn) {
    UseContent(R"({ "format": 1, "pages": [ )" + Page("Alone") + " ] }");
    Open();
    Seconds(0.2f);
    EXPECT_EQ(Caption(), "Alone");
    Key(eng::Key::Space);
    EXPECT_TRUE(Covered());
    // The only page is both first and last, so the index has nowhere to go and stays 0.
    EXPECT_EQ(Cutscene().m_CurrentPage, 0);
    Seconds(3.2f);
    EXPECT_EQ(world.ActiveSceneName(), qm::kMainScenePC);
}

// A story that cannot be read is named in the log, down to the line or field, and the player
// goes straight on to the game.
TEST_F(Intro, DamagedContentIsReportedAndTheGameOpensWithoutTheStory) {
    const struct {
        const char* name;
        const char* json;  // nullptr: no file at all
        const char* reported;
    } cases[] = {
        {"no file", nullptr, "intro.json"},
        {"broken JSON", "{ \"format\": 1,\n  \"pages\": [ \n", "intro.json: line 3: not valid JSON"},
        {"no pages", R"({ "format": 1 })", "intro.json: pages: must be a list of pages"},
        {"an empty list", R"({ "format": 1, "pages": [] })", "intro.json: pages: holds no page"},
        {"a newer format", R"({ "format": 9, "pages": [] })", "intro.json: format: comes from a newer game"},
        {"a missing picture",
         R"({ "format": 1, "pages": [ { "static": "cutscene/nothing", "dynamic": "cutscene/intro_1_dynamic",
              "text": "A line.", "ambience": "ambience/cutscene_1" } ] })",
         "intro.json: pages[0].static: no sprite named 'cutscene/nothing'"},
        {"an empty text",
         R"({ "format": 1, "pages": [ { "static": "cutscene/intro_1_static", "dynamic": "cutscene/intro_1_dynamic",
              "text": "", "ambience": "ambience/cutscene_1" } ] })",
         "intro.json: pages[0].text: must not be empty"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so "no file" really finds none; it has to outlive the
        // scene load below.
        qmtest::TempFolder content;
        if (c.json) content.Write("cutscenes/intro.json", c.json);
        world.GetService<eng::ContentFolder>().SetRoot(content.Path());
        // Starts capturing before Open, since the error is logged while the scene loads.
        eng::LogCapture log;
        Open();
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, c.reported)) << c.name;
        Seconds(0.2f);
        EXPECT_TRUE(Cutscene().m_CutscenePages.empty()) << c.name;
        EXPECT_TRUE(Covered()) << c.name;
        // Together with the 0.2 s above this makes 3.2 s from opening, enough for the three-second
        // wait without a press.
        Seconds(3.0f);
        EXPECT_EQ(world.ActiveSceneName(), qm::kMainScenePC) << c.name;
    }
}

TEST_F(Intro, TheGameOpensUnderTheNameOfTheControlsInUse) {
    const struct {
        bool touch;
        const char* scene;
        const char* hint;
    } cases[] = {
        {false, qm::kMainScenePC, "Any key >"},
        {true, qm::kMainSceneMobile, "Tap to go on >"},
    };
    for (const auto& c : cases) {
        // Set before Open in both cases, because the world and its options carry over from one
        // case to the next.
        world.GetService<qm::RunOptions>().m_TouchControls = c.touch;
        Open();
        Seconds(0.2f);
        EXPECT_EQ(world.Find("Next Hint")->GetComponent<eng::UIText>()->Text(), c.hint);
        Key(eng::Key::Escape);
        Seconds(3.2f);
        EXPECT_EQ(world.ActiveSceneName(), c.scene) << c.touch;
    }
}
