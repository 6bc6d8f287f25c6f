/*
 * Works out world placement by climbing the parents on each read, so the cost grows with depth. A
 * local point is scaled, rotated, moved and then handed to the parent; the inverse starts at the
 * root and undoes the steps in reverse. World setters convert into the parent's space and store
 * local values only.
 */
#include "engine/scene/Transform.hpp"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace eng {

namespace {
// Turns anticlockwise: (1, 0) by 90 degrees gives (0, 1). Zero returns the input untouched, free
// of rounding.
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform* Transform::Parent() const {
    GameObject* p = m_Owner.Parent();
    return p ? &p->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 t_Local) const {
    // With scale (2, 2), rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), then
    // (0, 2), then (5, 2).
    const Vector2 scaled{t_Local.x * m_LocalScale.x, t_Local.y * m_LocalScale.y};
    const Vector2 r = Rotate(scaled, m_LocalRotation);
    const Vector3 inParent{r.x + m_LocalPosition.x, r.y + m_LocalPosition.y, t_Local.z + m_LocalPosition.z};
    const Transform* p = Parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 t_World) const {
    const Transform* p = Parent();
    const Vector3 inParent = p ? p->InverseTransformPoint(t_World) : t_World;
    const Vector2 d = Rotate(Vector2{inParent.x - m_LocalPosition.x, inParent.y - m_LocalPosition.y}, -m_LocalRotation);
    // A zero scale is undone as 1 to avoid dividing by zero, so a flattened axis does not get its
    // original value back.
    const float sx = m_LocalScale.x == 0.0f ? 1.0f : m_LocalScale.x;
    const float sy = m_LocalScale.y == 0.0f ? 1.0f : m_LocalScale.y;
    return {d.x / sx, d.y / sy, inParent.z - m_LocalPosition.z};
}

void Transform::SetLocalPosition(Vector3 t_Position) {
    m_LocalPosition = t_Position;
    m_Owner.GetWorld().NotePlacementChange();
}

void Transform::SetLocalScale(Vector3 t_Scale) {
    m_LocalScale = t_Scale;
    m_Owner.GetWorld().NotePlacementChange();
}

Vector3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(Vector3 t_World) {
    const Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(t_World) : t_World);
}

float Transform::Rotation() const {
    const Transform* p = Parent();
    // Angles add up without wrapping: 270 under a parent at 180 reads 450.
    return (p ? p->Rotation() : 0.0f) + m_LocalRotation;
}

void Transform::SetRotation(float t_WorldDegrees) {
    const Transform* p = Parent();
    m_LocalRotation = t_WorldDegrees - (p ? p->Rotation() : 0.0f);
}

Vector3 Transform::LossyScale() const {
    const Transform* p = Parent();
    // Scales multiply axis by axis and ignore rotation, so a child turned by 90 degrees under a
    // parent scaled (2, 1) still reports (2, 1).
    const Vector3 ps = p ? p->LossyScale() : Vector3{1, 1, 1};
    return {ps.x * m_LocalScale.x, ps.y * m_LocalScale.y, ps.z * m_LocalScale.z};
}

Vector2 Transform::Right() const { return Rotate({1, 0}, Rotation()); }
Vector2 Transform::Up() const { return Rotate({0, 1}, Rotation()); }

}  // namespace eng
