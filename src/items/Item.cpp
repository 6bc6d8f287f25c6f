/*
 * Holds the life cycle shared by the items and the effects of the pick-ups. Spawn shows an item
 * and turns its collider on, a touch by the player leads through RequestUseItem to the virtual
 * UseItem, and the last use sends the item through Reset and Hide. CacheState and DeleteState keep
 * its saved keys in step with m_Spawned, and LoadState places it again from them. A pick-up
 * applies its own effect first and calls Item::UseItem only if that worked.
 */
#include "items/Item.hpp"

#include "characters/PlayerCharacter.hpp"
#include "characters/RangedPlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/SaveStore.hpp"
#include "engine/store/Storage.hpp"
#include "items/CarItem.hpp"
#include "items/ItemMaster.hpp"
#include "items/ItemTileMarks.hpp"

namespace qm {

// ---- Item ----

eng::SaveStore& Item::Store() const { return GetWorld().GetService<eng::Storage>().Save(); }

Vector2Int Item::Tile() const { return ToTile(GetTransform().Position()); }

void Item::MarkTile(TileType t_Type) const { ItemTileMarks::Mark(t_Type, Tile()); }

PlayerCharacter* Item::Player() const {
    // The cast gives null when there is no player or it is of another type, so callers need just
    // one null test, which covers a dead player too.
    auto* player = dynamic_cast<PlayerCharacter*>(m_Doors.m_GameMaster->GetPlayer());
    return player && !player->IsDead() ? player : nullptr;
}

void Item::PlayItemSound(const eng::AudioClip* t_Clip, bool t_Delayed) const {
    if (t_Clip == nullptr) return;
    SoundPlay play;
    play.m_PitchShift = true;
    play.m_Delayed = t_Delayed;
    m_Doors.m_SoundMaster->PlaySound(t_Clip, play);
}

void Item::PlayState(const char* t_State) const {
    if (m_ItemAnimator) m_ItemAnimator->Play(t_State);
}

void Item::EnableCollider(bool t_Enabled, std::optional<bool> t_Trigger) const {
    if (m_ItemCollider == nullptr) return;
    // Set before the collider is switched on, so it never starts in the wrong mode; without a
    // value the present mode is kept.
    if (t_Trigger) m_ItemCollider->isTrigger = *t_Trigger;
    m_ItemCollider->SetEnabled(t_Enabled);
}

// Plays the enabled state once more after a short wait, in case the item is spawned but its
// animator still shows the disabled state.
void Item::StartDumbCheck() {
    Invoke(
        [this] {
            // Only a shown item is re-shown: a box opened or a car unlocked meanwhile keeps its state.
            if (!m_Spawned || m_ItemAnimator == nullptr) return;
            if (m_ItemAnimator->IsCurrentState(ItemStates::kEnabled) ||
                m_ItemAnimator->IsCurrentState(ItemStates::kDisabled))
                PlayState(ItemStates::kEnabled);
        },
        kDumbCheckWait);
}

void Item::Reset() {
    DeleteState();
    m_CurrentUses = m_MaxUses;
    EnableCollider(false);
    m_Spawned = false;
    // This loses the item's place on the map, so anything that needs its tile has to read it
    // before Reset.
    GetTransform().SetLocalPosition({0, 0, 0});
    // Whatever the order of the pool's hide and reset, an item back in the pool shows nothing.
    PlayState(ItemStates::kDisabled);
}

void Item::Hide() {
    if (m_ItemCollider == nullptr) m_ItemCollider = GetComponent<eng::Collider2D>();
    EnableCollider(false);
    // A spawned item keeps its picture and loses only its collider; after Reset the flag is down,
    // so the picture goes as well.
    if (!m_Spawned) PlayState(ItemStates::kDisabled);
}

void Item::Spawn() {
    PlayState(ItemStates::kEnabled);
    EnableCollider(true);
    m_Spawned = true;
    StartDumbCheck();
}

void Item::CacheState() {
    // An item out of play writes nothing, and the missing key is what makes LoadSpawnedPosition
    // return false.
    if (!m_Spawned) return;
    Vector3 position = GetTransform().Position();
    position.z = 0.0f;
    Store().Write(SpawnedKey(), true, kItemsFile, eng::Location::Cache);
    Store().Write(PositionKey(), position, kItemsFile, eng::Location::Cache);
}

void Item::DeleteState() {
    Store().DeleteKey(SpawnedKey(), kItemsFile, eng::Location::Cache);
    Store().DeleteKey(PositionKey(), kItemsFile, eng::Location::Cache);
}

// Only moves the item and reports whether it has a saved place. A missing key and a failed read
// both give false, so the caller does not spawn it.
bool Item::LoadSpawnedPosition() {
    try {
        if (!Store().KeyExists(SpawnedKey(), kItemsFile)) return false;
        GetTransform().SetPosition(Store().Read<Vector3>(PositionKey(), Vector3{}, kItemsFile));
        return true;
    } catch (const eng::SaveError& error) {
        eng::Log::Error("[Item] " + Name() + ": " + error.what() + "; the item stays out of play");
        return false;
    }
}

void Item::LoadState() {
    if (!LoadSpawnedPosition()) return;
    Spawn();
    MarkLoadedTile();
}

void Item::Update() {
    if (m_ItemAnimator) m_ItemAnimator->SetFloat("TimeScale", m_Doors.m_GameMaster->GetGameTimeScale());
}

void Item::RequestUseItem() {
    if (m_CurrentUses > 0) UseItem();
}

void Item::UseItem() {
    --m_CurrentUses;
    PlayItemSound(m_ItemUsedClip);
    // With three uses the first two leave 2 and 1 and stop here; the third leaves 0 and takes the
    // item off the map.
    if (m_CurrentUses >= 1) return;
    // Has to run before Reset, which moves the item away from the tile being marked.
    MarkTile(TileType::PATH);
    Reset();
    Hide();
}

// ---- TriggerEnterItem ----

bool TriggerEnterItem::IsPlayer(const eng::Collider2D& t_Other) { return t_Other.CompareTag("Player"); }

void TriggerEnterItem::Spawn() {
    PlayState(ItemStates::kEnabled);
    EnableCollider(true, true);
    m_Spawned = true;
    if (m_SpawnDelayTime > 0.0f) {
        m_SpawnSickness = true;
        // Raised by one while the item cannot be picked up; StopSpawnSickness takes the same one
        // off again.
        if (m_ItemRenderer) m_ItemRenderer->SetSortingOrder(m_ItemRenderer->SortingOrder() + 1);
        Invoke([this] { StopSpawnSickness(); }, m_SpawnDelayTime);
    }
    StartDumbCheck();
}

void TriggerEnterItem::StopSpawnSickness() {
    // Keeps the lowering paired with the raise in Spawn: a second call must not push the sorting
    // order down again.
    if (!m_SpawnSickness) return;
    m_SpawnSickness = false;
    if (m_ItemRenderer) m_ItemRenderer->SetSortingOrder(m_ItemRenderer->SortingOrder() - 1);
}

void TriggerEnterItem::OnTriggerEnter2D(eng::Collider2D& t_Other) {
    // A touch during the spawn delay is dropped, not remembered for later.
    if (m_SpawnSickness || !IsPlayer(t_Other)) return;
    RequestUseItem();
}

// ---- The pick-ups ----

void AmmoItem::UseItem() {
    auto* player = dynamic_cast<RangedPlayer*>(Player());
    // A refused reload leaves the use unspent, so the ammo stays on the map for later.
    if (player == nullptr || !player->Reload()) return;
    Item::UseItem();
}

void HealthItem::UseItem() {
    PlayerCharacter* player = Player();
    // As with ammo, healing that is refused does not use the item up.
    if (player == nullptr || !player->Heal()) return;
    Item::UseItem();
}

void UpgradeItem::UseItem() {
    if (m_ItemMaster) m_ItemMaster->RequestAddUpgrade();
    m_Doors.m_CameraEffects->RequestPlayCutscene(AnimatedPlayerAction::UPGRADE, PlayerClass::NONE);
    // The upgrade is chosen in the menu between weeks, not now: say so, or it seems lost.
    m_Doors.m_UIMaster->ShowNotice(Notices::kUpgradeWaits);
    Item::UseItem();
}

void KeyItem::UseItem() {
    // Does not go through Item::UseItem: a key is put away after one use, whatever its count.
    --m_CurrentUses;
    if (m_LockedItem) m_LockedItem->RequestUnlock();
    m_Doors.m_UIMaster->SetItemStatus("Gas", true);
    PlayItemSound(m_ItemUsedClip);
    m_Doors.m_CameraEffects->RequestPlayCutscene(AnimatedPlayerAction::GAS, PlayerClass::NONE);
    // Comes after the unlock and the sound; it deletes the key's saved state and refills its uses
    // for the next spawn.
    Reset();
    Hide();
}

}  // namespace qm
