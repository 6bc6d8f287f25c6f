#pragma once
// The camera effects' door (CameraEffects): what the camera does beside following. The run
// controller calls the wipes, the car shot and the snap around level transitions and tells it
// which player to follow; the player, its mover and its gun call the shake and the action
// cut-ins; a dying enemy calls the stop-motion. The null object keeps the camera still and
// plays nothing; the game scene uses CameraEffects.

#include "doors/GameTypes.hpp"

namespace eng {
class Transform;
}

namespace qm {

class ICameraEffects {
public:
    static constexpr float kScreenWipeTime = 1.5f;
    virtual ~ICameraEffects() = default;
    static ICameraEffects& Null();

    // The follower's player target; null when the player goes.
    virtual void SetPlayerTransform(eng::Transform* t_PlayerTransform) = 0;
    // Puts the camera on the player at once (every level start).
    virtual void RequestSnapCamera() = 0;
    virtual void RequestFollowCar() = 0;
    // Cover the screen (right) or uncover it (left) over t_Time seconds.
    virtual void RequestScreenWipeRight(float t_Time) = 0;
    virtual void RequestScreenWipeLeft(float t_Time) = 0;
    // A hit, a knife cut or a shot; nothing while shake is turned off.
    virtual void RequestShake() = 0;
    // The brief hit-stop when an enemy dies or is run over.
    virtual void RequestStopMotion() = 0;
    virtual void RequestPlayCutscene(AnimatedPlayerAction t_Action, PlayerClass t_PlayerClass) = 0;
};

class NullCameraEffects : public ICameraEffects {
public:
    void SetPlayerTransform(eng::Transform*) override {}
    void RequestSnapCamera() override {}
    void RequestFollowCar() override {}
    void RequestScreenWipeRight(float) override {}
    void RequestScreenWipeLeft(float) override {}
    void RequestShake() override {}
    void RequestStopMotion() override {}
    void RequestPlayCutscene(AnimatedPlayerAction, PlayerClass) override {}
};

inline ICameraEffects& ICameraEffects::Null() {
    static NullCameraEffects s_Null;
    return s_Null;
}

}  // namespace qm
