/*
 * Drives an Animator through a controller parsed from the JSON below and checks states, clip
 * timing, events, parameters, sprites and position tracks. The fixture registers the sprites,
 * loads the controller, adds a renderer and then the animator to one object, and records raised
 * events in a vector. Tests let time pass by stepping the world with fixed deltas, then read the
 * state, the frame index or the sprite shown. Tests that depend on another order of construction,
 * or on a missing renderer or controller, build their own World.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLoader.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

using namespace eng;

namespace {

// Half of a 0.1 s clip frame, so an odd number of steps stops in the middle of a clip frame, away
// from rounding at its edges: 5 steps reach 0.25 s, well inside frame 2.
constexpr float kFrame = 0.05f;  // one world frame in these tests

// Frames "a#0".."a#3" and "b#0".."b#1" of 0.1 s; "a" raises an event at every frame; "once" is a
// one-shot that moves on to "B"; "hidden" shows nothing.
constexpr const char* kController = R"({
  "parameters": { "TimeScale": 1, "Speed": 2 },
  "defaultState": "A",
  "clips": {
    "a": { "sheet": "a", "fps": 10,
           "events": [ { "frame": 0, "name": "e0" }, { "frame": 1, "name": "e1" },
                       { "frame": 2, "name": "e2" }, { "frame": 3, "name": "e3" } ] },
    "b": { "sprites": ["b#0", "b#1"], "fps": 10 },
    "once": { "sprites": ["b#1", "a#2"], "fps": 10, "loop": false, "endEvent": "Finished" },
    "lid": { "loop": false, "tracks": [ { "path": "Lid", "keys": [[0, 0, 0], [0.4, 0, 1]] } ] }
  },
  "states": {
    "A": "a", "B": "b", "Once": { "clip": "once", "next": "B" }, "Lid": "lid",
    "DISABLED": { "clip": { "loop": false } }
  }
})";

// A single opaque pixel with buffers that fit the 1 x 1 size. The name is what counts, because
// clips refer to sprites by name and Shown() reports it.
Sprite MakeSprite(const std::string& t_Name) {
    Sprite s;
    s.name = t_Name;
    s.width = 1;
    s.height = 1;
    s.luminance = {255};
    s.alpha = {255};
    return s;
}

// Gives each test a fresh world whose object is already in state "A" at time 0, with no frame run
// yet.
class AnimatorFixture : public ::testing::Test {
protected:
    // The order matters: adding the animator enters the default state at once, so the sprites, the
    // controller and the renderer have to be there before it.
    void SetUp() override {
        SpriteLibrary& sprites = world.GetService<SpriteLibrary>();
        for (const char* n : {"a#0", "a#1", "a#2", "a#3", "b#0", "b#1"}) sprites.Add(MakeSprite(n));
        controller = AnimatorControllerLoader::LoadText(kController, "test", "test.json");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // animator pointer without checking it.
        ASSERT_FALSE(controller->empty());
        renderer = &object.AddComponent<SpriteRenderer>();
        animator = &object.AddComponent<Animator>(controller);
        // Each event name in kController gets a handler, so an unhandled-event warning appears
        // only in a test that takes one away.
        animator->AddEventHandler("e0", [this] { events.push_back("e0"); });
        animator->AddEventHandler("e1", [this] { events.push_back("e1"); });
        animator->AddEventHandler("e2", [this] { events.push_back("e2"); });
        animator->AddEventHandler("e3", [this] { events.push_back("e3"); });
        animator->AddEventHandler("Finished", [this] { events.push_back("Finished"); });
    }
    // Turns a null sprite into "(none)", so a hidden state can be compared as text instead of
    // being dereferenced.
    std::string Shown() const { return renderer->GetSprite() ? renderer->GetSprite()->name : "(none)"; }
    void Frames(int t_Count, float t_Delta = kFrame) {
        for (int i = 0; i < t_Count; ++i) world.Frame(t_Delta);
    }

    World world;
    // Members are initialised in the order they are declared, so world has to stay above this
    // line, whose initialiser uses it.
    GameObject& object = world.CreateObject("Hero");
    std::shared_ptr<const AnimatorController> controller;
    SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
    // Names in the order raised. Entering "A" during set-up adds nothing; "e0" arrives with the
    // first world frame.
    std::vector<std::string> events;
};

}  // namespace

// No frame is run here, which shows that adding the component to an active object is enough to
// enter the default state and show its sprite.
TEST_F(AnimatorFixture, EntersDefaultStateAndShowsItsFirstFrame) {
    EXPECT_TRUE(animator->IsCurrentState("A"));
    EXPECT_EQ(Shown(), "a#0");
}

// The prefix is accepted on the way in but not kept: after Play("Base Layer.B") the current name
// reads "B", and queries match with either form.
TEST_F(AnimatorFixture, PlayAcceptsNamesWithAndWithoutLayerPrefix) {
    EXPECT_TRUE(animator->Play("Base Layer.B"));
    EXPECT_EQ(animator->CurrentStateName(), "B");
    EXPECT_TRUE(animator->IsCurrentState("B"));
    EXPECT_TRUE(animator->IsCurrentState("Base Layer.B"));
    EXPECT_FALSE(animator->IsCurrentState("A"));
    EXPECT_EQ(Shown(), "b#0");
    EXPECT_TRUE(animator->Play("A"));
    EXPECT_TRUE(animator->IsCurrentState("Base Layer.A"));
}

// Three steps make 0.15 s, which is frame 1. Had a failed Play restarted the state, the frame
// would be 0 and the last check would notice.
TEST_F(AnimatorFixture, UnknownStateWarnsOnceAndChangesNothing) {
    Frames(3);  // into frame 1 of "A"
    const int frameBefore = animator->CurrentFrame();
    LogCapture cap;
    EXPECT_FALSE(animator->Play("Base Layer.Nope"));
    EXPECT_FALSE(animator->Play("Nope"));
    EXPECT_EQ(cap.Count("no state \"Base Layer.Nope\""), 1u);
    EXPECT_TRUE(animator->IsCurrentState("A"));
    EXPECT_EQ(animator->CurrentFrame(), frameBefore);
}

// Five steps reach frame 2; Play on the state that is already current must still go back to time 0
// and show the first sprite without waiting for a world frame.
TEST_F(AnimatorFixture, PlayRestartsEvenTheCurrentState) {
    Frames(5);
    ASSERT_GT(animator->CurrentFrame(), 0);
    animator->Play("A");
    EXPECT_EQ(animator->CurrentFrame(), 0);
    EXPECT_EQ(Shown(), "a#0");
}

// The three factors multiply. Five steps give 0.25 s: at 0.5 the clip reaches 0.125 s, frame 1; at
// 1.5 it reaches 0.375 s, frame 3. A negative TimeScale parameter holds the clip at frame 0 and
// does not run it backwards.
TEST_F(AnimatorFixture, PlaybackSpeedIsDeltaTimesTimeScaleParameterTimesSpeed) {
    struct Case {
        float timeScaleParameter;
        float worldTimeScale;
        float animatorSpeed;
        int expectedFrame;  // after 5 frames of 0.05 s; frames last 0.1 s
    };
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 2}, {0.0f, 1.0f, 1.0f, 0}, {1.0f, 0.0f, 1.0f, 0},
        {0.5f, 1.0f, 1.0f, 1}, {1.0f, 1.0f, 1.5f, 3}, {-3.0f, 1.0f, 1.0f, 0},
    };
    // Animator and world are shared by the rows and keep their settings, so each row restarts the
    // clip and sets all three factors again.
    for (const Case& c : cases) {
        animator->Play("A");
        animator->SetFloat("TimeScale", c.timeScaleParameter);
        animator->SetSpeed(c.animatorSpeed);
        world.GetTime().SetTimeScale(c.worldTimeScale);
        Frames(5);
        EXPECT_EQ(animator->CurrentFrame(), c.expectedFrame)
            << "TimeScale " << c.timeScaleParameter << ", world " << c.worldTimeScale << ", speed " << c.animatorSpeed;
    }
}

// Clip frames begin at 0, 0.1, 0.2 and 0.3 s, so one step of 0.35 s must raise four events, not
// just that of the frame it lands on. The second step reaches 0.55 s, which is 0.15 s into the
// next round: "e0" and "e1" come again and frame 1 is shown.
TEST_F(AnimatorFixture, LongFrameRaisesEverySkippedEventInOrderAndLoops) {
    world.Frame(0.35f);  // frames 0..3 all begin within this one frame
    EXPECT_EQ(events, (std::vector<std::string>{"e0", "e1", "e2", "e3"}));
    EXPECT_EQ(Shown(), "a#3");
    events.clear();
    world.Frame(0.2f);  // past the end (0.4 s): wraps to frame 0 and on to frame 1
    EXPECT_EQ(events, (std::vector<std::string>{"e0", "e1"}));
    EXPECT_EQ(animator->CurrentFrame(), 1);
}

TEST_F(AnimatorFixture, OneShotRaisesEndEventOnceThenFollowsNext) {
    // Called before the first world frame, so "e0" of state "A" is never raised and the list is
    // still empty at the check below.
    animator->Play("Once");
    Frames(3);  // 0.15 s: second frame
    EXPECT_EQ(Shown(), "a#2");
    EXPECT_TRUE(events.empty());
    Frames(2);  // 0.25 s: past the clip's end at 0.2 s
    EXPECT_EQ(events, (std::vector<std::string>{"Finished"}));
    EXPECT_TRUE(animator->IsCurrentState("B"));
    EXPECT_EQ(Shown(), "b#0");
    // "B" loops and has no end event, so another 0.5 s must leave the list at its single entry.
    Frames(10);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnimatorFixture, HandlerThatPlaysAnotherStateEndsTheOldStatesPass) {
    // The fixture's own "e1" handler has to go first, or "e1" would be recorded twice.
    animator->RemoveEventHandlers("e1");
    animator->AddEventHandler("e1", [this] {
        events.push_back("e1");
        animator->Play("B");
    });
    // Without the change of state this step would go on to "e2" and "e3". Play called inside a
    // handler must stop the pass over the old state's events at once, so the list ends with "e1".
    world.Frame(0.35f);
    EXPECT_EQ(events, (std::vector<std::string>{"e0", "e1"}));
    EXPECT_TRUE(animator->IsCurrentState("B"));
    EXPECT_EQ(Shown(), "b#0");
}

// Frame 2 begins at 0.2 s, so the first step of 0.3 s already raises "e2" with no handler. The
// count must still be 1 after the second step.
TEST_F(AnimatorFixture, UnhandledEventIsWarnedOncePerName) {
    animator->RemoveEventHandlers("e2");
    LogCapture cap;
    world.Frame(0.3f);
    world.Frame(0.3f);
    EXPECT_EQ(cap.Count("raised \"e2\", which nothing handles"), 1u);
}

// Parameters exist only if the controller declares them: setting "Missing" does not create it, and
// reading it gives 0.
TEST_F(AnimatorFixture, ParametersWarnOnceWhenUnknownAndRefuseNonFinite) {
    LogCapture cap;
    animator->SetFloat("Speed", 3.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.0f);
    animator->SetFloat("Missing", 1.0f);
    animator->SetFloat("Missing", 2.0f);
    EXPECT_EQ(cap.Count("no parameter \"Missing\""), 1u);
    EXPECT_FLOAT_EQ(animator->GetFloat("Missing"), 0.0f);
    // NaN would spread into the clip time through the multiplication by TimeScale, so the value is
    // refused and the 1 from the controller stays.
    animator->SetFloat("TimeScale", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(animator->GetFloat("TimeScale"), 1.0f);
}

// The clip of DISABLED has no frames. Entering it must clear the renderer and not leave "a#0"
// standing.
TEST_F(AnimatorFixture, HiddenStateShowsNothing) {
    animator->Play("Base Layer.DISABLED");
    EXPECT_EQ(renderer->GetSprite(), nullptr);
}

// A swap keeps the current state, its time and the parameter values as long as the new controller
// has a state of the same name; otherwise it falls back to the new default state at time 0.
TEST_F(AnimatorFixture, SwappedControllerKeepsSameNamedStateAndParameters) {
    animator->SetFloat("TimeScale", 0.5f);
    animator->Play("B");
    Frames(3);  // 0.075 s of clip time at half speed
    const float time = animator->StateTime();
    ASSERT_GT(time, 0.0f);

    // The shared controller is const, so changes are made on a copy.
    auto other = std::make_shared<AnimatorController>(*controller);
    other->name = "other";
    animator->SetController(other);
    EXPECT_TRUE(animator->IsCurrentState("B"));
    EXPECT_FLOAT_EQ(animator->StateTime(), time);
    EXPECT_FLOAT_EQ(animator->GetFloat("TimeScale"), 0.5f);

    auto without = std::make_shared<AnimatorController>(*controller);
    // Relies on "B" being second in the list of states. The default becomes "Once", so the
    // fallback cannot be mistaken for a plain return to "A".
    without->states.erase(without->states.begin() + 1);  // no "B" any more
    without->defaultState = "Once";
    animator->SetController(without);
    EXPECT_TRUE(animator->IsCurrentState("Once"));
    EXPECT_EQ(animator->StateTime(), 0.0f);
}

// Switching on again starts the default state, even though "B" was playing before. A Play made
// while the object is off is remembered and wins over the default.
TEST_F(AnimatorFixture, SwitchingObjectOffAndOnReplaysDefaultStateUnlessAStateWasAsked) {
    animator->Play("B");
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(animator->IsCurrentState("A"));

    object.SetActive(false);
    animator->Play("B");
    object.SetActive(true);
    EXPECT_TRUE(animator->IsCurrentState("B"));
}

// The callback calls Play while the object tree is still being built. The default state must not
// overwrite that request when the finished tree comes to life.
TEST(AnimatorInATemplate, StateAskedForWhileTheTreeIsBuiltIsKept) {
    World world;
    auto controller = AnimatorControllerLoader::LoadText(kController, "test", "test.json");
    Animator* animator = nullptr;
    world.Instantiate(Template{"Box", [&](GameObject& t_Root) {
                                   t_Root.AddComponent<SpriteRenderer>();
                                   animator = &t_Root.AddComponent<Animator>(controller);
                                   animator->Play("DISABLED");
                               }});
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsCurrentState("DISABLED"));
}

// Six steps are 0.3 s, enough to leave frame 0 if the animator were still running.
TEST_F(AnimatorFixture, DisabledAnimatorDoesNotAdvance) {
    animator->SetEnabled(false);
    Frames(6);
    EXPECT_EQ(animator->CurrentFrame(), 0);
}

// Keys hold time, x and y. At 0.2 s of 0.4 s, y is half way from 0 to 1. The track has no z, so
// the child's own depth of 2 must survive. Ten more steps pass the end, where the one-shot clip
// holds its last key.
TEST_F(AnimatorFixture, PositionTrackMovesTheNamedChild) {
    GameObject& lid = world.CreateObject("Lid", &object);
    lid.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    animator->Play("Lid");
    Frames(4);  // 0.2 s of 0.4 s
    EXPECT_NEAR(lid.GetTransform().LocalPosition().y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(lid.GetTransform().LocalPosition().z, 2.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(lid.GetTransform().LocalPosition().y, 1.0f);
    EXPECT_TRUE(animator->StateFinished());
}

// "Base Layer." is the one prefix that is removed. Alone it leaves an empty name, which matches no
// state. A controller built in code, without the loader, already has TimeScale at 1.
TEST(AnimatorController, StateLookupStripsOnlyTheLayerPrefix) {
    AnimatorController c;
    c.states.push_back({"Walk_Left", std::make_shared<AnimationClip>(), 1.0f, ""});
    EXPECT_NE(c.FindState("Walk_Left"), nullptr);
    EXPECT_NE(c.FindState("Base Layer.Walk_Left"), nullptr);
    EXPECT_EQ(c.FindState("Other Layer.Walk_Left"), nullptr);
    EXPECT_EQ(c.FindState("Base Layer."), nullptr);
    EXPECT_FLOAT_EQ(c.parameters.at("TimeScale"), 1.0f);
}

// Two different state names still give one warning, since the cause is the absent controller and
// not the name. The frame at the end shows that an animator without a state can be updated.
TEST(AnimatorWithoutController, RefusesPlayWithOneWarning) {
    World world;
    GameObject& o = world.CreateObject("Empty");
    o.AddComponent<SpriteRenderer>();
    Animator& a = o.AddComponent<Animator>();
    LogCapture cap;
    EXPECT_FALSE(a.Play("Idle_Down"));
    EXPECT_FALSE(a.Play("Die"));
    EXPECT_EQ(cap.Count("has no state machine"), 1u);
    EXPECT_EQ(a.CurrentStateName(), "");
    world.Frame(0.1f);
}

// The animator looks for its renderer again when a frame runs, so components may be added in
// either order. A missing renderer is reported after a frame has passed without one, once per
// animator.
TEST(AnimatorRenderer, MayBeAddedAfterTheAnimatorAndIsWarnedAboutOnlyWhenItNeverComes) {
    World world;
    world.GetService<SpriteLibrary>().Add(MakeSprite("b#0"));
    world.GetService<SpriteLibrary>().Add(MakeSprite("b#1"));
    auto controller = AnimatorControllerLoader::LoadText(kController, "test", "test.json");
    // Started before "Late" is made, so the count of 1 at the end also proves that "Late" gave no
    // warning.
    LogCapture cap;
    GameObject& late = world.CreateObject("Late");
    Animator& a = late.AddComponent<Animator>(controller);
    a.Play("B");
    auto& renderer = late.AddComponent<SpriteRenderer>();
    world.Frame(0.01f);
    ASSERT_NE(renderer.GetSprite(), nullptr);
    EXPECT_EQ(renderer.GetSprite()->name, "b#0");

    GameObject& bare = world.CreateObject("Bare");
    bare.AddComponent<Animator>(controller).Play("B");
    world.Frame(0.1f);
    world.Frame(0.1f);
    EXPECT_EQ(cap.Count("has no SpriteRenderer"), 1u);
    EXPECT_TRUE(cap.contains("\"Bare\" has no SpriteRenderer"));
}

// A sink takes the place of the renderer, so the object needs none and no warning may appear. It
// is set before the controller, so it is in place when the first state is entered. Only the last
// entry is checked, because entering the default state may report too.
TEST(AnimatorFrameSink, FramesGoToTheSinkInsteadOfARenderer) {
    World world;
    world.GetService<SpriteLibrary>().Add(MakeSprite("b#0"));
    world.GetService<SpriteLibrary>().Add(MakeSprite("b#1"));
    auto controller = AnimatorControllerLoader::LoadText(kController, "test", "test.json");
    GameObject& o = world.CreateObject("Portrait");
    std::vector<std::string> shown;
    Animator& a = o.AddComponent<Animator>();
    a.SetFrameSink([&](const Sprite* s) { shown.push_back(s ? s->name : "(none)"); });
    LogCapture cap;
    a.SetController(controller);
    a.Play("B");
    world.Frame(0.1f);
    EXPECT_EQ(shown.back(), "b#1");
    EXPECT_FALSE(cap.contains("has no SpriteRenderer"));
}
