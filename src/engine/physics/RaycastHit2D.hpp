#pragma once
// What a ray, segment or box cast found: the collider, where and how far along, and the face's
// outward normal. An empty hit (no collider) converts to false.

#include <string>

#include "engine/base/Vector.hpp"
#include "engine/physics/Collider2D.hpp"

namespace eng {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    // On the face that was crossed; for a box cast, the middle of the touching part of that face.
    // The query's origin when the cast started inside the collider.
    Vector2 point{};
    // The outward normal of the face that was crossed; the reverse of the cast's direction when
    // the cast started inside the collider.
    Vector2 normal{};
    // Where the cast shape's centre was at the hit (the point itself for rays and segments).
    Vector2 centroid{};
    // World units from the origin to the centroid; 0 when the cast started inside.
    float distance = 0.0f;
    // distance / the query's length (1 = at the end of a segment); 0 for an unbounded ray.
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
    // The collider's tag, or an empty string for an empty hit.
    const std::string& Tag() const;
    bool CompareTag(const std::string& t_Tag) const { return collider != nullptr && collider->tag == t_Tag; }
};

}  // namespace eng
