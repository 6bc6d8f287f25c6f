#pragma once
// What the built-in player knows of the level when it decides a turn: the tiles it may walk on,
// where it stands, its health and rounds, the enemies, and the items that lie about. It is a
// plain snapshot, read from the scene once per decision (AutoplayEyes) or drawn by a test, so the
// decision itself (AutoplayBrain) is a pure function that a small text maze can check.

#include <vector>

#include "doors/GameTypes.hpp"

namespace qm {

struct LevelView {
    struct Thing {
        Vector2Int tile;
        ItemType type = ItemType::UNKNOWN;
    };

    int columns = 0;
    int rows = 0;
    // columns * rows, indexed x * rows + y: a floor tile (walls, fences and the outside are not).
    std::vector<bool> floor;

    Vector2Int player{0, 0};
    int health = 0;
    int maxHealth = 0;
    int ammo = 0;
    int maxAmmo = 0;
    // How many tiles a shot reaches.
    int range = 0;
    // The car waits for the gas can.
    bool carLocked = true;
    // The player's turns skipped in a row so far (the watcher's memory, not the level's).
    int waitedTurns = 0;

    std::vector<Vector2Int> enemies;
    std::vector<Thing> items;

    bool Inside(Vector2Int t_Tile) const {
        return t_Tile.x >= 0 && t_Tile.y >= 0 && t_Tile.x < columns && t_Tile.y < rows;
    }
    bool IsFloor(Vector2Int t_Tile) const {
        return Inside(t_Tile) && floor[static_cast<std::size_t>(t_Tile.x * rows + t_Tile.y)];
    }
};

// Walked into rather than stepped on: the box opens. Every other item, the car too, is stepped on.
constexpr bool IsSolidItem(ItemType t_Type) { return t_Type == ItemType::ITEMBOX; }

}  // namespace qm
