#pragma once
// The built-in player's judgement: given what it sees (LevelView), what to do with this turn.
// It plays like a careful beginner, not like a solver: it knifes an enemy beside it, shoots one
// standing in a clear line within reach while rounds are left, walks to health when hurt and to
// ammunition when low, picks up an upgrade, opens a box that is not far off, fetches the gas can,
// then drives off in the car. A turn with nowhere useful to go is skipped; after a few such turns
// the enemies that cut the way off are fought through. It draws no random
// numbers at all, so it never changes the run's random streams and the same level always gets
// the same turn: a resumed day plays on exactly as it would have.

#include <optional>

#include "autoplay/LevelView.hpp"

namespace qm {

struct AutoplayAction {
    enum class Kind { Skip, Step, Shoot };
    Kind kind = Kind::Skip;
    // A unit grid direction for Step (which also knifes an enemy or uses a solid item) and Shoot.
    Vector2Int direction{0, 0};
    bool operator==(const AutoplayAction&) const = default;
};

class AutoplayBrain {
public:
    // Boxes farther than this many steps are left alone.
    static constexpr int kBoxDetour = 12;
    // Turns waited, cut off from the goal, before the player goes through the enemies in its way.
    static constexpr int kPatience = 8;
    // The most steps a walk round the enemies may add to the walk through them.
    static constexpr int kDetourAroundEnemies = 4;

    static AutoplayAction Decide(const LevelView& t_View);

    // The first step of a shortest walk from the player onto t_Goal (or, for a solid goal, into
    // it from a tile beside it); nullopt when enemies or walls cut it off (walls only, with
    // t_ThroughEnemies). Ties go to the direction first in the order down, up, left, right.
    static std::optional<Vector2Int> FirstStepTowards(const LevelView& t_View, Vector2Int t_Goal, bool t_Solid,
                                                      int* t_Distance = nullptr, bool t_ThroughEnemies = false);
    // The direction of an enemy in a clear straight line within reach, if any.
    static std::optional<Vector2Int> ShotAt(const LevelView& t_View);
};

}  // namespace qm
