#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.hpp"
#include "engine/platform/Device.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "input/TouchControls.hpp"
#include "input/TouchInputHandler.hpp"

using namespace qm;
using eng::Key;
using qm::test::InputWorld;

namespace {

// Picture pixels (y down) on the 384 x 216 interface at scale 1: the pad spans x 8..55,
// y 160..207 around (32, 184); the right-hand fire button is centred on (360, 192).
const Vector2 kUp{32, 170}, kDown{32, 198}, kLeft{18, 184}, kRight{46, 184};
// kAway lies on no control, for sliding off the pad or leaving a button.
const Vector2 kFire{360, 192}, kSkip{360, 156}, kAway{200, 100};

// Frames of 1/16 s: the 0.25 s fire threshold falls exactly on the fourth.
constexpr float kTick = 0.0625f;

struct TouchWorld : InputWorld {
    TouchControls controls;
    TouchInputHandler* touch = nullptr;

    explicit TouchWorld(bool t_Wire = true) : InputWorld(/*t_TouchMode=*/true) {
        eng::Canvas& canvas = world.CreateObject("HUD").AddComponent<eng::Canvas>();
        canvas.Scaler().scaleMode = eng::CanvasScaleMode::ConstantPixelSize;
        canvas.Scaler().scaleFactor = 1.0f;
        controls = BuildTouchControls(canvas.GetGameObject());
        touch = controls.handler;
        touch->m_HardwareInput = keys;
        if (t_Wire) {
            touch->SetCharacterController(controller);
            touch->SetSkipTurnController(skipper);
        }
        input.SetPointerInside(true);
    }
    void Pointer(Vector2 t_At, bool t_Held, float t_Delta = kTick) {
        input.SetPointer(t_At, t_Held);
        Step(t_Delta);
    }
    std::string Flags() const {
        std::string s;
        for (bool f : touch->m_TouchInputEnter) s += f ? '1' : '0';
        return s;
    }
};

}  // namespace

TEST(TouchInputHandler, PadZonesFollowThePointerAndCountOnlyWhilePressed) {
    TouchWorld w;
    const struct {
        const char* what;
        Vector2 at;
        bool held;
        const char* flags;  // up, down, left, right
        Vector2Int move;
    } script[] = {
        {"hovering over up", kUp, false, "1000", {0, 0}},
        {"pressing there", kUp, true, "1000", {0, 1}},
        {"sliding onto right while held", kRight, true, "0001", {1, 0}},
        {"onto down", kDown, true, "0100", {0, -1}},
        {"lifted over down", kDown, false, "0100", {0, 0}},
        {"pressing on left", kLeft, true, "0010", {-1, 0}},
        {"sliding off the pad", kAway, true, "0000", {0, 0}},
    };
    // The rows share one world and depend on their order: a slide needs the press of the row
    // before it.
    for (const auto& s : script) {
        w.Pointer(s.at, s.held);
        EXPECT_EQ(w.Flags(), s.flags) << s.what;
        EXPECT_EQ(w.touch->m_MoveInput, s.move) << s.what;
    }
}

TEST(TouchInputHandler, PadStepsThePlayer) {
    TouchWorld w;
    w.Pointer(kUp, true);
    EXPECT_EQ(w.Tile(), Vector2Int(3, 3));
    // A step slides for 0.2 s, so this frame falls inside the first one. After Settle the next
    // frame on right starts the step to (4, 3).
    w.Pointer(kRight, true);
    w.Settle();
    w.Pointer(kRight, true);
    EXPECT_EQ(w.Tile(), Vector2Int(4, 3));
}

TEST(TouchInputHandler, FireTapAtTheThresholdNeitherAimsNorFires) {
    TouchWorld w;
    // This frame and the three below add up to 4 x 0.0625 = 0.25 s. The sum is exact in binary, so
    // the test hits the threshold itself, which does not yet count as a hold.
    w.Pointer(kFire, true);
    for (int i = 0; i < 3; ++i) w.Pointer(kFire, true);  // held for exactly 0.25 s
    EXPECT_FALSE(w.player->IsAiming());
    w.Pointer(kFire, false);
    // Extra frames, so that an aim or a shot arriving late would be noticed.
    w.Steps(3, kTick);
    EXPECT_FALSE(w.player->IsAiming());
    EXPECT_EQ(w.gun->GetCurrentAmmo(), 4);
}

TEST(TouchInputHandler, HoldingFirePastTheThresholdAimsAndTheReleaseFires) {
    TouchWorld w;
    // The fifth frame brings the press to 0.3125 s, past the 0.25 s threshold.
    for (int i = 0; i < 5; ++i) w.Pointer(kFire, true);
    EXPECT_TRUE(w.player->IsAiming());
    EXPECT_EQ(w.gun->GetCurrentAmmo(), 4);
    w.Pointer(kFire, false);
    EXPECT_EQ(w.gun->GetCurrentAmmo(), 3);
}

TEST(TouchInputHandler, DraggingFromFireOntoThePadTurnsTheAimThenFires) {
    TouchWorld w;
    for (int i = 0; i < 5; ++i) w.Pointer(kFire, true);
    ASSERT_TRUE(w.player->IsAiming());
    w.Pointer(kLeft, true);
    EXPECT_EQ(w.Facing(), Vector2::Left());
    EXPECT_EQ(w.Tile(), InputWorld::kStart) << "aiming never steps";
    w.Pointer(kLeft, false);  // released over the pad: the fire button still gets its release
    EXPECT_EQ(w.gun->GetCurrentAmmo(), 3);
}

TEST(TouchInputHandler, PadTouchedEarlyInAFirePressAbandonsItForAStep) {
    TouchWorld w;
    w.Pointer(kFire, true);
    w.Pointer(kUp, true);  // 0.125 s into the press
    // Below the threshold the pad wins: the press is dropped and its time goes back to zero, so it
    // cannot ripen into an aim later.
    EXPECT_FALSE(w.touch->m_FireDown);
    EXPECT_EQ(w.touch->m_ElapsedFireTime, 0.0f);
    w.Pointer(kUp, true);
    EXPECT_EQ(w.Tile(), Vector2Int(3, 3));
    EXPECT_FALSE(w.player->IsAiming());
    w.Pointer(kUp, false);
    // Lifting the pointer after an abandoned press is no fire release.
    EXPECT_EQ(w.gun->GetCurrentAmmo(), 4);
}

TEST(TouchInputHandler, KeyboardDirectionSuppressesTouchSteps) {
    TouchWorld w;
    w.Hold(Key::Left);
    w.Pointer(kUp, true);
    w.Pointer(kUp, true);
    // Nobody moves: in touch mode the keyboard handler gathers without acting, and its direction
    // holds back the pad.
    EXPECT_EQ(w.Tile(), InputWorld::kStart);
    w.Let(Key::Left);
    w.Pointer(kUp, true);
    EXPECT_EQ(w.Tile(), Vector2Int(3, 3));
}

TEST(TouchInputHandler, SkipButtonSkipsOnlyAfterTheHold) {
    TouchWorld w;
    const int before = w.master->m_RoundsTaken;
    w.Pointer(kSkip, true);
    w.Pointer(kSkip, true);
    w.Pointer(kSkip, false);  // about 0.19 s: too short
    // These ten frames last 0.625 s, longer than the 0.4 s hold, so a hold still being timed after
    // the release would show up.
    w.Steps(10, kTick);
    EXPECT_EQ(w.master->m_RoundsTaken, before);
    // Again 0.625 s, this time pressed: past 0.4 s, and still a single skip.
    for (int i = 0; i < 10; ++i) w.Pointer(kSkip, true);
    EXPECT_EQ(w.master->m_RoundsTaken, before + 1);
}

TEST(TouchInputHandler, FocusLossLetsGoOfTheAimWithoutAShot) {
    TouchWorld w;
    for (int i = 0; i < 5; ++i) w.Pointer(kFire, true);
    ASSERT_TRUE(w.player->IsAiming());
    w.LoseFocus();
    w.Step(kTick);  // the release of the pointer arrives now
    // Gives a late shot the chance to show before the ammo is checked.
    w.Steps(3, kTick);
    EXPECT_FALSE(w.player->IsAiming());
    EXPECT_EQ(w.gun->GetCurrentAmmo(), 4);
    EXPECT_EQ(w.Flags(), "0000");
}

TEST(TouchInputHandler, SwitchesItselfOffWithoutAControllerUntilGivenOne) {
    TouchWorld w(/*t_Wire=*/false);
    w.Step();
    EXPECT_FALSE(w.touch->Enabled());
    w.touch->SetCharacterController(w.controller);
    EXPECT_TRUE(w.touch->Enabled());
    w.Pointer(kDown, true);
    EXPECT_EQ(w.Tile(), Vector2Int(3, 1));
}

TEST(TouchInputHandler, OnlyTheRightHandFireButtonStartsActive) {
    TouchWorld w;
    EXPECT_TRUE(w.controls.fireRight->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(w.controls.fireLeft->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(w.controls.fireMiddle->GetGameObject().ActiveInHierarchy());
    // The other placements work the same once the options choose them.
    w.controls.fireRight->GetGameObject().SetActive(false);
    w.controls.fireMiddle->GetGameObject().SetActive(true);
    for (int i = 0; i < 5; ++i) w.Pointer({192, 192}, true);
    w.Pointer({192, 192}, false);
    EXPECT_EQ(w.gun->GetCurrentAmmo(), 3);
}

// A phone's dense screen (three pixels a point, the picture at three times): a thumb-wide
// target is 44 picture pixels, so the pad's square grows to 132 and its arms reach far past
// their pictures; the left-hand fire button takes the pad over to the right.
TEST(TouchControls, OnADenseScreenThePadsArmsReachPastTheirPicturesAndLeftFireMovesThePadRight) {
    TouchWorld w;
    w.world.GetService<eng::Device>().SetPixelsPerPoint(3.0f);
    w.Step();
    // The pad spans x 8..139 and y 76..207 around (74, 142); its pictures only 50..97, 118..165.
    const struct {
        const char* what;
        Vector2 at;
        const char* flags;  // up, down, left, right
    } cases[] = {
        {"far up", {74, 80}, "1000"},
        {"far down, off to the side", {100, 205}, "0100"},
        {"far left", {10, 150}, "0010"},
        {"far right", {136, 140}, "0001"},
    };
    for (const auto& c : cases) {
        w.Pointer(c.at, true);
        EXPECT_EQ(w.Flags(), c.flags) << c.what;
        w.Pointer(kAway, false);
    }
    w.controls.fireRight->GetGameObject().SetActive(false);
    w.controls.fireLeft->GetGameObject().SetActive(true);
    w.Step();
    // Now x 244..375 around (310, 142); the left half of the screen holds no arm.
    w.Pointer({370, 142}, true);
    EXPECT_EQ(w.Flags(), "0001");
    w.Pointer(kAway, false);
    w.Pointer({74, 80}, true);
    EXPECT_EQ(w.Flags(), "0000");
    w.Pointer(kAway, false);
}

// A mouse resting on a control must leave it visible: the pressed tint turns a control's light
// face dark, and on the one-bit picture a dark face on the dark ground is gone.
TEST(TouchControls, AControlUnderARestingPointerStaysAsItIsAndOnlyAPressDarkensIt) {
    TouchWorld w;
    const auto tint = [](const eng::UIButton* t_Button) { return t_Button->TargetGraphic()->StateTint(); };
    const struct {
        const char* what;
        Vector2 at;
        const eng::UIButton* control;
    } cases[] = {
        {"pad up", kUp, w.controls.pad[0]},
        {"pad right", kRight, w.controls.pad[3]},
        {"fire", kFire, w.controls.fireRight},
        {"skip", kSkip, w.controls.skip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eng::Color resting = tint(c.control);
        w.Pointer(c.at, false);
        w.Pointer(c.at, false);
        EXPECT_EQ(tint(c.control), resting) << "hovering changed the face";
        w.Pointer(c.at, true);
        EXPECT_NE(tint(c.control), resting) << "a press shows";
        w.Pointer(c.at, false);
        w.Pointer(kAway, false);
        EXPECT_EQ(tint(c.control), resting);
    }
}
