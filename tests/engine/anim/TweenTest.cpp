/*
 * Checks the tween system: single tweens on scene objects, the TweenPlayer that finds them by id,
 * easing functions and curves, and the TweenLibrary that reads presets from JSON. Most tests add a
 * Tween built from TweenSettings to the fixture's object, start it, step the world by fixed deltas
 * and compare the local position with a value worked out by hand. Where a tween must end exactly
 * on its target or start, the comparison has no tolerance; positions on the way allow for
 * rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Easing.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenLibrary.hpp"
#include "engine/anim/TweenPlayer.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

using namespace eng;

namespace {

// A tween of one second takes 20 of these steps, so each step covers 5 percent of a linear move.
constexpr float kFrame = 0.05f;

// Linear easing makes the expected position a plain fraction of the way. Fields not set here keep
// the defaults of TweenSettings.
TweenSettings MoveTo(std::string t_Id, Vector3 t_To, float t_Duration = 1.0f) {
    TweenSettings s;
    s.id = std::move(t_Id);
    s.kind = TweenKind::Move;
    s.value = t_To;
    s.duration = t_Duration;
    s.ease = Ease::Linear;
    return s;
}

// The id is fixed because the exact-return test restarts its tweens by it. The duration of 0.2 s
// equals four steps, so one or two steps stop in mid-swing.
TweenSettings Punch(Vector3 t_By, int t_Vibrato, float t_Elasticity, Ease t_Ease) {
    TweenSettings s;
    s.id = "Punch_Left";
    s.kind = TweenKind::Punch;
    s.value = t_By;
    s.duration = 0.2f;
    s.vibrato = t_Vibrato;
    s.elasticity = t_Elasticity;
    s.ease = t_Ease;
    return s;
}

// The player and the object both come out of world, so world must stay declared first.
class TweenFixture : public ::testing::Test {
protected:
    void Frames(int t_Count, float t_Delta = kFrame) {
        for (int i = 0; i < t_Count; ++i) world.Frame(t_Delta);
    }
    Vector3 Position() const { return object.GetTransform().LocalPosition(); }

    World world;
    TweenPlayer& player = world.GetService<TweenPlayer>();
    GameObject& object = world.CreateObject("Target");
};

}  // namespace

// The return value is the number of tweens restarted: two sit on the object, one has the id. A
// restart puts the object back to its start at once, before another frame runs. The 25 steps
// afterwards are 1.25 s, past the end, so the target is met exactly.
TEST_F(TweenFixture, RestartByIdResetsAndReplaysOnlyThatId) {
    Tween& move = object.AddComponent<Tween>(MoveTo("Slide", {10, 0, 0}));
    Tween& other = object.AddComponent<Tween>(MoveTo("Other", {0, 0, 0}));
    EXPECT_EQ(player.RestartById(object, "Slide"), 1);
    Frames(10);  // half way
    EXPECT_NEAR(Position().x, 5.0f, 1e-3f);
    EXPECT_EQ(player.RestartById(object, "Slide"), 1);
    EXPECT_EQ(Position(), Vector3(0, 0, 0));
    Frames(25);
    EXPECT_EQ(Position(), Vector3(10, 0, 0));
    EXPECT_TRUE(move.IsComplete());
    EXPECT_FALSE(other.IsPlaying());  // never asked for
}

// Without the third argument the search stays on the object itself and finds 0. With it the
// children are searched too, including one that is switched off, as "Sprite" is here.
TEST_F(TweenFixture, RestartByIdReachesChildrenOnlyWhenAsked) {
    GameObject& sprite = world.CreateObject("Sprite", &object);
    sprite.SetActive(false);
    Tween& child = sprite.AddComponent<Tween>(MoveTo("Punch_Up", {0, 1, 0}));
    EXPECT_EQ(player.RestartById(object, "Punch_Up"), 0);
    EXPECT_EQ(player.RestartById(object, "Punch_Up", true), 1);
    EXPECT_TRUE(child.IsPlaying());
}

// Callers may ask for an id an object lacks, so a miss is reported through the count of 0 alone,
// both with and without children.
TEST_F(TweenFixture, UnknownIdDoesNothingAndLogsNothing) {
    object.AddComponent<Tween>(MoveTo("Slide", {1, 0, 0}));
    LogCapture cap;
    EXPECT_EQ(player.RestartById(object, "Punch_"), 0);
    EXPECT_EQ(player.CompleteById(object, "Punch_", true), 0);
    EXPECT_TRUE(cap.Lines().empty());
    EXPECT_EQ(Position(), Vector3(0, 0, 0));
}

// Three steps leave the move unfinished at 0.15 s. Completing it sets the exact end and runs the
// callbacks in the order they were added. A second call and another 1.5 s must not run them again.
TEST_F(TweenFixture, CompleteJumpsToEndAndFiresCallbacksOnce) {
    Tween& move = object.AddComponent<Tween>(MoveTo("Enable", {3, 4, 0}));
    std::vector<std::string> calls;
    move.AddOnComplete([&] { calls.push_back("first"); });
    move.AddOnComplete([&] { calls.push_back("second"); });
    move.Restart();
    Frames(3);
    EXPECT_EQ(player.CompleteById(object, "Enable"), 1);
    EXPECT_EQ(Position(), Vector3(3, 4, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    player.CompleteById(object, "Enable");
    Frames(30);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(Position(), Vector3(3, 4, 0));
}

// The tween is never started, so Complete has to work out start and end itself: a relative value
// of (0, -5) from (2, 2) gives (2, -3). The callback still counts one completion.
TEST_F(TweenFixture, CompleteOnATweenThatNeverRanLandsOnItsEnd) {
    TweenSettings hide = MoveTo("Hide", {0, -5, 0});
    hide.relative = true;
    object.GetTransform().SetLocalPosition({2, 2, 0});
    Tween& t = object.AddComponent<Tween>(hide);
    int done = 0;
    t.AddOnComplete([&] { ++done; });
    t.Complete();
    EXPECT_EQ(Position(), Vector3(2, -3, 0));
    EXPECT_EQ(done, 1);
}

// A callback may restart the tween that is calling it, so nothing done after the callback may mark
// the tween as finished again. Each play lasts 0.2 s: the first has ended by step 5 and the second
// by step 10, where done is 2 and no restart follows.
TEST_F(TweenFixture, NaturalEndFiresCallbackThatMayRestartTheTween) {
    Tween& t = object.AddComponent<Tween>(MoveTo("Loop", {1, 0, 0}, 0.2f));
    int done = 0;
    t.AddOnComplete([&] {
        if (++done == 1) t.Restart();
    });
    t.Restart();
    Frames(5);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(t.IsPlaying());
    Frames(5);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(t.IsPlaying());
}

// The last checks compare floats exactly, on an origin such as 3.3 that binary floats cannot hold
// precisely. Adding offsets and taking them off again could leave a small remainder, so the end
// must be the start position itself.
TEST_F(TweenFixture, PunchReturnsExactlyToWhereItBegan) {
    struct Case {
        Vector3 by;
        int vibrato;
        float elasticity;
        Ease ease;
    };
    const Case cases[] = {
        {{-0.1875f, 0, 0}, 1, 0.0f, Ease::Linear},
        {{0, 0.3f, 0}, 3, 1.0f, Ease::OutQuad},
        {{0.1f, -0.7f, 0}, 7, 0.5f, Ease::InOutSine},
    };
    const Vector3 origin{3.3f, -7.1f, 0.25f};
    for (const Case& c : cases) {
        // A new object for each row keeps the swings of one row out of the next.
        GameObject& o = world.CreateObject("Punched");
        o.GetTransform().SetLocalPosition(origin);
        Tween& t = o.AddComponent<Tween>(Punch(c.by, c.vibrato, c.elasticity, c.ease));
        t.Restart();
        Frames(2);
        EXPECT_NE(o.GetTransform().LocalPosition(), origin) << "vibrato " << c.vibrato;
        // The object is away from its origin at this moment. If the restart took that displaced
        // position as its new start, the punch would end in the wrong place.
        t.Restart();  // restarted mid-swing
        Frames(1);
        player.RestartById(o, "Punch_Left");
        // Half a second, more than the 0.2 s that a punch lasts, so the swing is over.
        Frames(10);
        const Vector3 end = o.GetTransform().LocalPosition();
        EXPECT_EQ(end.x, origin.x);
        EXPECT_EQ(end.y, origin.y);
        EXPECT_EQ(end.z, origin.z);
    }
}

// After one step the punch has moved the object along y, then the test shifts it by 1 along x. The
// shift must become part of the resting place while the punch offset still fades out, which gives
// (1, 0, 0) and neither the old origin nor a leftover y.
TEST_F(TweenFixture, PunchFollowsAMoveMadeBySomeoneElse) {
    Tween& t = object.AddComponent<Tween>(Punch({0, 0.5f, 0}, 2, 1.0f, Ease::Linear));
    t.Restart();
    Frames(1);
    const Vector3 p = Position();
    object.GetTransform().SetLocalPosition(p + Vector3(1, 0, 0));  // the mover places the body on the next tile
    Frames(10);
    EXPECT_EQ(Position(), Vector3(1, 0, 0));
}

// The same seed must give the same path, another seed a different one, and the offset along x
// stays within the strength of 0.25.
TEST_F(TweenFixture, ShakeIsSeededAndEndsWhereItBegan) {
    TweenSettings shake;
    shake.id = "Shake";
    shake.kind = TweenKind::Shake;
    shake.value = {0.25f, 0.25f, 0};
    shake.duration = 0.25f;
    shake.vibrato = 8;
    auto run = [&](std::uint64_t t_Seed) {
        // The random source is shared by the whole program, so it is seeded just before the tween
        // starts.
        Random::Seed(t_Seed);
        GameObject& o = world.CreateObject("Camera");
        Tween& t = o.AddComponent<Tween>(shake);
        t.Restart();
        std::vector<float> xs;
        // Six steps of 0.04 s end at 0.24 s, just short of the 0.25 s duration, so each sample is
        // taken while the shake is still running. The steps after the loop finish it.
        for (int i = 0; i < 6; ++i) {
            world.Frame(0.04f);
            xs.push_back(o.GetTransform().LocalPosition().x);
        }
        Frames(5);
        EXPECT_EQ(o.GetTransform().LocalPosition(), Vector3(0, 0, 0));
        return xs;
    };
    const auto a = run(11), b = run(11), c = run(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (float x : a) EXPECT_LE(std::abs(x), 0.25f);
}

// Two loops of 0.5 s make one trip out and one back. At 0.95 s the way back is 90 percent done, so
// x is 2 * 0.1 = 0.2. The last two steps reach 1.05 s and settle exactly on 0.
TEST_F(TweenFixture, YoyoLoopsGoThereAndBack) {
    TweenSettings s = MoveTo("Bob", {2, 0, 0}, 0.5f);
    s.loops = 2;
    s.loopType = LoopType::Yoyo;
    Tween& t = object.AddComponent<Tween>(s);
    t.Restart();
    Frames(5);  // 0.25 s: half way out
    EXPECT_NEAR(Position().x, 1.0f, 1e-3f);
    Frames(10);  // 0.75 s: half way back
    EXPECT_NEAR(Position().x, 1.0f, 1e-3f);
    Frames(4);  // 0.95 s: nearly back
    EXPECT_NEAR(Position().x, 0.2f, 1e-3f);
    Frames(2);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(Position().x, 0.0f);  // an even number of yoyo plays ends at the start
}

TEST_F(TweenFixture, EndlessLoopKeepsPlayingAndCompletesAtTheEndOfAPlay) {
    TweenSettings s = MoveTo("Pulse", {1, 0, 0}, 0.2f);
    s.loops = -1;
    Tween& t = object.AddComponent<Tween>(s);
    t.Restart();
    Frames(203);  // 10.15 s: many plays, 0.15 s into the current one
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(Position().x, 0.75f, 1e-3f);
    t.Complete();
    EXPECT_EQ(Position().x, 1.0f);
}

// Five steps at speed 2 count as 0.5 s, half of the move. A negative speed is refused with a
// warning and the earlier 2 stays in force.
TEST_F(TweenFixture, PlaybackSpeedScalesTheTween) {
    Tween& t = object.AddComponent<Tween>(MoveTo("Pulse", {1, 0, 0}));
    t.Restart();
    TweenPlayer::SetTimeScale(t, 2.0f);
    Frames(5);  // 0.25 s at double speed
    EXPECT_NEAR(Position().x, 0.5f, 1e-3f);
    {
        LogCapture cap;
        TweenPlayer::SetTimeScale(t, -1.0f);
        EXPECT_TRUE(cap.contains(LogLevel::Warning, "the speed must be 0 or more"));
    }
    EXPECT_FLOAT_EQ(t.TimeScale(), 2.0f);
    t.Restart();
    EXPECT_FLOAT_EQ(t.TimeScale(), 2.0f);  // the speed outlives a restart
}

// Both tweens start before the world's scale drops to 0. After ten steps the scaled one has not
// moved, while the unscaled one is at 0.5. Twelve steps at scale 0.5 then add 0.6 * 0.5 = 0.3 s to
// the first and the full 0.6 s to the second, which passes its end.
TEST_F(TweenFixture, RunsOnScaledTimeSoTimeScaleZeroFreezes) {
    Tween& scaled = object.AddComponent<Tween>(MoveTo("Menu", {1, 0, 0}));
    GameObject& other = world.CreateObject("Unscaled");
    TweenSettings u = MoveTo("Menu", {1, 0, 0});
    u.unscaledTime = true;
    Tween& real = other.AddComponent<Tween>(u);
    scaled.Restart();
    real.Restart();
    world.GetTime().SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(Position().x, 0.0f);
    EXPECT_NEAR(other.GetTransform().LocalPosition().x, 0.5f, 1e-3f);
    world.GetTime().SetTimeScale(0.5f);
    Frames(12);
    EXPECT_NEAR(Position().x, 0.3f, 1e-3f);
    EXPECT_TRUE(real.IsComplete());
}

// An explicit start value is applied at Restart, not when the delay runs out, so x is -1
// throughout the wait. The delay lasts ten steps, and nine stay inside it. After twenty steps half
// of the play is done: -1 + 2 * 0.5 = 0.
TEST_F(TweenFixture, DelayHoldsTheStartAndCountsAgainOnRestart) {
    TweenSettings s = MoveTo("Line", {1, 0, 0});
    s.delay = 0.5f;
    s.from = Vector3{-1, 0, 0};
    Tween& t = object.AddComponent<Tween>(s);
    t.Restart();
    EXPECT_EQ(Position().x, -1.0f);
    Frames(9);
    EXPECT_EQ(Position().x, -1.0f);
    Frames(11);  // 0.5 s delay + 0.5 s play
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    t.Restart();
    Frames(9);
    EXPECT_EQ(Position().x, -1.0f);
}

// Play starts a tween that has not run and carries on one that was paused. The ten steps while
// paused add nothing: 0.2 before, 0.4 after four more.
TEST_F(TweenFixture, PauseHoldsAndPlayResumes) {
    Tween& t = object.AddComponent<Tween>(MoveTo("Slide", {1, 0, 0}));
    t.Play();  // never ran: starts
    Frames(4);
    t.Pause();
    Frames(10);
    EXPECT_NEAR(Position().x, 0.2f, 1e-3f);
    t.Play();
    Frames(4);
    EXPECT_NEAR(Position().x, 0.4f, 1e-3f);
}

// The first play ends at x = 1. On switching on again the tween must go back to its first start of
// 0; if it read the current position instead, it would move from 1 to 1.
TEST_F(TweenFixture, AutoPlayAndRestartOnEnable) {
    TweenSettings s = MoveTo("Entry", {1, 0, 0}, 0.2f);
    s.restartOnEnable = true;
    object.AddComponent<Tween>(s);  // the object is active: plays at once
    Frames(10);
    EXPECT_EQ(Position().x, 1.0f);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Position().x, 0.0f);  // back to the start it took the first time
}

// Two kinds that do not touch the position. Fade starts from the renderer's own alpha of 255 and
// ends on 0. Float has no target on the object and hands its number to the update callback.
TEST_F(TweenFixture, FadeBlinksTheSpriteAndFloatFeedsTheCallback) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    TweenSettings fade;
    fade.id = "Fade";
    fade.kind = TweenKind::Fade;
    fade.value = {0, 0, 0};
    fade.duration = 0.5f;
    fade.ease = Ease::Linear;
    Tween& t = object.AddComponent<Tween>(fade);
    t.Restart();
    EXPECT_EQ(renderer.GetColor().a, 255);
    t.Complete();
    EXPECT_EQ(renderer.GetColor().a, 0);

    TweenSettings number;
    number.id = "Count";
    number.kind = TweenKind::Float;
    number.from = Vector3{10, 0, 0};
    number.value = {20, 0, 0};
    number.duration = 1.0f;
    number.ease = Ease::Linear;
    Tween& f = object.AddComponent<Tween>(number);
    std::vector<float> seen;
    // Set before Restart so that the very first value is caught. It must be exactly 10, the start;
    // after one step of 0.05 s it would already be 10.5.
    f.SetOnUpdate([&](float v) { seen.push_back(v); });
    f.Restart();
    Frames(10);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 10.0f);
    EXPECT_NEAR(seen.back(), 15.0f, 1e-3f);
}

// Bad values are replaced instead of rejected, so the tween can still be used. The negative
// duration lets it finish within one step, and the infinite target must never reach the transform,
// which stays at zero.
TEST_F(TweenFixture, BadSettingsFromCodeAreReplacedWithAWarning) {
    TweenSettings s = MoveTo("Broken", {std::numeric_limits<float>::infinity(), 0, 0});
    s.duration = -1.0f;
    s.loops = 0;
    LogCapture cap;
    Tween& t = object.AddComponent<Tween>(s);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "\"Broken\": the duration must be 0 or more"));
    t.Restart();
    Frames(1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(Position(), Vector3(0, 0, 0));
}

// The ends are compared exactly, also for the elastic and back curves, which swing beyond the
// range in between. Times outside 0 to 1 are held at the nearer end. Names are case-sensitive, so
// "outquad" is not found.
TEST(Easing, EveryEaseStartsAtZeroEndsAtOneAndRoundTripsItsName) {
    for (const std::string_view name :
         {"Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic",
          "InOutCubic", "InBack", "OutBack", "InOutBack", "InElastic", "OutElastic", "OutBounce"}) {
        const auto ease = Easing::Parse(name);
        ASSERT_TRUE(ease) << name;
        EXPECT_EQ(Easing::Name(*ease), name);
        EXPECT_EQ(Easing::Evaluate(*ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(Easing::Evaluate(*ease, 1.0f), 1.0f) << name;
        EXPECT_EQ(Easing::Evaluate(*ease, -2.0f), 0.0f) << name;
        EXPECT_EQ(Easing::Evaluate(*ease, 7.0f), 1.0f) << name;
    }
    EXPECT_FALSE(Easing::Parse("outquad"));
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots before settling
}

// The keys are passed out of order, so the curve has to sort them by time. At 0.25, half way
// between 0 and 0.5, the value is half of 0.8; at 0.75 it is half way from 0.8 to 1. A curve
// without keys returns its input.
TEST(EaseCurve, InterpolatesBetweenKeysAndHoldsOutside) {
    const EaseCurve curve({{1.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.8f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.4f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.9f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseCurve().Evaluate(0.3f), 0.3f);
}

TEST(TweenLibrary, BrokenPresetsNameFileAndFieldAndAreLeftOut) {
    struct Case {
        const char* preset;
        const char* expected;
    };
    // Each row breaks preset "P" in one way. A plain number for "to" is valid, as preset "Ok"
    // shows, but a list needs two or three entries. The value field depends on the kind: Move
    // takes "to" or "by", Punch takes "punch" and Shake takes "strength".
    const Case cases[] = {
        {R"({ "duration": 1, "to": 1 })", "ui.json: P.kind: is missing"},
        {R"({ "kind": "Wobble", "duration": 1, "to": 1 })", "ui.json: P.kind: unknown kind \"Wobble\""},
        {R"({ "kind": "Move", "to": 1 })", "ui.json: P.duration: is missing"},
        {R"({ "kind": "Move", "duration": -1, "to": 1 })", "ui.json: P.duration: must lie in"},
        {R"({ "kind": "Move", "duration": 1, "to": 1, "ease": "Fast" })", "ui.json: P.ease: unknown ease \"Fast\""},
        {R"({ "kind": "Move", "duration": 1, "to": 1, "loops": 0 })", "ui.json: P.loops: must be -1"},
        {R"({ "kind": "Move", "duration": 1, "to": 1, "loopType": "PingPong" })", "ui.json: P.loopType"},
        {R"({ "kind": "Move", "duration": 1 })", "ui.json: P: give exactly one of \"to\" and \"by\""},
        {R"({ "kind": "Move", "duration": 1, "to": 1, "by": 1 })", "ui.json: P: give exactly one of"},
        {R"({ "kind": "Move", "duration": 1, "to": [1] })", "ui.json: P.to: must be [x, y] or [x, y, z]"},
        {R"({ "kind": "Punch", "duration": 1, "to": [1, 0] })", "ui.json: P.to: does not apply to a Punch tween"},
        {R"({ "kind": "Punch", "duration": 1 })", "ui.json: P.punch: is missing"},
        {R"({ "kind": "Shake", "duration": 1, "strength": 1, "vibrato": 0 })", "ui.json: P.vibrato: must lie in"},
        {R"({ "kind": "Move", "duration": 1, "to": 1, "autoPlay": 1 })", "ui.json: P.autoPlay: must be true or false"},
        {R"(7)", "ui.json: P: must be an object"},
    };
    for (const Case& c : cases) {
        // A new world brings an empty library, so an "ui/Ok" loaded by an earlier row cannot hide
        // a failure in this one.
        World world;
        TweenLibrary& library = world.GetService<TweenLibrary>();
        LogCapture cap;
        const std::string file =
            std::string(R"({ "Ok": { "kind": "Move", "duration": 1, "to": 1 }, "P": )") + c.preset + " }";
        // Returns the number of presets left out. The second argument is the name used in log
        // lines; the third is put in front of the preset names for lookups.
        EXPECT_EQ(library.LoadText(file, "ui.json", "ui/"), 1) << c.preset;
        EXPECT_TRUE(cap.contains(LogLevel::Error, c.expected))
            << c.preset << "\n got: " << (cap.Lines().empty() ? "" : cap.Lines().back().text);
        EXPECT_EQ(library.Find("ui/P"), nullptr);
        EXPECT_NE(library.Find("ui/Ok"), nullptr);  // one mistake costs one preset, not the file
    }
}

TEST(TweenLibrary, ShippedPresetsLoadAndAddByName) {
    World world;
    TweenLibrary& library = world.GetService<TweenLibrary>();
    LogCapture cap;
    // As with LoadText, the result counts failures, so 0 means that each shipped preset was
    // accepted.
    EXPECT_EQ(library.LoadFolder(QM_SOURCE_ASSETS "/tweens"), 0);
    EXPECT_FALSE(cap.contains(LogLevel::Warning, "")) << (cap.Lines().empty() ? "" : cap.Lines()[0].text);
    for (const char* name :
         {"character/Punch_Up", "character/Punch_Down", "character/Punch_Left", "character/Punch_Right",
          "character/Punch_", "character/Punch_Death", "hud/Enable", "hud/Disable", "hud/Pulse", "camera/Shake"})
        EXPECT_NE(library.Find(name), nullptr) << name;

    GameObject& hero = world.CreateObject("Hero");
    // Adds the presets whose names begin with the prefix, six in all, matching the ids in the loop
    // below. The ids drop the folder part: "character/Punch_Up" is restarted as "Punch_Up".
    EXPECT_EQ(library.AddAll(hero, "character/"), 6);
    // Moved after the tweens were added, so each punch must take its resting place when it starts,
    // not when the component is created.
    hero.GetTransform().SetLocalPosition({4, 5, 0});
    for (const char* id : {"Punch_Up", "Punch_Down", "Punch_Left", "Punch_Right", "Punch_", "Punch_Death"}) {
        EXPECT_EQ(world.GetService<TweenPlayer>().RestartById(hero, id), 1) << id;
        // Thirty steps are 1.5 s, which must outlast each punch, or the exact comparison below
        // would catch it in mid-swing.
        for (int i = 0; i < 30; ++i) world.Frame(0.05f);
        EXPECT_EQ(hero.GetTransform().LocalPosition(), Vector3(4, 5, 0)) << id;
    }

    // AddTo returns a reference, so an unknown preset still has to yield a tween, whose id is the
    // part after the slash. Asking twice logs one message.
    Tween& missing = library.AddTo(hero, "hud/Nope");
    library.AddTo(hero, "hud/Nope");
    EXPECT_EQ(missing.Id(), "Nope");
    EXPECT_EQ(cap.Count("No tween preset \"hud/Nope\""), 1u);
}
