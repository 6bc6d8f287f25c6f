// The general interface pieces (stepped bar, interface physics, pixel snapper, magazine), the
// action cut-ins, the coordinator's visibility rules and the layout file's checks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HudFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/base/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"
#include "ui/CutscenePlayer.hpp"
#include "ui/InterfaceWidgets.hpp"

namespace qm::test {

TEST(SteppedBar, WidthsAreCutToWholeCells) {
    eng::World world;
    eng::GameObject& object = world.CreateObject("Bar");
    eng::RectTransform& mask = object.AddComponent<eng::RectTransform>();
    ImageMaskSlider& slider = object.AddComponent<ImageMaskSlider>();
    slider.m_ImageMaskTransform = &mask;
    world.Frame(0.016f);
    struct Case {
        float ratio, stored;
        int width;
    };
    // The row with ratio 1.0 has to stay last, because the countdown below starts from the bar it
    // leaves full.
    for (const Case& c : std::vector<Case>{{2.0f, 1.0f, 70}, {-1.0f, 0.0f, 0}, {0.5f, 0.5f, 35}, {1.0f, 1.0f, 70}}) {
        slider.SetMaskSlider(c.ratio);
        EXPECT_FLOAT_EQ(slider.m_CurrentRatio, c.stored) << c.ratio;
        EXPECT_EQ(slider.m_SliderMaskSize, c.width) << c.ratio;
        EXPECT_EQ(mask.SizeDelta(), (eng::Vector2{static_cast<float>(c.width), 16.0f})) << c.ratio;
    }
    // Ten decrements must go through every multiple of 7 from 63 to 0. The widths are compared
    // exactly, so a rounding error in the ratio that cost or kept a cell would show.
    std::vector<int> widths;
    for (int i = 0; i < 10; ++i) {
        slider.DecrementSlider();
        widths.push_back(slider.m_SliderMaskSize);
    }
    EXPECT_EQ(widths, (std::vector<int>{63, 56, 49, 42, 35, 28, 21, 14, 7, 0}));
}

// Steps are 1/90 of a second and one interface unit is 16 pixels. The test goes from frozen to
// pushed without gravity to falling, and each stage relies on what the one before left in the
// body.
TEST(InterfacePhysics, FrozenStaysUnfrozenMovesAtOnceAndZeroOutRests) {
    eng::World world;
    eng::GameObject& object = world.CreateObject("Shell");
    eng::RectTransform& rect = object.AddComponent<eng::RectTransform>();
    GUIPhysicsElement& body = object.AddComponent<GUIPhysicsElement>();
    body.m_RectTransform = &rect;
    const eng::Vector2 gravity{0.0f, -9.81f};
    // The force is given while the body is frozen and is still held when the freeze ends, since
    // the first free step moves by it without a second ForceChange.
    body.ForceChange({90.0f, 0.0f});
    for (int i = 0; i < 10; ++i) body.Step(gravity, 1.0f / 90.0f);
    EXPECT_EQ(rect.AnchoredPosition(), (eng::Vector2{0, 0})) << "frozen, whatever force it holds";

    body.SetFreeze(false);
    // With gravity off, the held force is the only thing that acts in the next step. The expected
    // distance also shows that the ten frozen steps built up no velocity: with them it would be 11
    // units a second instead of 1.
    body.SetGravity(false);
    body.Step(gravity, 1.0f / 90.0f);
    // velocity = 90 / 1 * (1/90) = 1 unit/s; distance = 1 * (1/90) * 16 pixels.
    EXPECT_NEAR(rect.AnchoredPosition().x, 16.0f / 90.0f, 1e-5f);

    // This clears the sideways push, so the next step shows gravity alone. Gravity points to
    // negative y, so falling means a negative m_Velocity.y, and with m_FastFallObject set the
    // applied scalar becomes m_FastFallScalar.
    body.ZeroOut();
    body.SetGravity(true);
    body.m_FastFallObject = true;
    body.Step(gravity, 1.0f / 90.0f);
    EXPECT_LT(body.m_Velocity.y, 0.0f);
    EXPECT_TRUE(body.m_Falling);
    EXPECT_FLOAT_EQ(body.m_AppliedFallScalar, body.m_FastFallScalar);
    // Besides the velocity, the falling flag and the scalar must go back to their resting values,
    // or a body used again would begin its next flight as if it were already falling fast.
    body.ZeroOut();
    EXPECT_FALSE(body.m_Falling);
    EXPECT_FLOAT_EQ(body.m_AppliedFallScalar, 1.0f);
    EXPECT_EQ(body.m_Velocity, (eng::Vector2{0, 0}));
}

// A state name is the class followed by the action, with a blank for the underscore: HUNTER and
// EMPTY_SHOW give "HUNTER EMPTY SHOW". Actions that belong to no class use their own name alone.
// The value 42 lies outside the listed actions and must end in STOP like NONE does.
TEST(CutIns, EachActionPlaysItsStateAndAnythingElseStops) {
    struct Case {
        AnimatedPlayerAction action;
        PlayerClass cls;
        const char* state;
    };
    const std::vector<Case> cases = {
        {AnimatedPlayerAction::HEAL, PlayerClass::NONE, "HEAL"},
        {AnimatedPlayerAction::RELOAD, PlayerClass::SURVIVOR, "SURVIVOR RELOAD"},
        {AnimatedPlayerAction::AIM, PlayerClass::ASSAULT, "ASSAULT AIM"},
        {AnimatedPlayerAction::FIRE, PlayerClass::HUNTER, "HUNTER FIRE"},
        {AnimatedPlayerAction::EMPTY_SHOW, PlayerClass::HUNTER, "HUNTER EMPTY SHOW"},
        {AnimatedPlayerAction::EMPTY_HIDE, PlayerClass::SURVIVOR, "SURVIVOR EMPTY HIDE"},
        {AnimatedPlayerAction::KNIFE, PlayerClass::NONE, "KNIFE"},
        {AnimatedPlayerAction::ITEM, PlayerClass::NONE, "ITEM"},
        {AnimatedPlayerAction::GAS, PlayerClass::NONE, "GAS"},
        {AnimatedPlayerAction::UPGRADE, PlayerClass::NONE, "UPGRADE"},
        {AnimatedPlayerAction::NONE, PlayerClass::HUNTER, "STOP"},
        {static_cast<AnimatedPlayerAction>(42), PlayerClass::HUNTER, "STOP"},
        // A gun cut-in asked for without a class has no state: the panel stops.
        {AnimatedPlayerAction::FIRE, PlayerClass::NONE, "STOP"},
    };
    // One player runs through all the rows, so a request is also tested against whatever state the
    // row before left. The state name is read straight after the request, with no frame in
    // between.
    HudWorld day;
    day.Build();
    CutscenePlayer& player = *day.hud->m_CutscenePlayer;
    for (const Case& c : cases) {
        player.RequestPlayCutscene(c.action, c.cls);
        EXPECT_EQ(player.m_CutscenePlayer->CurrentStateName(), c.state) << c.state;
    }

    // The table ends in STOP, so a cut-in has to be started again before the panel can be seen to
    // open and close.
    player.RequestPlayCutscene(AnimatedPlayerAction::FIRE, PlayerClass::HUNTER);
    day.Frames(1);
    const auto& image = *player.GetGameObject().GetComponent<eng::UIImage>();
    EXPECT_TRUE(image.Enabled()) << "the panel shows while a cut-in plays";
    day.Seconds(1.0f);
    EXPECT_EQ(player.m_CutscenePlayer->CurrentStateName(), "STOP");
    EXPECT_FALSE(image.Enabled()) << "and nothing once it is over";

    // The player hands the game's time scale to its animator as the "TimeScale" parameter during a
    // frame, which is why a frame runs before it is read.
    day.run.timeScale = 0.0f;
    day.Frames(1);
    EXPECT_FLOAT_EQ(player.m_CutscenePlayer->GetFloat("TimeScale"), 0.0f) << "frozen with the game";
}

// Visibility is worked out when a setter runs, so after m_TouchInputMode changes,
// SetGameplayGUI(true) is called again to apply it. The test provides its own object for the
// controls, so their state depends only on the coordinator.
TEST_F(HudArena, TouchControlsShowOnlyOnATouchScreenAndNeverUnderAMenu) {
    eng::GameObject& touch = world.CreateObject("Touch");
    hud->m_TouchInputGUI = &touch;
    hud->SetUserInterfaceGUI(true);
    hud->SetGameplayGUI(true);
    EXPECT_FALSE(touch.ActiveSelf()) << "the keyboard steers";

    hud->m_TouchInputMode = true;
    hud->SetGameplayGUI(true);
    EXPECT_TRUE(touch.ActiveSelf());
    EXPECT_TRUE(hud->m_StatusGUI->ActiveSelf());
    hud->RequestContinuePrompt();
    EXPECT_FALSE(touch.ActiveSelf());
    // The prompt has just hidden the controls. Showing play-time brings them back, and only then
    // can the next call prove that hiding play-time leaves them alone.
    hud->SetGameplayGUI(true);
    hud->SetGameplayGUI(false);
    EXPECT_FALSE(hud->m_GameplayGUI->ActiveSelf());
    EXPECT_TRUE(touch.ActiveSelf()) << "hiding play-time only hides its group";
    hud->SetStatusGUI(false);
    EXPECT_TRUE(hud->m_StatusGUI->ActiveSelf()) << "the status panel stays, whatever is passed";
}

// ActiveInHierarchy also counts the parents, so the icons pass only if they do not sit under an
// object that hiding the interface switches off. ActiveSelf would not notice that.
TEST_F(HudArena, LoadingAndSavingIconsShowOverTheHiddenInterface) {
    hud->SetUserInterfaceGUI(false);
    hud->SetLoadingIcon(true);
    hud->SetSavingIcon(true);
    EXPECT_TRUE(hud->m_LoadingCanvas->ActiveInHierarchy());
    EXPECT_TRUE(hud->m_SavingCanvas->ActiveInHierarchy());
    hud->SetLoadingIcon(false);
    hud->SetSavingIcon(false);
    EXPECT_FALSE(hud->m_LoadingCanvas->ActiveInHierarchy());
    EXPECT_FALSE(hud->m_SavingCanvas->ActiveInHierarchy());
}

TEST(HudLayoutFile, TheShippedLayoutLoadsCleanly) {
    eng::LogCapture cap;
    const HudLayout layout = HudLayout::Load(QM_SOURCE_ASSETS "/" + std::string(HudLayout::kFile));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(cap.Lines().empty()) << cap.Lines().front().text;
    // A clean load does not prove that an element is there: a missing one is reported only when
    // Element asks for it. The names are therefore checked one by one.
    for (const char* name :
         {"HealthPanel", "Portrait", "HealthBar", "Pulse", "PulseWindow", "Items", "WeaponPanel", "WeaponImage",
          "AmmoType", "AmmoBar", "Cutscene", "Banner", "BannerDay", "BannerLine", "BannerLevel", "Loading", "Saving"})
        EXPECT_TRUE(layout.Has(name)) << name;
}

// Each row holds a single mistake, and the error must give the file name and the dotted path of
// the field. The rows fix the rules: anchors may not go as far as 2, a size must be given and not
// be negative, there is at least one health cell, a minimum may not exceed its maximum, and a
// portrait entry needs an element of the same name under "elements".
TEST(HudLayoutFile, MistakesNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"elements": {"Banner": {"anchor": [2, 0], "size": [10, 10]}}})", "elements.Banner.anchor"},
             {R"({"elements": {"Banner": {"anchor": [0, 0]}}})", "elements.Banner.size"},
             {R"({"elements": {"Banner": {"anchor": [0, 0], "size": [-1, 3]}}})", "elements.Banner.size"},
             {R"({"values": {"HealthCells": 0}, "elements": {}})", "values.HealthCells"},
             {R"({"values": {"ShellForceMin": [5, 5], "ShellForceMax": [1, 1]}, "elements": {}})",
              "values.ShellForceMin"},
             {R"({"format": 7, "elements": {}})", "format"},
             {R"({})", "elements"},
             {R"({"elements": {}, "portrait": {"Banner": {"anchor": [0, 0], "size": [1, 1]}}})", "portrait.Banner"},
             {R"({"elements": {"Banner": {"anchor": [0, 0], "size": [1, 1]}},
                  "portrait": {"Banner": {"anchor": [0, 3], "size": [1, 1]}}})",
              "portrait.Banner.anchor"},
         }) {
        // The text is new for each row, so a message left from the row before cannot satisfy the
        // checks.
        std::string error;
        EXPECT_FALSE(HudLayout::Parse(nlohmann::json::parse(c.json), "ui/hud.json", error)) << c.json;
        EXPECT_NE(error.find("ui/hud.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }

    // A missing element is reported once and sits in the middle at a default size.
    std::string error;
    const auto layout = HudLayout::Parse(nlohmann::json::parse(R"({"elements": {}})"), "ui/hud.json", error);
    ASSERT_TRUE(layout);
    // The capture starts after Parse, so the count covers the lookups alone: two lookups, one
    // report.
    eng::LogCapture cap;
    layout->Element("Banner");
    layout->Element("Banner");
    EXPECT_EQ(cap.Count("elements.Banner"), 1u);
    EXPECT_EQ(layout->Element("Banner").anchor, (eng::Vector2{0.5f, 0.5f}));
}

// "Banner" has a place in both sections and "Items" only under "elements", so upright the first
// moves to {0, 60} and the second keeps its general place. Every orientation other than PORTRAIT,
// UNKNOWN included, uses the general one.
TEST(HudLayoutFile, AnUprightScreenUsesThePortraitPlaceWhereThereIsOne) {
    std::string error;
    const auto layout = HudLayout::Parse(nlohmann::json::parse(R"({
        "elements": {"Banner": {"anchor": [0.5, 0.5], "size": [10, 10]}, "Items": {"anchor": [0, 1], "size": [9, 9]}},
        "portrait": {"Banner": {"anchor": [0.5, 0], "position": [0, 60], "size": [10, 10]}}})"),
                                         "ui/hud.json", error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->Element("Banner", OrientationMode::PORTRAIT).position, (eng::Vector2{0, 60}));
    EXPECT_EQ(layout->Element("Items", OrientationMode::PORTRAIT).anchor, (eng::Vector2{0, 1}));
    for (const OrientationMode wide : {OrientationMode::LANDSCAPE, OrientationMode::SQUARE, OrientationMode::UNKNOWN})
        EXPECT_EQ(layout->Element("Banner", wide).anchor, (eng::Vector2{0.5f, 0.5f}));
}

// Parse hands back nothing and fills in an error, but Load always has to return a layout the HUD
// can use. For a file that cannot be read it logs the path and falls back to built-in values,
// eight health cells among them.
TEST(HudLayoutFile, ABrokenFileStillGivesAWorkingHud) {
    eng::LogCapture cap;
    const HudLayout layout = HudLayout::Load("/nonexistent/hud.json");
    EXPECT_TRUE(cap.contains(eng::LogLevel::Error, "/nonexistent/hud.json"));
    EXPECT_EQ(layout.m_HealthCells, 8);
}

}  // namespace qm::test
