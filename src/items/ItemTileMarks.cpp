/*
 * Writes an item's tile state into the current maze, doing nothing without a generator, a maze or
 * a valid tile.
 */
#include "items/ItemTileMarks.hpp"

#include "maze/MazeGenerator.hpp"

namespace qm::ItemTileMarks {

void Mark(TileType t_Type, Vector2Int t_Tile) {
    MazeGenerator* maze = MazeGenerator::m_Instance;
    if (maze == nullptr || !maze->m_DynamicMaze || !maze->m_DynamicMaze->Contains(t_Tile)) return;
    maze->UpdateMazePosition(t_Type, t_Tile, t_Tile);
}

}  // namespace qm::ItemTileMarks
