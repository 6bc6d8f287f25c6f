#pragma once
// The item master's door: the day's pick-ups, item boxes, gas can and car, and the item save
// entries. The run controller calls it around level starts, week starts and save points; the
// maze calls RequestSpawn while it populates a level (car, gas can, item boxes). The null object
// spawns nothing and holds no upgrades: a day without items (rule tests, the maze command).

#include "doors/GameTypes.hpp"

namespace qm {

class IItemMaster {
public:
    virtual ~IItemMaster() = default;
    static IItemMaster& Null();

    // Places one item of the type at the tile position (CAR, GASCAN, ITEMBOX, and the loot kinds).
    virtual void RequestSpawn(ItemType t_Type, Vector2 t_SpawnLocation) = 0;
    virtual void SetItemBoxesPerWeek(int t_ItemBoxPerWeek) = 0;
    // Takes every item of the last level out of play.
    virtual void ResetItems() = 0;
    virtual void ResetWeeklyItemBoxChance() = 0;
    virtual void SetUpgradesToSpawn(int t_Upgrades) = 0;
    // m_AvailableUpgrades: upgrades the player holds and has not spent.
    virtual int GetAvailableUpgrades() const = 0;
    // Spends one held upgrade (the upgrade menu's pick); false with none held.
    virtual bool RequestUseUpgrade() = 0;
    // m_ItemBoxPerWeek: how many item boxes the maze places in this level.
    // m_ItemBoxPerWeek: the item boxes the maze places in today's level (the run controller sets it
    // each day); the maze reads it here and nowhere else.
    virtual int GetItemBoxPerWeek() const = 0;
    virtual void CacheState() = 0;
    virtual void LoadState() = 0;
};

class NullItemMaster : public IItemMaster {
public:
    void RequestSpawn(ItemType, Vector2) override {}
    void SetItemBoxesPerWeek(int) override {}
    void ResetItems() override {}
    void ResetWeeklyItemBoxChance() override {}
    void SetUpgradesToSpawn(int) override {}
    int GetAvailableUpgrades() const override { return 0; }
    bool RequestUseUpgrade() override { return false; }
    int GetItemBoxPerWeek() const override { return 0; }
    void CacheState() override {}
    void LoadState() override {}
};

inline IItemMaster& IItemMaster::Null() {
    static NullItemMaster s_Null;
    return s_Null;
}

}  // namespace qm
