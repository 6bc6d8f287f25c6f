/*
 * Takes a snapshot of the level for AutoplayBrain to decide on. Maze, player, weapon, enemies and
 * items are read in turn into a fresh LevelView; a missing maze or weapon leaves its fields at
 * their defaults. Autoplayer adds the count of waited turns itself.
 */
#include "autoplay/AutoplayEyes.hpp"

#include "characters/RangedPlayer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "items/CarItem.hpp"
#include "items/Item.hpp"
#include "items/ItemMaster.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"
#include "weapons/PlayerWeaponController.hpp"
#include "weapons/WeaponData.hpp"

namespace qm {

namespace {

// Only the tile's kind counts here; enemies and solid items standing on floor are ruled out later,
// by the brain's own checks.
bool FloorValue(TileType t_Type) {
    switch (t_Type) {
        case TileType::PATH:
        case TileType::DECORATION:
        case TileType::ITEM:
        case TileType::CHARACTER: return true;
        default: return false;
    }
}

}  // namespace

LevelView LookAtLevel(const eng::World& t_World, const GameMaster& t_Run, const RangedPlayer& t_Player) {
    LevelView view;
    if (const MazeGenerator* maze = MazeGenerator::m_Instance) {
        view.columns = maze->GetColumns();
        view.rows = maze->GetRows();
        // Stored column by column: with 5 rows, tile (2, 3) is entry 2 * 5 + 3 = 13. Entries whose
        // tile is null stay false.
        view.floor.assign(static_cast<std::size_t>(view.columns * view.rows), false);
        for (int x = 0; x < view.columns; ++x)
            for (int y = 0; y < view.rows; ++y)
                if (const MazeTile* tile = maze->GetMazeTile({x, y}))
                    view.floor[static_cast<std::size_t>(x * view.rows + y)] = FloorValue(tile->Value);
    }
    view.player = t_Player.GetTilePosition();
    view.health = t_Player.GetHealthPoints();
    // The player's m_HealthPoints serves as the maximum, while GetHealthPoints gives the current
    // value.
    view.maxHealth = t_Player.m_HealthPoints;
    if (const PlayerWeaponController* gun = t_Player.GetWeaponController()) {
        view.ammo = gun->GetCurrentAmmo();
        if (const WeaponData* weapon = gun->GetEquippedWeaponData()) {
            view.maxAmmo = weapon->GetMaxAmmo();
            view.range = weapon->GetRange();
        }
    }
    // Dead or inactive enemies are left out, so they neither block a walk nor draw a shot.
    for (const Character* enemy : t_Run.m_LevelCharacters)
        if (enemy != nullptr && !enemy->IsDead() && enemy->GetGameObject().ActiveInHierarchy())
            view.enemies.push_back(enemy->GetTilePosition());
    const std::vector<Item*> items =
        ItemMaster::m_Instance != nullptr ? ItemMaster::m_Instance->LiveItems() : t_World.FindObjectsOfType<Item>();
    for (const Item* item : items) {
        if (!item->m_Spawned || item->m_CurrentUses <= 0) continue;
        view.items.push_back({ToTile(item->GetTransform().Position()), item->GetItemType()});
        if (const auto* car = dynamic_cast<const CarItem*>(item)) view.carLocked = car->IsLocked();
    }
    return view;
}

}  // namespace qm
