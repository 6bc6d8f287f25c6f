#pragma once
// A kinematic body: the handle through which movers place an object. There are no forces and
// no integration; the body is wherever it was last moved to. Colliders on the body's object
// and its children belong to it and never touch each other.
//
// MovePosition takes effect at once rather than at the next fixed step: movers slide bodies a
// little every frame, and queries made later in the same frame (a sight line, a shot) must see
// the body where the mover just put it. That also keeps runs frame-for-frame deterministic,
// whatever the fixed step length.

#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace eng {

class Rigidbody2D : public Component {
public:
    // The object's world position in the plane.
    Vector2 Position() const;
    // Moves the object there now; its depth (z) stays as it was.
    void MovePosition(Vector2 t_Position);
};

}  // namespace eng
