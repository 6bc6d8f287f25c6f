/*
 * Keeps the world's enabled colliders in one list sorted by id and answers overlap and cast
 * queries against it. A cast's arguments are checked and reduced to a Cast by MakeRayCast or
 * MakeSegmentCast; RunCast then gathers candidate boxes, sweeps the cast's centre through each,
 * sorts the hits and derives their points and normals. Overlap queries go through MakeBox and test
 * the boxes directly. A non-finite position, direction or size finds nothing. m_Shapes is scratch
 * shared by the const queries, so two of them must not run at once on one Physics2D.
 */
#include "engine/physics/Physics2D.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Log.hpp"

namespace eng {

namespace {

// Bits of m_Warned. A kind is shared by all queries, so the first one to trip it is the one named
// in the log and later ones stay silent.
enum WarningKind : unsigned {
    kWarnNonFinite = 1u << 0,
    kWarnNegativeDistance = 1u << 1,
    kWarnAngle = 1u << 2,
};

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The middle of [t_Center - t_Half, t_Center + t_Half] clipped to [t_Low, t_High]: the middle of
// the touching part of a face (for a ray, its own coordinate).
double MiddleOfContact(double t_Center, double t_Half, double t_Low, double t_High) {
    // A half of 0.5 around 0.25 against a face 0..1 clips to 0..0.75 and gives 0.375.
    const double lo = std::max(t_Center - t_Half, t_Low);
    const double hi = std::min(t_Center + t_Half, t_High);
    // The ranges can miss each other when rounding puts the centre just past the face; the nearest
    // end of the face is used then.
    if (lo > hi) return std::clamp(t_Center, t_Low, t_High);
    return lo == hi ? lo : (lo + hi) * 0.5;
}

Vector2 ToFloat(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

const std::string& RaycastHit2D::Tag() const {
    // Static because the function returns a reference, which must outlive the call when there is
    // no collider.
    static const std::string kNone;
    return collider != nullptr ? collider->tag : kNone;
}

Physics2D::~Physics2D() {
    // The world destroys its objects before its services, so this is only a safety net.
    for (Collider2D* c : m_Colliders) c->m_Registered = false;
}

void Physics2D::Register(Collider2D& t_Collider) {
    // A second insertion would make every query report the collider twice.
    if (t_Collider.m_Registered) return;
    // Pre-increment makes 1 the first id, as 0 means none given yet. A collider that is enabled
    // again keeps its id.
    if (t_Collider.m_Id == 0) t_Collider.m_Id = ++m_NextId;
    // Inserting by id puts a returning collider back in its old place: with 1 and 3 listed, 2
    // lands between them. The binary search in Unregister and the "first" result of OverlapBox
    // both rely on this order.
    const auto at = std::upper_bound(m_Colliders.begin(), m_Colliders.end(), t_Collider.m_Id,
                                     [](std::uint32_t id, const Collider2D* c) { return id < c->Id(); });
    m_Colliders.insert(at, &t_Collider);
    t_Collider.m_Registered = true;
    // Only a warning: the collider stays registered and is still handed to the trigger step, which
    // takes the whole list.
    const int layer = t_Collider.Layer();
    if (layer < 0 || layer > 31)
        Log::Warning("[Physics2D:Register] Collider on \"" + t_Collider.Name() + "\" has layer " +
                     std::to_string(layer) + ", outside 0..31: no layer mask will find it.");
}

void Physics2D::Unregister(Collider2D& t_Collider) {
    if (!t_Collider.m_Registered) return;
    const auto at = std::lower_bound(m_Colliders.begin(), m_Colliders.end(), t_Collider.m_Id,
                                     [](const Collider2D* c, std::uint32_t id) { return c->Id() < id; });
    if (at != m_Colliders.end() && *at == &t_Collider) m_Colliders.erase(at);
    // Cleared before the exit handlers run, so a nested Unregister of the same collider returns at
    // once.
    t_Collider.m_Registered = false;
    // Taken out first, so that queries made by the exit handlers no longer find it.
    m_Triggers.Remove(t_Collider);
}

void Physics2D::FixedStep() { m_Triggers.Step(m_Colliders); }

void Physics2D::OnSceneUnloaded() { m_Triggers.OnSceneUnloaded(); }

void Physics2D::WarnOnce(unsigned t_Kind, const char* t_Text) const {
    if ((m_Warned & t_Kind) != 0) return;
    m_Warned |= t_Kind;
    Log::Warning(t_Text);
}

bool Physics2D::Passes(const Collider2D& t_Collider, int t_LayerMask, QueryTriggers t_Triggers) const {
    // An object being destroyed can still have its collider in the list, so it is filtered here.
    if (t_Collider.GetGameObject().Destroyed()) return false;
    // The layer is read anew for each query, so a changed layer counts without registering again.
    if ((LayerBit(t_Collider.Layer()) & t_LayerMask) == 0) return false;
    if (!t_Collider.isTrigger) return true;
    if (t_Triggers == QueryTriggers::UseGlobal) return m_QueriesHitTriggers;
    return t_Triggers == QueryTriggers::Hit;
}

bool Physics2D::QuarterTurned(float t_Angle) const {
    if (t_Angle == 0.0f || !std::isfinite(t_Angle)) return false;
    // Folds sign and half turns away, since a box looks the same after 180 degrees: -90 and 270
    // both become 90, and 180 becomes 0.
    const double a = std::fmod(std::fabs(static_cast<double>(t_Angle)), 180.0);
    constexpr double kTolerance = 1e-3;
    // Angles just under a half turn, such as 179.9995, must count as unturned too; the tolerance
    // absorbs small errors in computed angles.
    if (a < kTolerance || a > 180.0 - kTolerance) return false;
    if (std::fabs(a - 90.0) < kTolerance) return true;
    WarnOnce(kWarnAngle,
             "[Physics2D] Boxes are axis-aligned: a query angle that is not a quarter turn is treated as 0.");
    return false;
}

bool Physics2D::MakeBox(const char* t_Query, Vector2 t_Center, Vector2 t_Size, float t_Angle, Aabb2D& t_Box) const {
    if (!Finite(t_Center) || !Finite(t_Size)) {
        WarnOnce(kWarnNonFinite,
                 (std::string("[Physics2D:") + t_Query + "] Non-finite position or size; nothing is found.").c_str());
        return false;
    }
    const bool turned = QuarterTurned(t_Angle);
    // A 2 x 1 box at 90 degrees becomes 1 x 2 around the same centre.
    t_Box = Aabb2D::FromCenterSize(t_Center.x, t_Center.y, turned ? t_Size.y : t_Size.x, turned ? t_Size.x : t_Size.y);
    return true;
}

Collider2D* Physics2D::OverlapBox(Vector2 t_Center, Vector2 t_Size, float t_Angle, int t_LayerMask,
                                  QueryTriggers t_Triggers) const {
    Aabb2D query;
    if (!MakeBox("OverlapBox", t_Center, t_Size, t_Angle, query)) return nullptr;
    for (Collider2D* c : m_Colliders) {
        if (!Passes(*c, t_LayerMask, t_Triggers)) continue;
        // CollectShapes appends, so boxes of the previous collider must go first. An override of
        // it must not start a query itself, as that would overwrite this list.
        m_Shapes.clear();
        c->CollectShapes(query, m_Shapes);
        for (const ColliderShape& s : m_Shapes)
            if (s.box.OverlapsStrictly(query)) return c;
    }
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 t_Center, Vector2 t_Size, float t_Angle, int t_LayerMask,
                                                  QueryTriggers t_Triggers) const {
    std::vector<Collider2D*> found;
    Aabb2D query;
    if (!MakeBox("OverlapBoxAll", t_Center, t_Size, t_Angle, query)) return found;
    for (Collider2D* c : m_Colliders) {
        if (!Passes(*c, t_LayerMask, t_Triggers)) continue;
        m_Shapes.clear();
        c->CollectShapes(query, m_Shapes);
        // Stops at the first overlapping box, so a collider with several of them is listed once.
        if (std::any_of(m_Shapes.begin(), m_Shapes.end(),
                        [&](const ColliderShape& s) { return s.box.OverlapsStrictly(query); }))
            found.push_back(c);
    }
    return found;
}

bool Physics2D::MakeRayCast(const char* t_Query, Vector2 t_Origin, Vector2 t_Direction, float t_Distance,
                            Vector2 t_Size, float t_Angle, Cast& t_Cast) const {
    // The distance is tested for NaN only, because infinity is its default and means unbounded.
    if (!Finite(t_Origin) || !Finite(t_Direction) || !Finite(t_Size) || std::isnan(t_Distance)) {
        WarnOnce(kWarnNonFinite, (std::string("[Physics2D:") + t_Query +
                                  "] Non-finite origin, direction, size or distance; "
                                  "nothing is found.")
                                     .c_str());
        return false;
    }
    double distance = t_Distance;
    if (distance < 0.0) {
        WarnOnce(kWarnNegativeDistance,
                 (std::string("[Physics2D:") + t_Query + "] Negative distance; only colliders at the origin are found.")
                     .c_str());
        distance = 0.0;
    }
    const bool turned = QuarterTurned(t_Angle);
    t_Cast.originX = t_Origin.x;
    t_Cast.originY = t_Origin.y;
    t_Cast.dirX = t_Direction.x;
    t_Cast.dirY = t_Direction.y;
    // Sizes may be negative; only their magnitude counts. Rays pass an empty size and so sweep a
    // point.
    t_Cast.halfX = std::fabs(static_cast<double>(turned ? t_Size.y : t_Size.x)) * 0.5;
    t_Cast.halfY = std::fabs(static_cast<double>(turned ? t_Size.x : t_Size.y)) * 0.5;
    // t counts multiples of the direction as given, not world units: direction (3, 4) has unit 5,
    // so a distance of 10 becomes maxT 2.
    const double unit = std::hypot(t_Cast.dirX, t_Cast.dirY);
    t_Cast.unitLength = unit;
    // Zero stands for unbounded here and makes RunCast report a fraction of 0.
    t_Cast.length = std::isinf(distance) ? 0.0 : distance;
    // A zero direction goes nowhere: the cast only finds what contains its origin.
    t_Cast.maxT = unit > 0.0 ? distance / unit : 0.0;
    return true;
}

bool Physics2D::MakeSegmentCast(Vector2 t_Start, Vector2 t_End, Cast& t_Cast) const {
    if (!Finite(t_Start) || !Finite(t_End)) {
        WarnOnce(kWarnNonFinite, "[Physics2D:Linecast] Non-finite start or end; nothing is found.");
        return false;
    }
    t_Cast.originX = t_Start.x;
    t_Cast.originY = t_Start.y;
    // The difference of two floats is exact in a double: the segment's direction is exact.
    t_Cast.dirX = static_cast<double>(t_End.x) - t_Start.x;
    t_Cast.dirY = static_cast<double>(t_End.y) - t_Start.y;
    t_Cast.unitLength = std::hypot(t_Cast.dirX, t_Cast.dirY);
    t_Cast.length = t_Cast.unitLength;
    // The direction spans the whole segment, so t runs from 0 to 1. A segment of no length keeps
    // maxT 0 and finds only boxes whose interior holds its start.
    t_Cast.maxT = t_Cast.unitLength > 0.0 ? 1.0 : 0.0;
    return true;
}

std::vector<RaycastHit2D> Physics2D::RunCast(const Cast& t_Cast, int t_LayerMask, QueryTriggers t_Triggers,
                                             bool t_FirstOnly) const {
    std::vector<RaycastHit2D> hits;
    const Cast& q = t_Cast;

    // Everything the cast can reach lies in its swept box; an unbounded ray sweeps to infinity.
    auto sweptRange = [&](double origin, double dir, double half, double& lo, double& hi) {
        // An axis without movement stays at the origin: an unbounded ray along x gets an infinite
        // range in x but only its own height in y. CollectShapes must therefore cope with infinite
        // region edges.
        double end = origin;
        if (dir != 0.0 && q.maxT > 0.0)
            end = std::isinf(q.maxT) ? std::copysign(std::numeric_limits<double>::infinity(), dir)
                                     : origin + dir * q.maxT;
        lo = std::min(origin, end) - half;
        hi = std::max(origin, end) + half;
    };
    Aabb2D region;
    sweptRange(q.originX, q.dirX, q.halfX, region.minX, region.maxX);
    sweptRange(q.originY, q.dirY, q.halfY, region.minY, region.maxY);

    // Keeps the box as collected, not the grown one, because contact points lie on the collider's
    // real faces.
    struct Found {
        double t;
        int axis;
        Collider2D* collider;
        ColliderShape shape;
    };
    std::vector<Found> found;
    for (Collider2D* c : m_Colliders) {
        if (!Passes(*c, t_LayerMask, t_Triggers)) continue;
        m_Shapes.clear();
        c->CollectShapes(region, m_Shapes);
        for (const ColliderShape& s : m_Shapes) {
            // A box sweeping into a box is its centre sweeping into the box grown by its half size.
            const Sweep sweep =
                SweepPoint(s.box.Expanded(q.halfX, q.halfY), q.originX, q.originY, q.dirX, q.dirY, q.maxT);
            // Each box entered is a hit of its own, so a collider with several boxes can appear
            // more than once in the results. A face reached exactly at maxT is no hit.
            if (sweep.hit) found.push_back({sweep.t, sweep.axis, c, s});
        }
    }
    // Id and order settle equal times, so the result does not hang on std::sort, which gives no
    // promise about the order of equal elements.
    const auto nearer = [](const Found& a, const Found& b) {
        if (a.t != b.t) return a.t < b.t;
        if (a.collider->Id() != b.collider->Id()) return a.collider->Id() < b.collider->Id();
        return a.shape.order < b.shape.order;
    };
    if (t_FirstOnly && !found.empty()) {
        // Taken as a copy because assign must not be given a reference into the vector it
        // overwrites. Finding the minimum also spares a full sort.
        const Found best = *std::min_element(found.begin(), found.end(), nearer);
        found.assign(1, best);
    } else {
        std::sort(found.begin(), found.end(), nearer);
    }

    hits.reserve(found.size());
    for (const Found& f : found) {
        const Aabb2D& box = f.shape.box;
        // The cast's centre at the time of the hit; the coordinate across the crossed face is
        // replaced below by an exact one.
        double cx = q.originX + f.t * q.dirX;
        double cy = q.originY + f.t * q.dirY;
        RaycastHit2D hit;
        hit.collider = f.collider;
        double px = 0.0, py = 0.0;
        if (f.axis == 0) {
            // Put the crossing exactly on the face, free of the rounding of t.
            px = q.dirX > 0.0 ? box.minX : box.maxX;
            // The centre stops half a box short of the face: moving right with halfX 0.5 into a
            // box 3..4, px is 3 and cx is 2.5.
            cx = q.dirX > 0.0 ? box.minX - q.halfX : box.maxX + q.halfX;
            py = MiddleOfContact(cy, q.halfY, box.minY, box.maxY);
            hit.normal = {q.dirX > 0.0 ? -1.0f : 1.0f, 0.0f};
        } else if (f.axis == 1) {
            py = q.dirY > 0.0 ? box.minY : box.maxY;
            cy = q.dirY > 0.0 ? box.minY - q.halfY : box.maxY + q.halfY;
            px = MiddleOfContact(cx, q.halfX, box.minX, box.maxX);
            hit.normal = {0.0f, q.dirY > 0.0 ? -1.0f : 1.0f};
        } else {
            // The cast began inside, so t is 0 and the centre is the origin. The point is the
            // middle of the overlap, which for a ray is the origin itself.
            px = MiddleOfContact(cx, q.halfX, box.minX, box.maxX);
            py = MiddleOfContact(cy, q.halfY, box.minY, box.maxY);
            // Without a direction there is nothing to oppose, and the normal keeps its initial
            // value.
            if (q.unitLength > 0.0) hit.normal = ToFloat(-q.dirX / q.unitLength, -q.dirY / q.unitLength);
        }
        hit.point = ToFloat(px, py);
        hit.centroid = ToFloat(cx, cy);
        // Measured to the corrected centre rather than taken from t, so it agrees with the
        // centroid. In the example above, a start at x 0 gives 2.5.
        const double distance = std::hypot(cx - q.originX, cy - q.originY);
        hit.distance = static_cast<float>(distance);
        // Rounding could push the quotient just past 1, hence the cap. A distance of 2.5 on a cast
        // of length 10 gives 0.25.
        hit.fraction = q.length > 0.0 ? static_cast<float>(std::min(distance / q.length, 1.0)) : 0.0f;
        hits.push_back(hit);
    }
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 t_Origin, Vector2 t_Direction, float t_Distance, int t_LayerMask,
                                QueryTriggers t_Triggers) const {
    Cast cast;
    if (!MakeRayCast("Raycast", t_Origin, t_Direction, t_Distance, {}, 0.0f, cast)) return {};
    std::vector<RaycastHit2D> hits = RunCast(cast, t_LayerMask, t_Triggers, true);
    // A default RaycastHit2D stands for a miss, so callers check its collider.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 t_Origin, Vector2 t_Direction, float t_Distance,
                                                int t_LayerMask, QueryTriggers t_Triggers) const {
    Cast cast;
    if (!MakeRayCast("RaycastAll", t_Origin, t_Direction, t_Distance, {}, 0.0f, cast)) return {};
    return RunCast(cast, t_LayerMask, t_Triggers, false);
}

RaycastHit2D Physics2D::Linecast(Vector2 t_Start, Vector2 t_End, int t_LayerMask, QueryTriggers t_Triggers) const {
    Cast cast;
    if (!MakeSegmentCast(t_Start, t_End, cast)) return {};
    std::vector<RaycastHit2D> hits = RunCast(cast, t_LayerMask, t_Triggers, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 t_Start, Vector2 t_End, int t_LayerMask,
                                                 QueryTriggers t_Triggers) const {
    Cast cast;
    if (!MakeSegmentCast(t_Start, t_End, cast)) return {};
    return RunCast(cast, t_LayerMask, t_Triggers, false);
}

RaycastHit2D Physics2D::BoxCast(Vector2 t_Origin, Vector2 t_Size, float t_Angle, Vector2 t_Direction, float t_Distance,
                                int t_LayerMask, QueryTriggers t_Triggers) const {
    Cast cast;
    // The angle affects only the box's sides; the direction is used as given and is not turned
    // with it.
    if (!MakeRayCast("BoxCast", t_Origin, t_Direction, t_Distance, t_Size, t_Angle, cast)) return {};
    std::vector<RaycastHit2D> hits = RunCast(cast, t_LayerMask, t_Triggers, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 t_Origin, Vector2 t_Size, float t_Angle, Vector2 t_Direction,
                                                float t_Distance, int t_LayerMask, QueryTriggers t_Triggers) const {
    Cast cast;
    if (!MakeRayCast("BoxCastAll", t_Origin, t_Direction, t_Distance, t_Size, t_Angle, cast)) return {};
    return RunCast(cast, t_LayerMask, t_Triggers, false);
}

}  // namespace eng
