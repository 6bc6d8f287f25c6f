#pragma once
// Where templates and pooled objects wait while they are not in play. It lies far outside any
// maze the game builds (at most 17 x 17 tiles from the origin) and off camera, so a character or
// item placed from there never clears or marks a tile of the current maze, and a corpse left
// there is never seen.

#include "doors/GameTypes.hpp"

namespace qm {

inline constexpr Vector2Int kRestTile{-64, -64};
inline constexpr Vector3 kRestPosition{-64.0f, -64.0f, 0.0f};

}  // namespace qm
