#include "items/ItemBox.hpp"

#include "characters/RangedPlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/SaveStore.hpp"
#include "items/ItemMaster.hpp"
#include "weapons/PlayerWeaponController.hpp"
#include "weapons/WeaponData.hpp"

namespace qm {

namespace {

constexpr int kDaysPerWeek = 7;

// Days 1 to 7 give 1 to 7 and day 8 gives 1 again; anything below 1 counts as the first day.
int DayOfWeek(int t_Day) { return t_Day < 1 ? 1 : (t_Day - 1) % kDaysPerWeek + 1; }

}  // namespace

void ItemBox::Awake() {
    if (m_ItemAnimator == nullptr) return;
    m_ItemAnimator->AddEventHandler("SpawnItemEvent", [this] { SpawnItemEvent(); });
    m_ItemAnimator->AddEventHandler("ChestAnimationFinished", [this] { ChestAnimationFinished(); });
}

void ItemBox::Reset() {
    // Loot still riding on the lid goes back to its pool first.
    if (m_SpawnedItem && m_OriginalParent) m_SpawnedItem->SetParent(m_OriginalParent, true);
    Item::Reset();
    m_LootSpawned = false;
    m_RandomItemType = ItemType::UNKNOWN;
    m_SpawnedItem = nullptr;
    m_OriginalParent = nullptr;
    if (m_ItemTransform) m_ItemTransform->SetLocalPosition({0, 0, 0});
}

// Boxes spawned this week over seven times the week number: 3 boxes give 3/7 in week 1 but 3/14 in
// week 2. With no upgrade left to spawn the chance is 0, even on the seventh day.
float ItemBox::UpgradeChance(bool t_SeventhDayRule) const {
    if (m_ItemMaster == nullptr || m_ItemMaster->GetUpgradesToSpawn() <= 0) return 0.0f;
    const int day = m_Doors.m_GameMaster->GetDay();
    if (t_SeventhDayRule && DayOfWeek(day) == kDaysPerWeek) return 1.0f;
    const int week = m_Doors.m_GameMaster->GetWeek();
    if (week <= 0) return 0.0f;
    return static_cast<float>(m_ItemMaster->GetItemBoxSpawnedThisWeek()) / static_cast<float>(week * kDaysPerWeek);
}

void ItemBox::Spawn() {
    Item::Spawn();
    if (m_ItemMaster) m_ItemMaster->ItemBoxSpawned();
    m_UpgradeSpawnChance = UpgradeChance(true);
}

void ItemBox::CacheState() {
    Item::CacheState();
    if (!m_Spawned) return;
    Store().Write(UpgradeChanceKey(), m_UpgradeSpawnChance, kItemsFile, eng::Location::Cache);
}

void ItemBox::DeleteState() {
    Item::DeleteState();
    Store().DeleteKey(UpgradeChanceKey(), kItemsFile, eng::Location::Cache);
}

void ItemBox::LoadState() {
    if (!LoadSpawnedPosition()) return;
    // Restored, not new: the box is not counted again.
    Item::Spawn();
    try {
        if (Store().KeyExists(UpgradeChanceKey(), kItemsFile)) {
            m_UpgradeSpawnChance = Store().Read<float>(UpgradeChanceKey(), kItemsFile);
            MarkLoadedTile();
            return;
        }
    } catch (const eng::SaveError& error) {
        eng::Log::Warning("[ItemBox] " + Name() + ": " + error.what() + "; its chance is worked out again");
    }
    // A box stored before its chance was kept works it out again, without the seventh-day
    // certainty. The draw against it is made when the box opens, on the run's own stream.
    m_UpgradeSpawnChance = UpgradeChance(false);
    MarkLoadedTile();
}

ItemType ItemBox::ChooseLoot(bool t_UpgradeAllowed, float t_UpgradeChance, float t_RandomChance, float t_HealthShare,
                             const std::function<float()>& t_Draw) {
    if (t_UpgradeAllowed && t_UpgradeChance >= t_RandomChance) return ItemType::UPGRADE;
    const float draw = t_Draw();
    if (t_HealthShare <= 0.0f) return draw > 0.5f ? ItemType::HEALTH : ItemType::AMMO;
    return draw < t_HealthShare ? ItemType::AMMO : ItemType::HEALTH;
}

void ItemBox::UseItem() {
    --m_CurrentUses;
    PlayItemSound(m_ItemUsedClip);
    m_Doors.m_CameraEffects->RequestPlayCutscene(AnimatedPlayerAction::ITEM, PlayerClass::NONE);

    const bool upgradeAllowed = m_ItemMaster && m_ItemMaster->GetUpgradesToSpawn() > 0 &&
                                m_Doors.m_GameMaster->GetWeek() <= 3 && DayOfWeek(m_Doors.m_GameMaster->GetDay()) >= 4;
    const float share = m_ItemMaster ? m_ItemMaster->GetItemSpawnRatio() : 0.0f;
    // The upgrade's draw comes first, then the loot's, which is taken only when health or
    // ammunition is chosen.
    const float randomSpawnChance = eng::Random::Value();
    m_RandomItemType =
        ChooseLoot(upgradeAllowed, m_UpgradeSpawnChance, randomSpawnChance, share, [] { return eng::Random::Value(); });
    if (m_RandomItemType == ItemType::UPGRADE) m_ItemMaster->UpgradeSpawned();

    PlayState(ItemStates::kOpen);
    if (m_ItemMaster) m_ItemMaster->ItemBoxOpened();
    MarkTile(TileType::PATH);
    // Without an opening animation the loot appears and the box goes at once.
    if (m_ItemAnimator == nullptr || !m_ItemAnimator->IsCurrentState(ItemStates::kOpen)) {
        SpawnItemEvent();
        ChestAnimationFinished();
    }
}

void ItemBox::SpawnItemEvent() {
    if (m_LootSpawned || m_ItemMaster == nullptr || m_RandomItemType == ItemType::UNKNOWN) return;
    m_LootSpawned = true;
    eng::Transform& at = m_ItemTransform ? *m_ItemTransform : GetTransform();
    PooledObject* loot = m_ItemMaster->Spawn(m_RandomItemType, at);
    // Loot the player cannot take now (a heal at full health, rounds for a full gun) stays on
    // the floor and looks like a reward that failed: say so.
    if (loot == nullptr || !PlayerCanTake(m_RandomItemType))
        m_Doors.m_UIMaster->ShowNotice(Notices::kBoxHeldNothingNew);
    if (loot == nullptr) return;
    m_SpawnedItem = &loot->GetGameObject();
    m_OriginalParent = m_SpawnedItem->Parent();
    if (m_ItemTransform) m_SpawnedItem->SetParent(&m_ItemTransform->GetGameObject(), true);
}

bool ItemBox::PlayerCanTake(ItemType t_Loot) const {
    const PlayerCharacter* player = Player();
    if (player == nullptr) return true;
    if (t_Loot == ItemType::HEALTH) return player->GetHealthPoints() < player->m_HealthPoints;
    if (t_Loot != ItemType::AMMO) return true;
    const auto* ranged = dynamic_cast<const RangedPlayer*>(player);
    const PlayerWeaponController* gun = ranged ? ranged->GetWeaponController() : nullptr;
    const WeaponData* weapon = gun ? gun->GetEquippedWeaponData() : nullptr;
    return weapon == nullptr || gun->GetCurrentAmmo() < weapon->GetMaxAmmo();
}

// Detaches the loot first and forgets it, so the Reset below leaves it lying where the box stood.
void ItemBox::ChestAnimationFinished() {
    if (m_SpawnedItem && m_OriginalParent) m_SpawnedItem->SetParent(m_OriginalParent, true);
    m_SpawnedItem = nullptr;
    Hide();
    Reset();
}

}  // namespace qm
