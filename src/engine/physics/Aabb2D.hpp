#pragma once
// The geometry under every physics query: an axis-aligned box in world space and the sweep of a
// point through one (the slab method).
//
// Everything here works in double precision. World positions are floats, and the difference of
// two floats, the product of two floats and the half of a float are all exact in a double; so a
// box edge and the distance from a query's origin to it carry no rounding at all, and two slab
// times that are equal in exact arithmetic come out as the same double (a correctly rounded
// quotient of exact operands). That is what keeps queries on the tile grid exact: a sight line
// through the shared corner of four tiles meets the two side tiles at the same time on both axes
// and so enters neither of them.
//
// Contact rule, the same for overlaps, rays, segments and box casts: only interiors count. Two
// boxes that share an edge or a corner do not overlap, and a cast hits a box only if its path
// enters the box's interior; grazing along a face or passing exactly through a corner is no hit.

#include <cmath>

namespace eng {

struct Aabb2D {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;

    // Inline: these run for every candidate box of every query.
    static Aabb2D FromCenterSize(double t_CenterX, double t_CenterY, double t_Width, double t_Height) {
        const double hx = std::fabs(t_Width) * 0.5;
        const double hy = std::fabs(t_Height) * 0.5;
        return {t_CenterX - hx, t_CenterY - hy, t_CenterX + hx, t_CenterY + hy};
    }

    // Interiors intersect; shared edges or corners do not count. Written so that a NaN anywhere
    // makes the answer false.
    bool OverlapsStrictly(const Aabb2D& t_Other) const {
        return minX < t_Other.maxX && t_Other.minX < maxX && minY < t_Other.maxY && t_Other.minY < maxY;
    }
    // The closed boxes meet (touching counts); used to gather candidates before the exact test.
    bool Touches(const Aabb2D& t_Other) const {
        return minX <= t_Other.maxX && t_Other.minX <= maxX && minY <= t_Other.maxY && t_Other.minY <= maxY;
    }
    Aabb2D Expanded(double t_HalfWidth, double t_HalfHeight) const {
        return {minX - t_HalfWidth, minY - t_HalfHeight, maxX + t_HalfWidth, maxY + t_HalfHeight};
    }
};

// Where a point moving along origin + t * direction, 0 <= t <= tMax, first enters the interior
// of a box.
struct Sweep {
    static constexpr int kStartedInside = -1;
    bool hit = false;
    double t = 0.0;
    // The axis (0 = x, 1 = y) whose face was crossed, or kStartedInside when the origin already
    // lay in the interior. Entering exactly through a corner reports the x axis.
    int axis = kStartedInside;
};

// The slab method on the open box. A zero direction tests whether the origin lies inside.
// An origin on the boundary moving inwards hits at t = 0 through that face.
Sweep SweepPoint(const Aabb2D& t_Box, double t_OriginX, double t_OriginY, double t_DirX, double t_DirY, double t_MaxT);

}  // namespace eng
