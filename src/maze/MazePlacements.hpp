#pragma once
// What the maze asked for while it populated a level, in request order: the car, the gas can,
// the player, the item boxes and the enemies. The maze records it whatever doors it was given,
// so that tests and the `maze` debug command can read where everything went.

#include <vector>

#include "doors/GameTypes.hpp"

namespace qm {

struct MazeEnemyPlacement {
    Vector2Int position;
    // The kind the maze's own stand-in drew; UNKNOWN when an enemy master took the request.
    EnemyType type = EnemyType::UNKNOWN;
    bool operator==(const MazeEnemyPlacement&) const = default;
};

struct MazePlacements {
    Vector2Int car{-1, -1};
    Vector2Int gas{-1, -1};
    Vector2Int player{-1, -1};
    std::vector<Vector2Int> itemBoxes;
    std::vector<MazeEnemyPlacement> enemies;

    void Clear() { *this = MazePlacements{}; }
};

}  // namespace qm
