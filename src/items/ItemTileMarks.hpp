#pragma once
// The items' one reach into the maze's occupancy grid: a used pick-up or an opened box frees its
// tile, a restored box marks it again. Tiles outside the maze (pool rest positions) are ignored.

#include "doors/GameTypes.hpp"

namespace qm::ItemTileMarks {

void Mark(TileType t_Type, Vector2Int t_Tile);

}  // namespace qm::ItemTileMarks
