#include "engine/physics/Aabb2D.hpp"

#include <cmath>
#include <limits>
#include <utility>

namespace eng {

Sweep SweepPoint(const Aabb2D& t_Box, double t_OriginX, double t_OriginY, double t_DirX, double t_DirY, double t_MaxT) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double origin[2] = {t_OriginX, t_OriginY};
    const double dir[2] = {t_DirX, t_DirY};
    const double lo[2] = {t_Box.minX, t_Box.minY};
    const double hi[2] = {t_Box.maxX, t_Box.maxY};

    // The point is inside the open box for t in the open interval (enter, exit).
    double enter = -kInfinity;
    double exit = kInfinity;
    int enterAxis = Sweep::kStartedInside;
    for (int k = 0; k < 2; ++k) {
        if (dir[k] == 0.0) {
            // Parallel to this slab: inside it for all t or never (on its boundary is never).
            if (!(lo[k] < origin[k] && origin[k] < hi[k])) return {};
            continue;
        }
        double t1 = (lo[k] - origin[k]) / dir[k];
        double t2 = (hi[k] - origin[k]) / dir[k];
        if (std::isnan(t1) || std::isnan(t2)) return {};
        if (t1 > t2) std::swap(t1, t2);
        // Strictly later only: at a corner the x axis, looked at first, keeps the entry.
        if (t1 > enter) {
            enter = t1;
            enterAxis = k;
        }
        if (t2 < exit) exit = t2;
    }
    // An empty interval means the path only touches the boundary (an edge or a corner).
    if (!(enter < exit) || !(exit > 0.0) || !(enter < t_MaxT)) return {};
    if (enter < 0.0) return {true, 0.0, Sweep::kStartedInside};
    // An origin on a face gives -0.0 for that slab; report a plain zero.
    return {true, enter == 0.0 ? 0.0 : enter, enterAxis};
}

}  // namespace eng
