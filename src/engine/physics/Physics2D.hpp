#pragma once
// The 2D physics world of one World: the registry of enabled colliders, the queries the game
// asks (overlap box, ray, segment, box cast) and the trigger enter / exit calls.
//
// Queries are exact on the tile grid and fully deterministic:
//   - Only interiors count (see Aabb2D.hpp): boxes that share an edge do not overlap, so a
//     0.5 x 0.5 or even a 1 x 1 box on a tile centre never reports a neighbouring tile, and a
//     cast must enter a box to hit it.
//   - A cast that starts inside a collider hits it at distance 0, at the origin, with the normal
//     against the cast's direction. (The enemies' sight lines start inside their own collider
//     and look past it by tag.)
//   - Results are ordered by distance; equal distances by the colliders' registration order
//     (Collider2D::id), and within a tile map by cell, bottom row first, left to right.
//     "First" for an overlap query means the earliest registered collider that overlaps.
//   - The box angle is ignored: boxes are axis-aligned. A quarter turn swaps the box's sides;
//     any other angle is treated as 0 with one warning.
//   - Colliders of objects that are being destroyed are no longer found.
//
// Triggers: every fixed step (World::Frame calls FixedStep), each pair of enabled colliders of
// which at least one is a trigger is tested for overlap by the same rule; a new pair gets
// OnTriggerEnter2D and a lost one OnTriggerExit2D, on both sides (see TriggerTracker.hpp for
// who receives them and in what order). Pairs of two tile maps, of two colliders on the same
// object, or on the same body are never formed. Layers play no part in triggers.
//
// Masks are bit sets of layers (bit n = layer n). kDefaultRaycastLayers is every layer but
// "Ignore Raycast" (layer 2). Whether triggers are found is the global queriesHitTriggers
// (true by default) unless a query says otherwise.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/Vector.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "engine/physics/TriggerTracker.hpp"
#include "engine/scene/World.hpp"

namespace eng {

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr float kUnboundedDistance = std::numeric_limits<float>::infinity();

// The mask with only t_Layer set (0 for a layer outside 0..31).
constexpr int LayerBit(int t_Layer) {
    return t_Layer >= 0 && t_Layer < 32 ? static_cast<int>(1u << static_cast<unsigned>(t_Layer)) : 0;
}

enum class QueryTriggers { UseGlobal, Hit, Ignore };

class Physics2D : public Service {
public:
    Physics2D() = default;
    ~Physics2D() override;

    Collider2D* OverlapBox(Vector2 t_Center, Vector2 t_Size, float t_Angle = 0.0f,
                           int t_LayerMask = kDefaultRaycastLayers,
                           QueryTriggers t_Triggers = QueryTriggers::UseGlobal) const;
    std::vector<Collider2D*> OverlapBoxAll(Vector2 t_Center, Vector2 t_Size, float t_Angle = 0.0f,
                                           int t_LayerMask = kDefaultRaycastLayers,
                                           QueryTriggers t_Triggers = QueryTriggers::UseGlobal) const;

    // t_Direction need not be unit length; t_Distance is in world units along it.
    RaycastHit2D Raycast(Vector2 t_Origin, Vector2 t_Direction, float t_Distance = kUnboundedDistance,
                         int t_LayerMask = kDefaultRaycastLayers,
                         QueryTriggers t_Triggers = QueryTriggers::UseGlobal) const;
    std::vector<RaycastHit2D> RaycastAll(Vector2 t_Origin, Vector2 t_Direction, float t_Distance = kUnboundedDistance,
                                         int t_LayerMask = kDefaultRaycastLayers,
                                         QueryTriggers t_Triggers = QueryTriggers::UseGlobal) const;

    RaycastHit2D Linecast(Vector2 t_Start, Vector2 t_End, int t_LayerMask = kDefaultRaycastLayers,
                          QueryTriggers t_Triggers = QueryTriggers::UseGlobal) const;
    std::vector<RaycastHit2D> LinecastAll(Vector2 t_Start, Vector2 t_End, int t_LayerMask = kDefaultRaycastLayers,
                                          QueryTriggers t_Triggers = QueryTriggers::UseGlobal) const;

    RaycastHit2D BoxCast(Vector2 t_Origin, Vector2 t_Size, float t_Angle, Vector2 t_Direction,
                         float t_Distance = kUnboundedDistance, int t_LayerMask = kDefaultRaycastLayers,
                         QueryTriggers t_Triggers = QueryTriggers::UseGlobal) const;
    std::vector<RaycastHit2D> BoxCastAll(Vector2 t_Origin, Vector2 t_Size, float t_Angle, Vector2 t_Direction,
                                         float t_Distance = kUnboundedDistance, int t_LayerMask = kDefaultRaycastLayers,
                                         QueryTriggers t_Triggers = QueryTriggers::UseGlobal) const;

    bool QueriesHitTriggers() const { return m_QueriesHitTriggers; }
    void SetQueriesHitTriggers(bool t_Hit) { m_QueriesHitTriggers = t_Hit; }

    // Only a setting: nothing here falls. Interface effects read it.
    Vector2 Gravity() const { return m_Gravity; }
    void SetGravity(Vector2 t_Gravity) { m_Gravity = t_Gravity; }

    // The enabled colliders, in registration order.
    const std::vector<Collider2D*>& Colliders() const { return m_Colliders; }
    // True while the two colliders are in trigger contact (as of the last fixed step).
    bool InTriggerContact(const Collider2D& t_A, const Collider2D& t_B) const { return m_Triggers.InContact(t_A, t_B); }

    void FixedStep() override;
    void OnSceneUnloaded() override;

private:
    friend class Collider2D;
    void Register(Collider2D& t_Collider);
    void Unregister(Collider2D& t_Collider);

    // One cast, described in double precision: centre origin + t * dir for t in [0, maxT],
    // with a box of half extents (halfX, halfY) (zero for rays and segments).
    struct Cast {
        double originX = 0.0, originY = 0.0;
        double dirX = 0.0, dirY = 0.0;
        double maxT = 0.0;
        double halfX = 0.0, halfY = 0.0;
        // World units of one unit of t, and the query's length for the fraction (0 = unbounded).
        double unitLength = 0.0;
        double length = 0.0;
    };
    bool MakeRayCast(const char* t_Query, Vector2 t_Origin, Vector2 t_Direction, float t_Distance, Vector2 t_Size,
                     float t_Angle, Cast& t_Cast) const;
    bool MakeSegmentCast(Vector2 t_Start, Vector2 t_End, Cast& t_Cast) const;
    // All hits, nearest first; with t_FirstOnly at most the nearest one.
    std::vector<RaycastHit2D> RunCast(const Cast& t_Cast, int t_LayerMask, QueryTriggers t_Triggers,
                                      bool t_FirstOnly) const;
    bool MakeBox(const char* t_Query, Vector2 t_Center, Vector2 t_Size, float t_Angle, Aabb2D& t_Box) const;
    bool Passes(const Collider2D& t_Collider, int t_LayerMask, QueryTriggers t_Triggers) const;
    bool QuarterTurned(float t_Angle) const;
    // Logs a problem with a query once per kind, so a caller's bug in a loop does not flood the log.
    void WarnOnce(unsigned t_Kind, const char* t_Text) const;

    std::vector<Collider2D*> m_Colliders;  // sorted by id
    std::uint32_t m_NextId = 0;
    bool m_QueriesHitTriggers = true;
    Vector2 m_Gravity{0.0f, -9.81f};
    TriggerTracker m_Triggers;
    mutable unsigned m_Warned = 0;
    mutable std::vector<ColliderShape> m_Shapes;  // scratch, reused by every query
};

}  // namespace eng
