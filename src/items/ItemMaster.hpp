#pragma once
// The single owner of every item in a level and of the run's item counters. It spawns items on
// request from three pools (health, ammunition, item boxes) and three single items (the gas
// can, the car, the upgrade pick-up), resets them all at the start of each level, and keeps the
// counters that steer the item boxes: how many boxes a level gets, how many upgrade pick-ups are
// still to be handed out this week, how many boxes were spawned and opened, and the share of
// health among the health and ammunition items that boxes produced. It also holds the upgrades
// the player has found and not yet spent.
//
// Every counter change re-writes the whole state into the cached Items file; the run controller
// commits it at its save points.

#include "core/ObjectPool.hpp"
#include "core/SaveFiles.hpp"
#include "doors/GameDoors.hpp"
#include "doors/IItemMaster.hpp"

namespace eng {
class SaveStore;
}

namespace qm {

class CarItem;
class Item;
class KeyItem;
class UpgradeItem;

class ItemMaster : public eng::Component, public IItemMaster {
public:
    static constexpr const char* kItemsFile = SaveFiles::kItems;
    static inline ItemMaster* m_Instance = nullptr;

    ObjectPool* HealthItemPool = nullptr;
    ObjectPool* AmmoItemPool = nullptr;
    ObjectPool* ItemBoxPool = nullptr;
    KeyItem* m_GasItem = nullptr;
    CarItem* m_CarItem = nullptr;
    UpgradeItem* m_UpgradeItem = nullptr;

    int m_ItemBoxPerWeek = 1;
    int m_UpgradesToSpawn = 0;
    int m_AvailableUpgrades = 0;
    int m_ItemBoxSpawnedThisWeek = 0;
    int m_ItemBoxSpawned = 0;
    int m_ItemBoxesOpenedThisWeek = 0;
    int m_ItemBoxesOpened = 0;
    float m_ItemSpawnRatio = 0.0f;
    int m_HealthItemsSpawned = 0;
    int m_AmmoItemsSpawned = 0;

    void Awake() override;
    void OnDestroy() override;

    // Hands the doors to every item it owns (and to those its pools hold).
    void SetDoors(const GameDoors& t_Doors);
    const GameDoors& Doors() const { return m_Doors; }

    // A tile position (the maze): pooled kinds spawn uncounted; single items move there.
    PooledObject* Spawn(ItemType t_Type, Vector2 t_SpawnLocation);
    // An item box's loot at its loot point: health and ammunition are counted.
    PooledObject* Spawn(ItemType t_Type, eng::Transform& t_SpawnTransform);

    void RequestSpawn(ItemType t_Type, Vector2 t_SpawnLocation) override { Spawn(t_Type, t_SpawnLocation); }
    void SetItemBoxesPerWeek(int t_ItemBoxPerWeek) override;
    void ResetItems() override;
    void ResetWeeklyItemBoxChance() override;
    void SetUpgradesToSpawn(int t_Upgrades) override;
    int GetAvailableUpgrades() const override { return m_AvailableUpgrades; }
    bool RequestUseUpgrade() override;
    int GetItemBoxPerWeek() const override { return m_ItemBoxPerWeek; }
    void CacheState() override;
    void LoadState() override;
    void DeleteState();

    // The items lying in the level, active and not being destroyed, in the order the world made
    // their objects: what World::FindObjectsOfType<Item>() finds, without searching the world.
    std::vector<Item*> LiveItems() const;

    void RequestAddUpgrade();
    void UpgradeSpawned();
    void ItemBoxSpawned();
    void ItemBoxOpened();
    float CalculateItemSpawnRatio() const;
    int GetUpgradesToSpawn() const { return m_UpgradesToSpawn; }
    int GetItemBoxSpawnedThisWeek() const { return m_ItemBoxSpawnedThisWeek; }
    float GetItemSpawnRatio() const { return m_ItemSpawnRatio; }

private:
    eng::SaveStore& Store() const;
    PooledObject* SpawnSingle(ItemType t_Type, Vector3 t_Position);

    GameDoors m_Doors;
};

}  // namespace qm
