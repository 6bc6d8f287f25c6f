/*
 * Routes spawn requests to a pool or to one of three single items, and keeps the counters that
 * steer what later boxes give. A box reports back here as it spawns and opens, and its loot comes
 * through the transform overload of Spawn, which shifts the health share the next box draws
 * against. Saving and loading walk the same counter table, then pass the call on to the pools and
 * single items. SetDoors has to run before an upgrade is added or spent or a state is loaded,
 * because those paths use the UI door without a check.
 */
#include "items/ItemMaster.hpp"

#include <algorithm>

#include "core/SaveKeys.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/SaveStore.hpp"
#include "engine/store/Storage.hpp"
#include "items/CarItem.hpp"
#include "items/Item.hpp"

namespace qm {

namespace {

constexpr const char* kUnknownItem = "ItemMaster: Unknown Item requested to spawn!";

// Ties a save key to the member it stores. CacheState and LoadState both loop over the table
// below, so a counter added there is saved and restored without further code.
struct Counter {
    const char* key;
    int ItemMaster::*field;
};

// m_ItemSpawnRatio is left out because LoadState works it out again from the health and ammunition
// counts.
constexpr Counter kCounters[] = {
    {SaveKeys::Items::kItemBoxPerWeek, &ItemMaster::m_ItemBoxPerWeek},
    {SaveKeys::Items::kUpgradesToSpawn, &ItemMaster::m_UpgradesToSpawn},
    {SaveKeys::Items::kAvailableUpgrades, &ItemMaster::m_AvailableUpgrades},
    {SaveKeys::Items::kItemBoxSpawnedThisWeek, &ItemMaster::m_ItemBoxSpawnedThisWeek},
    {SaveKeys::Items::kItemBoxSpawned, &ItemMaster::m_ItemBoxSpawned},
    {SaveKeys::Items::kItemBoxesOpenedThisWeek, &ItemMaster::m_ItemBoxesOpenedThisWeek},
    {SaveKeys::Items::kItemBoxesOpened, &ItemMaster::m_ItemBoxesOpened},
    {SaveKeys::Items::kHealthItemsSpawned, &ItemMaster::m_HealthItemsSpawned},
    {SaveKeys::Items::kAmmoItemsSpawned, &ItemMaster::m_AmmoItemsSpawned},
};

template <class F>
void ForEachPool(ItemMaster& t_Master, F&& t_Call) {
    for (ObjectPool* pool : {t_Master.AmmoItemPool, t_Master.HealthItemPool, t_Master.ItemBoxPool})
        if (pool) t_Call(*pool);
}

template <class F>
void ForEachSingle(ItemMaster& t_Master, F&& t_Call) {
    // A braced list needs one element type, so the casts bring the three classes to Item*. A null
    // pointer stays null through the cast and is skipped below.
    for (Item* item : {static_cast<Item*>(t_Master.m_CarItem), static_cast<Item*>(t_Master.m_GasItem),
                       static_cast<Item*>(t_Master.m_UpgradeItem)})
        if (item) t_Call(*item);
}

}  // namespace

eng::SaveStore& ItemMaster::Store() const { return GetWorld().GetService<eng::Storage>().Save(); }

void ItemMaster::Awake() { eng::ClaimInstance(m_Instance, *this); }

void ItemMaster::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

// Each item keeps its own copy of the doors, so a changed set reaches the items by calling this
// again. The pools must be filled first: an object that joins a pool later gets neither doors nor
// master from this call.
void ItemMaster::SetDoors(const GameDoors& t_Doors) {
    m_Doors = t_Doors;
    const auto hand = [this](Item& t_Item) {
        t_Item.SetDoors(m_Doors);
        t_Item.SetItemMaster(this);
    };
    ForEachPool(*this, [&](ObjectPool& t_Pool) {
        for (PooledObject* member : t_Pool.m_PooledObjs)
            if (auto* item = dynamic_cast<Item*>(member)) hand(*item);
    });
    ForEachSingle(*this, hand);
}

// There is one object per kind, so spawning a kind that already lies in the level moves that same
// item instead of adding a second.
PooledObject* ItemMaster::SpawnSingle(ItemType t_Type, Vector3 t_Position) {
    Item* item = nullptr;
    switch (t_Type) {
        case ItemType::UPGRADE: item = static_cast<Item*>(m_UpgradeItem); break;
        case ItemType::GASCAN: item = static_cast<Item*>(m_GasItem); break;
        case ItemType::CAR: item = static_cast<Item*>(m_CarItem); break;
        default: break;
    }
    if (item == nullptr) {
        eng::Log::Error(std::string("ItemMaster: no ") + std::string(ToString(t_Type)) +
                        " item in the scene to spawn.");
        return nullptr;
    }
    // Moved before Spawn(), so that the spawn runs at the new place: an item's tile is worked out
    // from its current world position.
    item->GetTransform().SetPosition(t_Position);
    item->Spawn();
    return item;
}

PooledObject* ItemMaster::Spawn(ItemType t_Type, Vector2 t_SpawnLocation) {
    const Vector3 position{t_SpawnLocation.x, t_SpawnLocation.y, 0.0f};
    switch (t_Type) {
        case ItemType::HEALTH: return HealthItemPool ? HealthItemPool->RequestSpawn(position, 0.0f) : nullptr;
        case ItemType::AMMO: return AmmoItemPool ? AmmoItemPool->RequestSpawn(position, 0.0f) : nullptr;
        // A box is not counted here, because ItemBox::Spawn reports itself through ItemBoxSpawned.
        case ItemType::ITEMBOX: return ItemBoxPool ? ItemBoxPool->RequestSpawn(position, 0.0f) : nullptr;
        case ItemType::UPGRADE:
        case ItemType::GASCAN:
        case ItemType::CAR: return SpawnSingle(t_Type, position);
        default: eng::Log::Error(kUnknownItem); return nullptr;
    }
}

PooledObject* ItemMaster::Spawn(ItemType t_Type, eng::Transform& t_SpawnTransform) {
    switch (t_Type) {
        case ItemType::HEALTH:
            // The count and the share change before the pool is looked at, so a request counts
            // even when no pool is set. ItemBox::UseItem has read the old share by then, so this
            // loot sways the next box and not its own.
            ++m_HealthItemsSpawned;
            m_ItemSpawnRatio = CalculateItemSpawnRatio();
            return HealthItemPool ? HealthItemPool->RequestSpawn(t_SpawnTransform) : nullptr;
        case ItemType::AMMO:
            ++m_AmmoItemsSpawned;
            m_ItemSpawnRatio = CalculateItemSpawnRatio();
            return AmmoItemPool ? AmmoItemPool->RequestSpawn(t_SpawnTransform) : nullptr;
        case ItemType::ITEMBOX: return ItemBoxPool ? ItemBoxPool->RequestSpawn(t_SpawnTransform) : nullptr;
        case ItemType::UPGRADE:
        case ItemType::GASCAN:
        case ItemType::CAR: return SpawnSingle(t_Type, t_SpawnTransform.Position());
        default: eng::Log::Error(kUnknownItem); return nullptr;
    }
}

void ItemMaster::ResetItems() {
    ForEachPool(*this, [](ObjectPool& t_Pool) { t_Pool.ResetPool(); });
    ForEachSingle(*this, [](Item& t_Item) {
        t_Item.Hide();
        t_Item.Reset();
    });
}

// With no upgrade held, returns false and changes nothing. The HUD status follows the count after
// spending: from 2 to 1 it stays lit, from 1 to 0 it goes out.
bool ItemMaster::RequestUseUpgrade() {
    if (m_AvailableUpgrades <= 0) return false;
    --m_AvailableUpgrades;
    m_Doors.m_UIMaster->SetItemStatus("Upgrade", m_AvailableUpgrades > 0);
    m_Doors.m_StatTracker->UpgradePurchased();
    return true;
}

void ItemMaster::RequestAddUpgrade() {
    m_Doors.m_UIMaster->SetItemStatus("Upgrade", true);
    ++m_AvailableUpgrades;
    CacheState();
}

// Called as the box chooses its loot, before the pick-up appears. No lower limit is kept here;
// ItemBox::UseItem allows an upgrade only while the count is above zero.
void ItemMaster::UpgradeSpawned() {
    --m_UpgradesToSpawn;
    CacheState();
}

void ItemMaster::SetUpgradesToSpawn(int t_Upgrades) {
    m_UpgradesToSpawn = t_Upgrades;
    CacheState();
}

void ItemMaster::SetItemBoxesPerWeek(int t_ItemBoxPerWeek) {
    m_ItemBoxPerWeek = t_ItemBoxPerWeek;
    CacheState();
}

// The box calls this before working out its upgrade chance, so it counts itself. That chance is
// the weekly count over week * 7: the first box of week 1 gets 1/7, the third of week 2 gets 3/14.
// The seventh day overrides it with certainty.
void ItemMaster::ItemBoxSpawned() {
    ++m_ItemBoxSpawnedThisWeek;
    ++m_ItemBoxSpawned;
    CacheState();
}

void ItemMaster::ItemBoxOpened() {
    ++m_ItemBoxesOpenedThisWeek;
    ++m_ItemBoxesOpened;
    CacheState();
}

void ItemMaster::ResetWeeklyItemBoxChance() {
    m_ItemBoxSpawnedThisWeek = 0;
    m_ItemBoxesOpenedThisWeek = 0;
    CacheState();
}

// With 3 health and 1 ammunition the share is 0.75, and ChooseLoot turns draws below 0.75 into
// ammunition, which pulls the two back towards balance. A share of 0, as before the first loot,
// makes it split the draw at one half instead.
float ItemMaster::CalculateItemSpawnRatio() const {
    const int total = m_HealthItemsSpawned + m_AmmoItemsSpawned;
    return total == 0 ? 0.0f : static_cast<float>(m_HealthItemsSpawned) / static_cast<float>(total);
}

void ItemMaster::CacheState() {
    eng::SaveStore& store = Store();
    for (const Counter& counter : kCounters)
        store.Write(counter.key, this->*counter.field, kItemsFile, eng::Location::Cache);
    ForEachPool(*this, [](ObjectPool& t_Pool) { t_Pool.CacheState(); });
    ForEachSingle(*this, [](Item& t_Item) { t_Item.CacheState(); });
}

void ItemMaster::LoadState() {
    eng::SaveStore& store = Store();
    try {
        // The current value is the fallback, so a key that was never stored leaves its counter as
        // it is.
        for (const Counter& counter : kCounters)
            this->*counter.field = store.Read<int>(counter.key, this->*counter.field, kItemsFile);
    } catch (const eng::SaveError& error) {
        eng::Log::Error(std::string("[ItemMaster] ") + error.what() + "; the item counters keep their values");
    }
    m_ItemSpawnRatio = CalculateItemSpawnRatio();
    // Items load after the counters: a box stored without its chance works it out in LoadState
    // from the upgrades left and this week's box count.
    ForEachPool(*this, [](ObjectPool& t_Pool) { t_Pool.LoadState(); });
    ForEachSingle(*this, [](Item& t_Item) { t_Item.LoadState(); });
    m_Doors.m_UIMaster->SetItemStatus("Upgrade", m_AvailableUpgrades > 0);
}

void ItemMaster::DeleteState() { Store().DeleteFile(kItemsFile, eng::Location::File); }

std::vector<Item*> ItemMaster::LiveItems() const {
    std::vector<Item*> items;
    const auto take = [&items](PooledObject* t_Member) {
        auto* item = dynamic_cast<Item*>(t_Member);
        if (item == nullptr) return;
        const eng::GameObject& object = item->GetGameObject();
        // Pooled items waiting for use are inactive and drop out here.
        if (object.Destroyed() || !object.ActiveInHierarchy()) return;
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    };
    for (const ObjectPool* pool : {HealthItemPool, AmmoItemPool, ItemBoxPool})
        if (pool != nullptr)
            for (PooledObject* member : pool->m_PooledObjs) take(member);
    for (PooledObject* single : {static_cast<PooledObject*>(m_GasItem), static_cast<PooledObject*>(m_CarItem),
                                 static_cast<PooledObject*>(m_UpgradeItem)})
        if (single != nullptr) take(single);
    // The walk above goes pool by pool and takes the car before the upgrade pick-up, although
    // BuildItemMaster creates the upgrade first. Sorting makes the result independent of that
    // walk.
    std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
        return a->GetGameObject().CreationOrder() < b->GetGameObject().CreationOrder();
    });
    return items;
}

}  // namespace qm
