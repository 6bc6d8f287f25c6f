/*
 * Turns an object's world transform and the collider's own size and offset into a world box, and
 * ties registration with the world's Physics2D to the enable and disable calls. Queries get boxes
 * from CollectShapes, which only sorts out candidates.
 */
#include "engine/physics/Collider2D.hpp"

#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/World.hpp"

namespace eng {

int Collider2D::Layer() const { return GetGameObject().Layer(); }

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    const std::uint64_t version = GetWorld().HierarchyVersion();
    // A null body is cached as well. The all-ones starting value of m_BodyVersion makes the first
    // call search.
    if (m_BodyVersion != version) {
        m_Body = GetGameObject().GetComponentInParent<Rigidbody2D>();
        m_BodyVersion = version;
    }
    return m_Body;
}

Collider2D::Placement Collider2D::WorldPlacement() const {
    const Vector3 p = GetTransform().Position();
    const Vector3 s = GetTransform().LossyScale();
    return {p.x, p.y, s.x, s.y};
}

Aabb2D Collider2D::WorldBox() const {
    const Placement p = WorldPlacement();
    // A float times a float is exact in a double, so the centre carries no rounding.
    const double cx = p.x + p.scaleX * static_cast<double>(offset.x);
    const double cy = p.y + p.scaleY * static_cast<double>(offset.y);
    // A negative scale mirrors the offset, while the size loses its sign: at x 0, scale -2, offset
    // 0.5 and size 1 give -2..0.
    return Aabb2D::FromCenterSize(cx, cy, p.scaleX * static_cast<double>(size.x),
                                  p.scaleY * static_cast<double>(size.y));
}

void Collider2D::CollectShapes(const Aabb2D& t_Region, std::vector<ColliderShape>& t_Out) const {
    const Aabb2D box = WorldBox();
    if (box.Touches(t_Region)) t_Out.push_back({box, 0});
}

void Collider2D::OnEnable() { GetWorld().GetService<Physics2D>().Register(*this); }

void Collider2D::OnDisable() {
    if (Physics2D* physics = GetWorld().FindService<Physics2D>()) physics->Unregister(*this);
}

}  // namespace eng
