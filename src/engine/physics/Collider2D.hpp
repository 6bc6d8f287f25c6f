#pragma once
// A box collider: the physical extent of an object for queries and triggers. The box follows
// its object's world position; the object's scale multiplies its size and offset, and rotation
// is ignored (everything in this game stays axis-aligned on the tile grid). Its layer is its
// object's layer (0..31); its tag is its own field, read by game code to tell walls, characters
// and items apart.
//
// The component's own enabled flag and its object's activity decide whether it takes part: it
// registers with the world's Physics2D when enabled and active and leaves when disabled,
// deactivated or destroyed (which also ends its trigger contacts, see Physics2D).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vector.hpp"
#include "engine/physics/Aabb2D.hpp"
#include "engine/scene/Component.hpp"

namespace eng {

class Physics2D;
class Rigidbody2D;

// One box of a collider in world space; `order` ranks the boxes of one collider when two hits
// lie at the same distance.
struct ColliderShape {
    Aabb2D box;
    std::int64_t order = 0;
};

class Collider2D : public Component {
public:
    Vector2 size{1.0f, 1.0f};
    Vector2 offset{};
    bool isTrigger = false;
    std::string tag = "Untagged";

    int Layer() const;
    bool CompareTag(std::string_view t_Tag) const { return tag == t_Tag; }
    // The body on this object or the nearest parent: colliders of one body never touch each other.
    // Looked up again only after the world's hierarchy changed.
    Rigidbody2D* AttachedRigidbody() const;

    // Registration order with the physics world: 0 until first enabled, then fixed for life, so
    // that ties between equally near colliders always break the same way.
    std::uint32_t Id() const { return m_Id; }
    bool Registered() const { return m_Registered; }

    // This collider's box in world space (a tile map's is the box of one cell at its origin).
    Aabb2D WorldBox() const;
    // Appends this collider's world boxes that touch t_Region (edges included); the exact
    // contact test is the caller's.
    virtual void CollectShapes(const Aabb2D& t_Region, std::vector<ColliderShape>& t_Out) const;
    // Static tile cells are never tested for triggers against other static tile cells.
    virtual bool HasStaticCells() const { return false; }

    // Registration follows the life calls; subclasses must not replace it.
    void OnEnable() final;
    void OnDisable() final;

protected:
    // The object's world position and scale, in double precision (see Aabb2D.hpp).
    struct Placement {
        double x = 0.0;
        double y = 0.0;
        double scaleX = 1.0;
        double scaleY = 1.0;
    };
    Placement WorldPlacement() const;

private:
    friend class Physics2D;
    std::uint32_t m_Id = 0;
    bool m_Registered = false;
    mutable Rigidbody2D* m_Body = nullptr;
    mutable std::uint64_t m_BodyVersion = ~std::uint64_t{0};
};

}  // namespace eng
