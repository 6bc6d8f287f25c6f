/*
 * Checks which body the camera follows and how closely. FollowerRig puts a CameraFollower and a
 * CameraEffects on one camera object, next to a player and a car standing in different places, so
 * the camera's position alone tells whom it follows. Requests go in through CameraEffects, and the
 * tests read the result from the follower's transform, sometimes after stepping frames and
 * sometimes at once. The stored follow mode decides between a camera locked to its target and one
 * that trails it.
 */
#include <gtest/gtest.h>

#include "../support/TempFolder.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "fx/CameraEffects.hpp"
#include "fx/CameraFollower.hpp"

using namespace qm;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A camera with its follower and the camera door on it, and two bodies it can follow, in a
// world and settings of its own.
struct FollowerRig {
    // t_Mode: the stored "Follow_Mode" preference, or none (-1).
    void Build(int t_Mode) {
        // Settings are opened and the mode stored before the follower exists, so its start-up
        // finds them. A separate function rather than a constructor lets each fixture test choose
        // the mode in its own body.
        world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
        if (t_Mode >= 0) world.GetService<eng::Storage>().Preferences().SetInt(CameraFollower::kFollowModeKey, t_Mode);
        eng::GameObject& camera = world.CreateObject("Main Camera");
        follower = &camera.AddComponent<CameraFollower>();
        // The rig never links the two components by hand; they share the camera object, and the
        // tests rely on requests to one moving the other.
        effects = &camera.AddComponent<CameraEffects>();
        player = &world.CreateObject("Player").GetTransform();
        player->SetPosition({5, 3, 0});
        car = &world.CreateObject("Car").GetTransform();
        car->SetPosition({1, 7, 0});
        follower->m_CarTransform = car;
    }
    void Frames(int t_Count) {
        for (int i = 0; i < t_Count; ++i) world.Frame(kFrame);
    }
    Vector3 Camera() const { return follower->GetTransform().Position(); }

    // Declared before the world and so destroyed after it: the folder outlasts the storage opened
    // on it.
    qmtest::TempFolder folder;
    eng::World world;
    CameraFollower* follower = nullptr;
    CameraEffects* effects = nullptr;
    eng::Transform* player = nullptr;
    eng::Transform* car = nullptr;
};

// Makes the rig's members usable by plain name in the tests below. The table test uses FollowerRig
// directly, because it needs a fresh world for each case.
class CameraFollowerTest : public ::testing::Test, public FollowerRig {};

}  // namespace

TEST(CameraFollower, TheStoredModeDecidesBetweenLockedAndTrailing) {
    struct Case {
        const char* what;
        int stored;
        FollowMode mode;
    };
    const Case cases[] = {{"snapped", 0, FollowMode::SNAPPED},
                          {"smooth", 1, FollowMode::SMOOTH},
                          {"none stored", -1, FollowMode::SMOOTH}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FollowerRig r;
        r.Build(c.stored);
        r.effects->SetPlayerTransform(r.player);
        // The stored mode is checked only after this frame, once the follower has started.
        r.Frames(1);
        EXPECT_EQ(r.follower->m_CameraMode, c.mode);
        if (c.mode == FollowMode::SNAPPED) {
            EXPECT_EQ(r.Camera(), r.player->Position()) << "locked to the player from the first frame";
        } else {
            EXPECT_NE(r.Camera(), r.player->Position()) << "trails behind at first";
            // Two seconds give the smooth camera time to close the distance. No offset is set in
            // this rig, so it comes to rest on the player's own position.
            r.Frames(120);
            EXPECT_EQ(r.Camera(), r.player->Position()) << "and arrives";
        }
    }
}

TEST_F(CameraFollowerTest, ChoosingAModeStoresItForTheNextStart) {
    Build(-1);
    Frames(1);
    follower->RequestSnapMode();
    // The fallback here is the opposite of the expected value, and so is the one below, so a key
    // that was never written fails the check.
    EXPECT_EQ(world.GetService<eng::Storage>().Preferences().GetInt(CameraFollower::kFollowModeKey, 1), 0);
    follower->RequestSmoothMode();
    EXPECT_EQ(world.GetService<eng::Storage>().Preferences().GetInt(CameraFollower::kFollowModeKey, 0), 1);
}

TEST_F(CameraFollowerTest, ASnapPutsATrailingCameraOnThePlayerAtOnce) {
    Build(1);
    effects->SetPlayerTransform(player);
    Frames(1);
    // The camera must really be behind at this point, or the snap below would prove nothing.
    ASSERT_NE(Camera(), player->Position());
    effects->RequestSnapCamera();
    // Checked before the next frame: a snap moves the camera inside the request, even in smooth
    // mode.
    EXPECT_EQ(Camera(), player->Position());
    Frames(1);
    EXPECT_EQ(Camera(), player->Position()) << "and it stays there";
}

TEST_F(CameraFollowerTest, TheDaysEndFollowsTheCarAndTheNextSnapComesBack) {
    Build(0);
    effects->SetPlayerTransform(player);
    Frames(1);
    effects->RequestFollowCar();
    Frames(1);
    EXPECT_EQ(Camera(), car->Position());
    // The player is not named again: the camera must have remembered it while the car was the
    // target.
    effects->RequestSnapCamera();
    EXPECT_EQ(Camera(), player->Position());
}

TEST_F(CameraFollowerTest, ASecondPlayerTakesOverFromTheFirstEvenWhileTheCarIsFollowed) {
    Build(0);
    effects->SetPlayerTransform(player);
    Frames(1);
    effects->RequestFollowCar();
    eng::Transform& second = world.CreateObject("Second Player").GetTransform();
    second.SetPosition({8, 2, 0});
    // The old player is destroyed before the new one is announced, so for a moment the remembered
    // player is one on its way out.
    world.Destroy(player->GetGameObject());
    effects->SetPlayerTransform(&second);
    // The first frame completes the destruction and the second runs without the old player, so a
    // reference kept to it would come to light here.
    Frames(2);
    EXPECT_EQ(follower->m_TargetTransform, &second) << "never the player that went";
    EXPECT_EQ(Camera(), second.Position());
}

// The offset frames the player off the screen's middle (above the on-screen controls when
// upright); a snapped camera and a snap must keep it, not centre the player.
TEST_F(CameraFollowerTest, ASnappedCameraAndASnapKeepTheOrientationsOffset) {
    Build(0);
    // With the player at (5, 3, 0) this puts the camera at (5, 1, -10): it looks 2 units below the
    // player, who therefore appears above the middle.
    follower->m_PortraitTransformOffset = {0, -2, -10};
    follower->m_LandscapeTransformOffset = {1, 0, -10};
    follower->OnOrientationChange(OrientationMode::PORTRAIT);
    effects->SetPlayerTransform(player);
    Frames(1);
    EXPECT_EQ(Camera(), player->Position() + (Vector3{0, -2, -10})) << "following";
    effects->RequestFollowCar();
    Frames(1);
    // The orientation changes while the car is followed, so the snap back must use the new offset,
    // giving (6, 3, -10), and not the one the player was last seen with.
    follower->OnOrientationChange(OrientationMode::LANDSCAPE);
    effects->RequestSnapCamera();
    EXPECT_EQ(Camera(), player->Position() + (Vector3{1, 0, -10})) << "snapped back";
    Frames(1);
    EXPECT_EQ(Camera(), player->Position() + (Vector3{1, 0, -10})) << "and held there";
}
