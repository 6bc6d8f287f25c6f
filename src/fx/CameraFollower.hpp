#pragma once
// Keeps the game camera on the player from tile to tile, locked to it (SNAPPED) or trailing it
// with a short critically damped smoothing (SMOOTH), and on the car when the day ends. The mode
// is a player preference ("Follow_Mode"); the offset from the target follows the screen's
// orientation class.

#include "core/PreferenceKeys.hpp"
#include "doors/GameTypes.hpp"
#include "doors/ISaveable.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class Transform;
}

namespace qm {

class CameraFollower : public eng::Component, public ISaveable {
public:
    static constexpr const char* kFollowModeKey = PreferenceKeys::kFollowMode;

    eng::Transform* m_PlayerTransform = nullptr;
    eng::Transform* m_CarTransform = nullptr;
    eng::Transform* m_TargetTransform = nullptr;
    FollowMode m_CameraMode = FollowMode::SMOOTH;
    float m_SnapDistance = 0.1f;
    float m_SmoothSpeed = 0.1f;
    float m_SmoothLerp = 0.5f;
    // Follow after all other per-frame work (LateUpdate) rather than with it (Update).
    bool m_LateFollow = true;
    Vector3 m_CameraVelocity{};
    Vector3 m_TargetPosition{};
    Vector3 m_SmoothedPosition{};
    Vector3 m_PortraitTransformOffset{};
    Vector3 m_LandscapeTransformOffset{};
    Vector3 m_CameraTransformOffset{};

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The player to follow; the camera follows it from now on, even if it followed another
    // (a player that went, or the car).
    void SetPlayerTransform(eng::Transform* t_PlayerTransform);
    void SnapToPlayer();
    void FollowCar();
    void SetFollowMode(FollowMode t_Mode) { m_CameraMode = t_Mode; }
    void RequestSnapMode();
    void RequestSmoothMode();
    void OnOrientationChange(OrientationMode t_Orientation);

    void CacheState() override;
    void LoadState() override;
    void DeleteState() override {}

private:
    void Follow();
};

}  // namespace qm
