#pragma once
// Placement of an object: local position, rotation about the z axis (degrees) and scale,
// relative to its parent. World placement composes the parents' placements (2D: the z of a
// position is carried along, rotation and scale act on x and y).

#include "engine/base/Vector.hpp"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& t_Owner) : m_Owner(t_Owner) {}

    GameObject& GetGameObject() const { return m_Owner; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return m_LocalPosition; }
    // Position and scale place the interface too: changing them tells the world, so that cached
    // widget frames are computed again.
    void SetLocalPosition(Vector3 t_Position);
    float LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(float t_Degrees) { m_LocalRotation = t_Degrees; }
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 t_Scale);

    Vector3 Position() const;
    void SetPosition(Vector3 t_World);
    float Rotation() const;
    void SetRotation(float t_WorldDegrees);
    Vector3 LossyScale() const;

    // The local +x and +y axes in world space (the object's "right" and "up").
    Vector2 Right() const;
    Vector2 Up() const;

    Vector3 TransformPoint(Vector3 t_Local) const;
    Vector3 InverseTransformPoint(Vector3 t_World) const;

private:
    GameObject& m_Owner;
    Vector3 m_LocalPosition{};
    float m_LocalRotation = 0.0f;
    Vector3 m_LocalScale{1, 1, 1};
};

}  // namespace eng
