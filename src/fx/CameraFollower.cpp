/*
 * Moves the camera's transform towards a target plus an offset, either at once or smoothed. Follow
 * runs from Update or from LateUpdate, depending on m_LateFollow, and needs both a player and a
 * target. The target is the player or the car, and changing it only redirects later steps, except
 * that SnapToPlayer also moves the camera immediately. The follow mode is kept in the preferences
 * and loaded in Start, which replaces any mode set before it.
 */
#include "fx/CameraFollower.hpp"

#include <algorithm>

#include "engine/base/Mathf.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"

namespace qm {

void CameraFollower::Start() { LoadState(); }

void CameraFollower::Update() {
    // Update and LateUpdate test opposite values of the flag, so that the smoothing does not
    // advance twice in a frame.
    if (!m_LateFollow) Follow();
}

void CameraFollower::LateUpdate() {
    if (m_LateFollow) Follow();
}

void CameraFollower::Follow() {
    if (m_PlayerTransform == nullptr || m_TargetTransform == nullptr) return;
    m_TargetPosition = m_TargetTransform->Position() + m_CameraTransformOffset;
    if (m_CameraMode == FollowMode::SNAPPED) {
        GetTransform().SetPosition(m_TargetPosition);
        return;
    }
    const Vector3 current = GetTransform().Position();
    // SmoothDamp carries its speed from frame to frame in m_CameraVelocity, so that field must
    // persist between calls.
    const Vector3 damped = eng::Mathf::SmoothDamp(current, m_TargetPosition, m_CameraVelocity, m_SmoothSpeed,
                                                  GetWorld().GetTime().DeltaTime());
    // Takes only a share of the damped step: from 0 with damped at 2, a lerp of 0.5 moves to 1.
    Vector3 smoothed = current + (damped - current) * std::clamp(m_SmoothLerp, 0.0f, 1.0f);
    // Smoothing closes in ever more slowly, so the last short distance is jumped to end the drift.
    if (Vector3::Distance(smoothed, m_TargetPosition) < m_SnapDistance) smoothed = m_TargetPosition;
    m_SmoothedPosition = smoothed;
    GetTransform().SetPosition(smoothed);
}

void CameraFollower::SetPlayerTransform(eng::Transform* t_PlayerTransform) {
    m_PlayerTransform = t_PlayerTransform;
    m_TargetTransform = t_PlayerTransform;
}

void CameraFollower::SnapToPlayer() {
    // Also ends a car shot. The velocity is cleared below so that the next smooth step does not
    // carry on the old motion.
    m_TargetTransform = m_PlayerTransform;
    if (m_PlayerTransform == nullptr) return;
    m_CameraVelocity = {};
    GetTransform().SetPosition(m_PlayerTransform->Position() + m_CameraTransformOffset);
}

// With no car set the target becomes null, and Follow leaves the camera where it is.
void CameraFollower::FollowCar() { m_TargetTransform = m_CarTransform; }

void CameraFollower::RequestSnapMode() {
    SetFollowMode(FollowMode::SNAPPED);
    CacheState();
}

void CameraFollower::RequestSmoothMode() {
    SetFollowMode(FollowMode::SMOOTH);
    CacheState();
}

void CameraFollower::OnOrientationChange(OrientationMode t_Orientation) {
    // Any other orientation keeps the current offset. The new one shows at the next Follow,
    // gradually in smooth mode.
    if (t_Orientation == OrientationMode::PORTRAIT)
        m_CameraTransformOffset = m_PortraitTransformOffset;
    else if (t_Orientation == OrientationMode::LANDSCAPE || t_Orientation == OrientationMode::SQUARE)
        m_CameraTransformOffset = m_LandscapeTransformOffset;
}

void CameraFollower::CacheState() {
    GetWorld().GetService<eng::Storage>().Preferences().SetInt(kFollowModeKey, static_cast<int>(m_CameraMode));
}

void CameraFollower::LoadState() {
    const int mode = GetWorld().GetService<eng::Storage>().Preferences().GetInt(kFollowModeKey, 1);
    // Only a stored 0 means snapped; a missing key reads as 1 and gives smooth. CacheState writes
    // the enum's number, so SNAPPED has to stay 0 for the choice to survive.
    m_CameraMode = mode == 0 ? FollowMode::SNAPPED : FollowMode::SMOOTH;
}

}  // namespace qm
