/*
 * Forwards the player target, the snap and the car shot to the follower, and cut-ins to the
 * cutscene player, dropping a request whose target is null.
 */
#include "fx/FollowerCameraEffects.hpp"

#include "engine/scene/GameObject.hpp"
#include "fx/CameraFollower.hpp"
#include "ui/CutscenePlayer.hpp"

namespace qm {

void FollowerCameraEffects::Awake() {
    // A follower set beforehand is kept. The cutscene player is not looked up and has to be set
    // from outside.
    if (m_Follower == nullptr) m_Follower = GetComponent<CameraFollower>();
}

void FollowerCameraEffects::SetPlayerTransform(eng::Transform* t_PlayerTransform) {
    if (m_Follower) m_Follower->SetPlayerTransform(t_PlayerTransform);
}

void FollowerCameraEffects::RequestSnapCamera() {
    if (m_Follower) m_Follower->SnapToPlayer();
}

void FollowerCameraEffects::RequestFollowCar() {
    if (m_Follower) m_Follower->FollowCar();
}

}  // namespace qm

namespace qm {

void FollowerCameraEffects::RequestPlayCutscene(AnimatedPlayerAction t_Action, PlayerClass t_PlayerClass) {
    if (m_CutscenePlayer) m_CutscenePlayer->RequestPlayCutscene(t_Action, t_PlayerClass);
}

}  // namespace qm
