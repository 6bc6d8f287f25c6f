#pragma once
// Everything the player picks up or interacts with on the grid is an item: a pooled scene object
// on one tile. The player uses an item by stepping onto its tile (trigger items, tagged "Item",
// on the default layer) or by walking into it (collision items, tagged "Collision_Interactable",
// solid, on the interactables' layer). Using an item changes the player, its gun or the run,
// spends one of its uses and, once the last is spent, frees its tile and sends it back to its
// pool (reset and hidden).
//
// A spawned item keeps "<object name>_Spawned" and "<object name>_Position" in the Items save
// file, so a resumed day finds it where it lay. Everything an item does outside itself goes
// through the game's doors that its item master hands it.

#include <optional>
#include <string>

#include "core/ObjectPool.hpp"
#include "core/SaveFiles.hpp"
#include "core/SaveKeys.hpp"
#include "doors/GameDoors.hpp"
#include "doors/IUsableItem.hpp"

namespace eng {
class Animator;
class Collider2D;
class SaveStore;
class SpriteRenderer;
struct AudioClip;
}  // namespace eng

namespace qm {

class ItemMaster;
class PlayerCharacter;

namespace ItemStates {
constexpr const char* kEnabled = "Base Layer.ENABLED";
constexpr const char* kDisabled = "Base Layer.DISABLED";
constexpr const char* kOpen = "Base Layer.OPEN";
constexpr const char* kUnlocked = "Base Layer.UNLOCKED";
constexpr const char* kDrive = "Base Layer.DRIVE";
}  // namespace ItemStates

class Item : public PooledObject, public IUsableItem {
public:
    static constexpr const char* kItemsFile = SaveFiles::kItems;
    static constexpr float kDumbCheckWait = 0.025f;

    ItemType m_ItemType = ItemType::UNKNOWN;
    eng::Collider2D* m_ItemCollider = nullptr;
    eng::Animator* m_ItemAnimator = nullptr;
    eng::SpriteRenderer* m_ItemRenderer = nullptr;
    const eng::AudioClip* m_ItemUsedClip = nullptr;
    int m_MaxUses = 1;
    int m_CurrentUses = 1;

    // The doors and the item master, handed over by the item master that owns this item.
    void SetDoors(const GameDoors& t_Doors) { m_Doors = t_Doors; }
    void SetItemMaster(ItemMaster* t_Master) { m_ItemMaster = t_Master; }

    void Reset() override;
    void Hide() override;
    void Spawn() override;
    void CacheState() override;
    void LoadState() override;
    void DeleteState() override;
    void Update() override;

    void RequestUseItem() override;
    virtual void UseItem();
    ItemType GetItemType() const { return m_ItemType; }

    std::string SpawnedKey() const { return Name() + SaveKeys::Items::kSpawnedSuffix; }
    std::string PositionKey() const { return Name() + SaveKeys::Items::kPositionSuffix; }

protected:
    // The item's tile: its world position rounded, halves to even.
    Vector2Int Tile() const;
    // Marks the tile in the maze's occupancy grid (ignored outside the maze).
    void MarkTile(TileType t_Type) const;
    // The living player of the run, or null.
    PlayerCharacter* Player() const;
    void PlayItemSound(const eng::AudioClip* t_Clip, bool t_Delayed = false) const;
    void PlayState(const char* t_State) const;
    void EnableCollider(bool t_Enabled, std::optional<bool> t_Trigger = std::nullopt) const;
    // Plays ENABLED again a moment after spawning, so that a state machine that was switched off
    // during the spawn frame still shows the item.
    void StartDumbCheck();
    // Restored from the save: at the saved position and spawned again.
    bool LoadSpawnedPosition();
    // What a restored item marks on the grid: nothing for pick-ups, whose tiles stay as the
    // saved grid has them.
    virtual void MarkLoadedTile() {}
    eng::SaveStore& Store() const;

    GameDoors m_Doors;
    ItemMaster* m_ItemMaster = nullptr;
};

// A pick-up used when the player enters its trigger. Just after spawning (the loot of a box) it
// ignores the player's touch for m_SpawnDelayTime seconds; stepping onto it still uses it.
class TriggerEnterItem : public Item {
public:
    float m_SpawnDelayTime = 0.0f;
    bool m_SpawnSickness = false;

    void Spawn() override;
    void OnTriggerEnter2D(eng::Collider2D& t_Other) override;

protected:
    void StopSpawnSickness();
    static bool IsPlayer(const eng::Collider2D& t_Other);
};

// Ammunition: fills the player's magazine; left in place while the magazine is full.
class AmmoItem : public TriggerEnterItem {
public:
    void UseItem() override;
};

// Health: heals the player to full; left in place while health is full.
class HealthItem : public TriggerEnterItem {
public:
    void UseItem() override;
};

// An upgrade pick-up: one more upgrade held for the between-weeks menu.
class UpgradeItem : public TriggerEnterItem {
public:
    void UseItem() override;
};

class LockedItem;

// The gas can: unlocks the car and lights the HUD's "Gas" status; its tile is left as it is.
class KeyItem : public TriggerEnterItem {
public:
    LockedItem* m_LockedItem = nullptr;
    void UseItem() override;
};

}  // namespace qm
