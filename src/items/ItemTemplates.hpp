#pragma once
// The item templates and the item master of the game scene. Each pick-up is one object with its
// trigger (tag "Item", default layer), its picture (a sprite and the kind's state machine from
// assets/anim/items) and its item component; the item box is solid (tag
// "Collision_Interactable", interactables' layer) with a loot point the opening lifts; the car
// adds its engine, its padlock and a moving body carrying the killer trigger.
//
// The item master, its pools and the single items all wait at the rest position, far outside
// any maze, so an item back in its pool is never seen and never marks a tile.

#include "doors/GameDoors.hpp"

namespace eng {
class World;
}

namespace qm {

class ItemMaster;

namespace ItemTemplateNames {
constexpr const char* kHealth = "Health Item";
constexpr const char* kAmmo = "Ammo Item";
constexpr const char* kItemBox = "Item Box";
constexpr const char* kGasCan = "Gas Can";
constexpr const char* kCar = "CarItem";
constexpr const char* kUpgrade = "Upgrade Item";
}  // namespace ItemTemplateNames

struct ItemPoolSizes {
    int health = 8;
    int ammo = 8;
    int itemBoxes = 6;
};

// Registers the three pooled templates (health, ammunition, item box) with the world.
void RegisterItemTemplates(eng::World& t_World);

// Builds the item master with its pools and single items, hands it the doors, and returns it.
// The caller puts it into the doors it hands out (m_ItemMaster).
ItemMaster& BuildItemMaster(eng::World& t_World, const GameDoors& t_Doors, ItemPoolSizes t_Sizes = {});

}  // namespace qm
