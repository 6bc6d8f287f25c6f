#pragma once
// The one call the game scene makes for the day's items and the menus at its end: it builds the
// item master (pools, the gas can, the car, the upgrade pick-up) and the HUD coordinator with
// the car prompt and the upgrade menu, puts them into the scene's doors (m_ItemMaster,
// m_UIMaster, m_UpgradeMenu) and hands the completed doors to all of them.
//
// Call it once the other doors of the set are filled (the run controller above all); when the
// set changes later, hand it again with SetDoors on the item master and the HUD.

#include "doors/GameDoors.hpp"

namespace eng {
class World;
}

namespace qm {

class ItemMaster;
class UIMaster;

struct ItemsAndMenus {
    ItemMaster* items = nullptr;
    UIMaster* hud = nullptr;
};

ItemsAndMenus BuildItemsAndMenus(eng::World& t_World, GameDoors& t_Doors);

}  // namespace qm
