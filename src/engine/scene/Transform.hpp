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

    GameObject& gameObject() const { return m_Owner; }
    Transform* parent() const;

    Vector3 localPosition() const { return m_LocalPosition; }
    void setLocalPosition(Vector3 t_Position) { m_LocalPosition = t_Position; }
    float localRotation() const { return m_LocalRotation; }
    void setLocalRotation(float t_Degrees) { m_LocalRotation = t_Degrees; }
    Vector3 localScale() const { return m_LocalScale; }
    void setLocalScale(Vector3 t_Scale) { m_LocalScale = t_Scale; }

    Vector3 position() const;
    void setPosition(Vector3 t_World);
    float rotation() const;
    void setRotation(float t_WorldDegrees);
    Vector3 lossyScale() const;

    // The local +x and +y axes in world space (the object's "right" and "up").
    Vector2 right() const;
    Vector2 up() const;

    Vector3 TransformPoint(Vector3 t_Local) const;
    Vector3 InverseTransformPoint(Vector3 t_World) const;

private:
    GameObject& m_Owner;
    Vector3 m_LocalPosition{};
    float m_LocalRotation = 0.0f;
    Vector3 m_LocalScale{1, 1, 1};
};

}  // namespace eng
