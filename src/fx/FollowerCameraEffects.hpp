#pragma once
// The camera effects of a scene that has a camera follower but no effects of its own yet: the
// camera door's following, snapping and car shot go to the follower, the cut-ins to the HUD's
// cut-in panel; the wipes, the shake and the stop-motion do nothing. With it the camera is on the
// player from the first frame of every level instead of sliding in from where the last level left it. It sits on the
// camera's object, so it lives exactly as long as the follower it drives.

#include "engine/scene/Component.hpp"
#include "fx/ICameraEffects.hpp"

namespace qm {

class CameraFollower;
class CutscenePlayer;

class FollowerCameraEffects : public eng::Component, public NullCameraEffects {
public:
    // Found on this object when the scene left it unset; without one every request is dropped.
    CameraFollower* m_Follower = nullptr;
    // The HUD's cut-in panel, when the scene has one.
    CutscenePlayer* m_CutscenePlayer = nullptr;

    void Awake() override;

    // Retargets the follower every time, so it never keeps a player that went.
    void SetPlayerTransform(eng::Transform* t_PlayerTransform) override;
    void RequestSnapCamera() override;
    void RequestFollowCar() override;
    void RequestPlayCutscene(AnimatedPlayerAction t_Action, PlayerClass t_PlayerClass) override;
};

}  // namespace qm
