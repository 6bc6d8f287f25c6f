#pragma once
// The ready-made listeners of the screen-shape watcher: each switches one thing of its object to
// what the designer set for the current class (a position, a scale, which objects show, the
// camera's crop). Scene code fills their fields; they lay out on every change and each time
// they become active. The choice for each class is a pure function, so that it is clear (and
// tested) what an unknown or a square screen gets.

#include <cstdint>
#include <vector>

#include "device/OrientationChangeEvent.hpp"

namespace eng {
class Camera;
class GameObject;
class RectTransform;
class Transform;
enum class CropMode : std::uint8_t;
}  // namespace eng

namespace qm {

// Moves its own object: unknown gets zero.
class OrientationPositionChanger : public OrientationChangeEvent {
public:
    bool m_LocalPositionMode = true;
    Vector3 m_SquarePosition{};
    Vector3 m_PortraitPosition{};
    Vector3 m_LandscapePosition{};

    Vector3 PositionFor(OrientationMode t_Orientation) const;
    void OnOrientationChange() override;
};

// Moves a rectangle (its own unless set): unknown gets the portrait position. Not local: the
// anchored position (x and y).
class OrientationRectPositionChange : public OrientationChangeEvent {
public:
    eng::RectTransform* m_RectTransform = nullptr;
    Vector3 m_SquarePosition{};
    Vector3 m_PortraitPosition{};
    Vector3 m_LandscapePosition{};
    bool m_LocalPosition = true;

    Vector3 PositionFor(OrientationMode t_Orientation) const;
    void Awake() override;
    void Start() override;
    void OnOrientationChange() override;
};

// Scales a rectangle: each class its own scale, unknown one.
class OrientationRectScaler : public OrientationChangeEvent {
public:
    eng::RectTransform* m_TargetRectTransform = nullptr;
    Vector3 m_SquareScale{1.0f, 1.0f, 1.0f};
    Vector3 m_PortraitScale{1.0f, 1.0f, 1.0f};
    Vector3 m_LandscapeScale{1.0f, 1.0f, 1.0f};

    Vector3 ScaleFor(OrientationMode t_Orientation) const;
    void OnOrientationChange() override;
};

// Scales an object: portrait and landscape their own, square and unknown one.
class OrientationScaler : public OrientationChangeEvent {
public:
    eng::Transform* m_TargetTransform = nullptr;
    Vector3 m_PortraitScale{1.0f, 1.0f, 1.0f};
    Vector3 m_LandscapeScale{1.0f, 1.0f, 1.0f};

    Vector3 ScaleFor(OrientationMode t_Orientation) const;
    void OnOrientationChange() override;
};

// Portrait objects show exactly in portrait; landscape objects in landscape and square.
class OrientationSetActive : public OrientationChangeEvent {
public:
    std::vector<eng::GameObject*> m_LandscapeObjects;
    std::vector<eng::GameObject*> m_PortraitObjects;

    void OnOrientationChange() override;
};

// Bars above and below the view on wide and square screens, left and right on upright ones.
class OrientationPixelPerfect : public OrientationChangeEvent {
public:
    eng::Camera* m_PixelPerfectCamera = nullptr;

    static eng::CropMode CropFor(OrientationMode t_Orientation);
    void OnOrientationChange() override;
};

}  // namespace qm
