/*
 * Plays the camera's effects in a bare world and checks them frame by frame: the curtain that
 * wipes the screen, the shake and the hit-stop. CameraRig builds them through BuildEffects with a
 * settings folder, a shake tween and a run clock of its own. The tests then ask for effects
 * through the camera and advance the world in steps of one sixtieth of a second. Because the
 * durations are counted in whole frames, the checks keep a few frames away from the moment an
 * effect begins or ends.
 */
#include <gtest/gtest.h>

#include "../support/TempFolder.hpp"
#include "doors/GameDoors.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "fx/CameraEffects.hpp"
#include "fx/DitherCurtain.hpp"
#include "fx/EffectsBuilder.hpp"
#include "fx/ScreenWiper.hpp"
#include "fx/SlowMotionEffect.hpp"

using namespace qm;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The run's clock as the hit-stop sees it.
class ClockDoor : public NullGameMaster {
public:
    // Keeps whatever scale the hit-stop sets, so a test can follow the run's clock separately from
    // the world's own time scale.
    float GetGameTimeScale() const override { return m_Scale; }
    void SetGameTimeScale(float t_Scale) override { m_Scale = t_Scale; }
    float m_Scale = 1.0f;
};

// The game scene's camera and effects, built as the scene builds them, in a world and settings
// of their own. t_Shake: the stored "Screenshake" preference, or none (-1).
struct CameraRig {
    // The order matters: the preference, the tween and the clock must be in place before
    // BuildEffects and the first frame, because the effects pick them up from there.
    explicit CameraRig(int t_Shake = -1) {
        world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
        // With -1 the key stays missing, which is a different state from a stored 0: the first
        // start has to choose for itself.
        if (t_Shake >= 0)
            world.GetService<eng::Storage>().Preferences().SetInt(CameraEffects::kScreenshakeKey, t_Shake);
        // The shake is defined here at 0.25 seconds, and the waits in the shake tests below are
        // chosen around that length.
        world.GetService<eng::TweenLibrary>().LoadText(
            R"({ "Shake": { "kind": "Shake", "duration": 0.25, "strength": [0.25, 0.25] } })", "camera.json",
            "camera/");
        doors.m_GameMaster = clock;
        effects = BuildEffects(world, doors);
        wiper = effects.camera->m_ScreenWiper;
        curtain = wiper->m_DitherSprite;
        // One frame lets the new components start before a test makes its first request.
        world.Frame(kFrame);
    }
    void Frames(int t_Count) {
        for (int i = 0; i < t_Count; ++i) world.Frame(kFrame);
    }
    // Real seconds, frame by frame.
    void Seconds(float t_Seconds) { Frames(static_cast<int>(t_Seconds / kFrame + 0.5f)); }
    // The shake moves this object relative to its parent, so the local position is the shake's
    // offset alone and is zero at rest.
    Vector3 Lens() const { return effects.camera->m_CameraShake->GetTransform().LocalPosition(); }

    // Members are destroyed in reverse order, so declaring the folder before the world keeps it on
    // disk until the world and its open storage are gone.
    qmtest::TempFolder folder;
    eng::World world;
    ClockDoor clock;
    GameDoors doors;
    SceneEffects effects;
    ScreenWiper* wiper = nullptr;
    DitherCurtain* curtain = nullptr;
};

}  // namespace

TEST(ScreenWiper, ACoverSlidesInOverItsTimeAndAnUncoverSwitchesTheCurtainOff) {
    CameraRig rig;
    EXPECT_FALSE(rig.curtain->GetGameObject().ActiveSelf()) << "the scene opens uncovered";

    // A wipe to the right covers the screen, moving the curtain from its left to its middle
    // position; a wipe to the left uncovers it again. The curtain is active as soon as the cover
    // is requested, before any frame.
    rig.effects.camera->RequestScreenWipeRight(1.5f);
    EXPECT_TRUE(rig.curtain->GetGameObject().ActiveSelf());
    rig.Seconds(0.75f);
    EXPECT_GT(rig.curtain->m_Offset.x, rig.wiper->m_LeftPosition.x);
    EXPECT_LT(rig.curtain->m_Offset.x, rig.wiper->m_MiddlePosition.x) << "half way, still sliding";
    // Together with the first 45 frames this makes 93, a little more than the 90 that 1.5 seconds
    // take.
    rig.Seconds(0.8f);
    EXPECT_EQ(rig.curtain->m_Offset, rig.wiper->m_MiddlePosition);
    EXPECT_FALSE(rig.wiper->IsWiping());

    rig.effects.camera->RequestScreenWipeLeft(1.5f);
    rig.Seconds(1.6f);
    EXPECT_EQ(rig.curtain->m_Offset, rig.wiper->m_LeftPosition);
    EXPECT_FALSE(rig.curtain->GetGameObject().ActiveSelf());
}

TEST(ScreenWiper, ACoverOnACoveredScreenDoesNotReplayAndAZeroTimeWipeIsInstant) {
    CameraRig rig;
    // No frame is stepped before the check: a wipe of zero time must finish inside the request
    // itself.
    rig.effects.camera->RequestScreenWipeRight(0.0f);
    EXPECT_EQ(rig.curtain->m_Offset, rig.wiper->m_MiddlePosition) << "a zero-time cover covers at once";

    rig.effects.camera->RequestScreenWipeRight(1.5f);
    EXPECT_FALSE(rig.wiper->IsWiping());
    EXPECT_EQ(rig.curtain->m_Offset, rig.wiper->m_MiddlePosition);

    // An uncover interrupted by a cover starts the cover again from the left.
    rig.effects.camera->RequestScreenWipeLeft(1.5f);
    // 30 of the wipe's 90 frames have passed, so the uncover is still running when the cover
    // arrives.
    rig.Seconds(0.5f);
    rig.effects.camera->RequestScreenWipeRight(1.5f);
    // Also checked without a frame: the request itself puts the curtain back at its start,
    // wherever the uncover had brought it.
    EXPECT_EQ(rig.curtain->m_Offset, rig.wiper->m_LeftPosition);
    rig.Seconds(1.6f);
    EXPECT_EQ(rig.curtain->m_Offset, rig.wiper->m_MiddlePosition);
}

TEST(CameraEffects, ShakesFollowTheStoredChoice) {
    struct Case {
        int stored;  // -1: never chosen
        bool shakes;
    };
    for (const Case c : {Case{-1, true}, Case{1, true}, Case{0, false}}) {
        CameraRig rig(c.stored);
        // The fallback of -1 would show through if the key were missing, so reading 1 proves that
        // start-up wrote it.
        EXPECT_EQ(rig.world.GetService<eng::Storage>().Preferences().GetInt(CameraEffects::kScreenshakeKey, -1),
                  c.stored < 0 ? 1 : c.stored)
            << "a first start writes the choice as on";
        rig.effects.camera->RequestShake();
        // Three frames are 0.05 seconds, well inside the shake's 0.25; the half second that
        // follows is well past its end.
        rig.Frames(3);
        EXPECT_EQ(rig.Lens().SqrMagnitude() > 0.0f, c.shakes) << "stored " << c.stored;
        rig.Seconds(0.5f);
        EXPECT_EQ(rig.Lens(), (Vector3{0, 0, 0})) << "a shake ends where it began";
    }
}

TEST(CameraEffects, TurningShakesOffIsKeptForTheNextStart) {
    CameraRig rig;
    // The choice has to work twice over: on the very next shake in this run, and in the stored
    // preference that a later start reads.
    rig.effects.camera->SetCameraShake(false);
    rig.effects.camera->RequestShake();
    rig.Frames(3);
    EXPECT_EQ(rig.Lens(), (Vector3{0, 0, 0}));
    EXPECT_EQ(rig.world.GetService<eng::Storage>().Preferences().GetInt(CameraEffects::kScreenshakeKey, -1), 0);
}

// A hit while the camera still shakes from the last one shakes it for the whole time again.
TEST(CameraEffects, ASecondShakeRestartsARunningOne) {
    CameraRig rig;
    rig.effects.camera->RequestShake();
    rig.Seconds(0.2f);
    rig.effects.camera->RequestShake();
    // 0.3 seconds have now passed since the first request, beyond its 0.25, but only 0.1 since the
    // second.
    rig.Seconds(0.1f);
    // One displaced frame out of five is enough, since a shake may pass through its centre. The
    // loop ends about 0.18 seconds into the second shake, before that one is due to end.
    bool shookOn = false;
    for (int frame = 0; frame < 5; ++frame) {
        rig.Frames(1);
        shookOn = shookOn || rig.Lens().SqrMagnitude() > 0.0f;
    }
    EXPECT_TRUE(shookOn) << "past the first shake's end, the second still shakes";
    rig.Seconds(0.2f);
    // The second shake began while the camera was displaced; taking that spot as its resting place
    // would leave an offset here.
    EXPECT_EQ(rig.Lens(), (Vector3{0, 0, 0})) << "and it ends where the first began";
}

TEST(SlowMotionEffect, AHitStopWaitsThenSlowsBothClocksAndPutsThemBack) {
    CameraRig rig;
    eng::Time& time = rig.world.GetTime();
    rig.effects.camera->RequestStopMotion();
    rig.Seconds(0.1f);
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f) << "the delay comes first";
    // The delay thus ends between 0.1 and 0.15 seconds after the request.
    rig.Seconds(0.05f);
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.0125f);
    EXPECT_FLOAT_EQ(rig.clock.m_Scale, 0.0125f);
    // The fixed step shrinks by the same factor as the time scale, so physics keeps its 90 steps
    // per real second during the stop.
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.0125f / 90.0f);
    // The stop has to be timed in real seconds: at a scale of 0.0125 these 0.15 seconds advance
    // scaled time by less than 0.002.
    rig.Seconds(0.15f);
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(rig.clock.m_Scale, 1.0f);
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 1.0f / 90.0f);
}

TEST(SlowMotionEffect, TwoDeathsCloseTogetherGiveOneStopThatEndsAfterTheSecond) {
    CameraRig rig;
    eng::Time& time = rig.world.GetTime();
    rig.effects.camera->RequestStopMotion();
    rig.Seconds(0.2f);
    ASSERT_FLOAT_EQ(time.TimeScale(), 0.0125f);
    // A single stop has put the clocks back 0.3 seconds after its request, as the test above
    // shows. This second request comes at 0.2, so the check at 0.4 finds time slowed only if it
    // extended the first, and the one at 0.5 lies 0.3 after it.
    rig.effects.camera->RequestStopMotion();
    rig.Seconds(0.2f);
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.0125f) << "no burst of normal time in between";
    rig.Seconds(0.1f);
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
}

TEST(SlowMotionEffect, SwitchingTheEffectOffMidStopRestoresTime) {
    CameraRig rig;
    rig.effects.camera->RequestStopMotion();
    rig.Seconds(0.2f);
    ASSERT_FLOAT_EQ(rig.world.GetTime().TimeScale(), 0.0125f);
    // No frame follows: switching the object off must itself restore both clocks, since an
    // inactive effect could not do so later and the game would stay slowed.
    rig.effects.camera->m_SlowMotion->GetGameObject().SetActive(false);
    EXPECT_FLOAT_EQ(rig.world.GetTime().TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(rig.clock.m_Scale, 1.0f);
}
