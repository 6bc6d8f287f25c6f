#pragma once
// An item box: a solid item the player opens by walking into it. The box decides its loot as it
// opens: the week's upgrade pick-up (from the fourth day of weeks 1 to 3, by a chance), otherwise
// health or ammunition, leaning towards whichever boxes have given less of so far. The chance the
// upgrade is weighed against is drawn from the rules' stream as the box opens, not as it spawns: a
// box spawns while the day's maze is generated from the day's own stream, which a drop must not
// move. The loot rises out of the box with the opening animation and stays on the
// box's tile when the box is gone.

#include <functional>

#include "items/Item.hpp"

namespace qm {

class ItemBox : public Item {
public:
    // The point inside the box where the loot appears; the opening animation lifts it.
    eng::Transform* m_ItemTransform = nullptr;
    float m_UpgradeSpawnChance = 0.0f;
    bool m_LootSpawned = false;
    ItemType m_RandomItemType = ItemType::UNKNOWN;
    eng::GameObject* m_SpawnedItem = nullptr;
    eng::GameObject* m_OriginalParent = nullptr;

    void Awake() override;
    void Reset() override;
    void Spawn() override;
    // The box's draws are kept with it: a resumed box draws nothing, so it opens as the unbroken
    // run's box did.
    void CacheState() override;
    void DeleteState() override;
    void LoadState() override;
    void UseItem() override;

    // Animation events of the opening: the loot appears, and the box is gone.
    void SpawnItemEvent();
    void ChestAnimationFinished();

    // The loot for the box's chances and the item master's health share. t_Draw gives the loot's
    // draw in [0, 1]; it is asked only when the upgrade is not chosen, so an upgrade costs one
    // draw of the run's stream and any other loot two.
    static ItemType ChooseLoot(bool t_UpgradeAllowed, float t_UpgradeChance, float t_RandomChance, float t_HealthShare,
                               const std::function<float()>& t_Draw);

protected:
    void MarkLoadedTile() override { MarkTile(TileType::ITEM); }

private:
    float UpgradeChance(bool t_SeventhDayRule) const;
    // Whether the player could take loot of this kind now (true without a player).
    bool PlayerCanTake(ItemType t_Loot) const;
    std::string UpgradeChanceKey() const { return Name() + SaveKeys::Items::kUpgradeChanceSuffix; }
};

}  // namespace qm
