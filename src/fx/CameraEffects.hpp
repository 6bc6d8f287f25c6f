#pragma once
// What the camera does beside following: the shake on hits, knife cuts and shots, the dithered
// wipes at level transitions, the hit-stop when an enemy dies, and the forwarding of the player's
// action cut-ins. It implements the camera door that the run controller, the player, its mover
// and gun and the enemies call; following, snapping and the car shot go to the follower.
//
// The shake is a tween on the camera's lens, a child of the followed rig, so that the follower
// and the shake never fight over one position. The player turns shakes off in the options
// ("Screenshake" 0); the choice is read when the effects are created and written when it changes.

#include "core/PreferenceKeys.hpp"
#include "doors/ICameraEffects.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class Tween;
}

namespace qm {

class CutscenePlayer;

class CameraFollower;
class ScreenWiper;
class SlowMotionEffect;

class CameraEffects : public eng::Component, public ICameraEffects {
public:
    static inline CameraEffects* m_Instance = nullptr;
    static constexpr const char* kScreenshakeKey = PreferenceKeys::kScreenshake;

    bool m_ScreenshakeEnabled = true;
    CameraFollower* m_CameraFollower = nullptr;
    eng::Tween* m_CameraShake = nullptr;
    ScreenWiper* m_ScreenWiper = nullptr;
    SlowMotionEffect* m_SlowMotion = nullptr;
    // The HUD's action cut-in panel; without one the cut-ins are not shown.
    CutscenePlayer* m_CutscenePlayer = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void SetCameraShake(bool t_Enabled);

    void SetPlayerTransform(eng::Transform* t_PlayerTransform) override;
    void RequestSnapCamera() override;
    void RequestFollowCar() override;
    void RequestScreenWipeRight(float t_Time) override;
    void RequestScreenWipeLeft(float t_Time) override;
    void RequestShake() override;
    void RequestStopMotion() override;
    void RequestPlayCutscene(AnimatedPlayerAction t_Action, PlayerClass t_PlayerClass) override;
};

}  // namespace qm
