/*
 * Builds the item master first because the HUD takes its m_CarItem, then fills the three doors and
 * hands the set out again, since both were built before those doors were filled.
 */
#include "ui/ItemsAndMenus.hpp"

#include "items/CarItem.hpp"
#include "items/ItemMaster.hpp"
#include "items/ItemTemplates.hpp"
#include "ui/MenuScreens.hpp"
#include "ui/UIMaster.hpp"
#include "upgrades/GUIUpgradeMenuV2.hpp"

namespace qm {

ItemsAndMenus BuildItemsAndMenus(eng::World& t_World, GameDoors& t_Doors) {
    ItemsAndMenus built;
    built.items = &BuildItemMaster(t_World, t_Doors);
    built.hud = &BuildUserInterface(t_World, t_Doors, built.items->m_CarItem);
    t_Doors.m_ItemMaster = *built.items;
    t_Doors.m_UIMaster = *built.hud;
    t_Doors.m_UpgradeMenu = *built.hud->m_UpgradeMenu;
    built.items->SetDoors(t_Doors);
    built.hud->SetDoors(t_Doors);
    return built;
}

}  // namespace qm
