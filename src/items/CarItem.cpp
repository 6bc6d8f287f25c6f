/*
 * Runs the car from locked item to drive-off. A living player's touch reaches RequestUseItem,
 * which shows the locked notice or opens the prompt; the answer comes back through
 * AcceptItemPrompt or RejectPrompt. Accepting spends a use, asks for the next level and switches
 * on the killer collider. Two flags steer all this, m_Locked and m_PromptActive, and the car's
 * lock state is cached so that LoadState can rebuild it.
 */
#include "items/CarItem.hpp"

#include "characters/Character.hpp"
#include "characters/PlayerCharacter.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/SaveStore.hpp"
#include "items/ItemMaster.hpp"

namespace qm {

namespace {

// An object tagged as the player but with no Character above it counts as living; only a Character
// that reports itself dead is turned away.
bool IsLivingPlayer(const eng::Collider2D& t_Other) {
    if (!t_Other.CompareTag("Player")) return false;
    const Character* character = t_Other.GetGameObject().GetComponentInParent<Character>();
    return character == nullptr || !character->IsDead();
}

}  // namespace

// ---- LockedItem ----

void LockedItem::RequestUseItem() {
    // A spent item stays silent: not even the locked notice appears.
    if (m_CurrentUses <= 0) return;
    if (!m_Locked) {
        UseItem();
        return;
    }
    if (m_LockedNotice != nullptr) m_Doors.m_UIMaster->ShowNotice(m_LockedNotice);
}

void LockedItem::OnTriggerEnter2D(eng::Collider2D& t_Other) {
    if (!IsLivingPlayer(t_Other)) return;
    RequestUseItem();
}

void LockedItem::RequestUnlock() {
    if (!m_Locked) return;
    m_Locked = false;
    PlayState(ItemStates::kUnlocked);
}

// ---- PromptItem ----

void PromptItem::UseItem() {
    if (m_PromptActive) return;
    m_Doors.m_UIMaster->ShowCarPrompt();
    m_PromptActive = true;
    PlayItemSound(m_PromptOpenClip);
}

void PromptItem::RequestUnlock() {
    // Remembered first because the base call clears m_Locked; the state is cached only when this
    // call really unlocked the item.
    const bool wasLocked = m_Locked;
    LockedItem::RequestUnlock();
    if (wasLocked) CacheState();
}

void PromptItem::RejectPrompt() {
    // Makes a second rejection harmless, so the closing sound plays once even when the HUD calls
    // back here and OnTriggerExit2D then calls again.
    if (!m_PromptActive) return;
    m_PromptActive = false;
    PlayItemSound(m_PromptCloseClip);
}

void PromptItem::AcceptItemPrompt() {
    if (!m_PromptActive || m_CurrentUses <= 0) return;
    // The use is spent on acceptance, not when the prompt opens, so a rejected prompt costs
    // nothing and can be opened again.
    --m_CurrentUses;
    PlayItemSound(m_PromptCloseClip);
    PlayItemSound(m_ItemUsedClip, true);
    // Cleared before the next level is requested, so that a late rejection or the player leaving
    // the trigger finds no open prompt.
    m_PromptActive = false;
    m_Doors.m_GameMaster->RequestNextLevel();
    DeleteState();
}

void PromptItem::OnTriggerExit2D(eng::Collider2D& t_Other) {
    if (!IsLivingPlayer(t_Other) || !m_PromptActive) return;
    m_Doors.m_UIMaster->RejectCarPrompt();
    // A HUD that does not route the rejection back still closes the prompt here.
    RejectPrompt();
}

// ---- CarItem ----

void CarItem::Reset() {
    PromptItem::Reset();
    m_Locked = true;
    m_Driving = false;
    m_PromptActive = false;
    if (m_CarEngine) m_CarEngine->Stop();
    if (m_LockSign) m_LockSign->SetActive(true);
    // The drive moves the body relative to the car, so its local position has to be put back as
    // well.
    if (m_Body) m_Body->GetTransform().SetLocalPosition({0, 0, 0});
    if (m_KillerCollider) {
        m_KillerCollider->tag = "Untagged";
        m_KillerCollider->SetEnabled(false);
    }
    if (m_ItemCollider) m_ItemCollider->tag = "Untagged";
}

void CarItem::ShowUnlocked() {
    PlayState(ItemStates::kUnlocked);
    if (m_LockSign) m_LockSign->SetActive(false);
    if (m_CarEngine && !m_CarEngine->IsPlaying()) m_CarEngine->Play();
}

void CarItem::RequestUnlock() {
    if (!m_Locked) return;
    // Must come before CacheState, which writes the current value of m_Locked.
    m_Locked = false;
    ShowUnlocked();
    CacheState();
}

void CarItem::AcceptItemPrompt() {
    // Repeats the base method's test because the gas status is cleared before the base runs;
    // otherwise a refused call would still take the gas away.
    if (!m_PromptActive || m_CurrentUses <= 0) return;
    m_Doors.m_UIMaster->SetItemStatus("Gas", false);
    PromptItem::AcceptItemPrompt();
    if (m_CarEngine) m_CarEngine->Stop();
    m_Driving = true;
    // The leaving car is what enemies test for in their own triggers, and runs them over itself.
    if (m_KillerCollider) {
        // Tagged before it is enabled, so the collider is never on without the tag that enemies
        // look for.
        m_KillerCollider->tag = kCarTag;
        m_KillerCollider->SetEnabled(true);
    }
    PlayState(ItemStates::kDrive);
}

void CarItem::CacheState() {
    // A car that was never placed writes no keys, and LoadState then leaves it out of play.
    if (!m_Spawned) return;
    Vector3 position = GetTransform().Position();
    position.z = 0.0f;
    Store().Write(kCarSpawnedKey, true, kItemsFile, eng::Location::Cache);
    Store().Write(kCarPositionKey, position, kItemsFile, eng::Location::Cache);
    Store().Write(kCarLockedKey, m_Locked, kItemsFile, eng::Location::Cache);
}

void CarItem::LoadState() {
    try {
        if (!Store().KeyExists(kCarSpawnedKey, kItemsFile)) {
            eng::Log::Info("No key exists for CarItem_Spawned");
            return;
        }
        GetTransform().SetPosition(Store().Read<Vector3>(kCarPositionKey, Vector3{}, kItemsFile));
        // Spawn has to precede the lock handling below: it plays the enabled state, which would
        // otherwise replace the unlocked one.
        Spawn();
        bool locked = Store().Read<bool>(kCarLockedKey, m_Locked, kItemsFile);
        // A locked car whose gas can is no longer lying about was unlocked before the save.
        if (locked && !Store().KeyExists("Gas Can_Spawned", kItemsFile)) locked = false;
        m_Locked = locked;
        if (!m_Locked) {
            ShowUnlocked();
            m_Doors.m_UIMaster->SetItemStatus("Gas", true);
        } else {
            PlayState(ItemStates::kEnabled);
            if (m_LockSign) m_LockSign->SetActive(true);
        }
    } catch (const eng::SaveError& error) {
        eng::Log::Error(std::string("[CarItem] ") + error.what() + "; the car stays as it is");
    }
}

// ---- CarKiller ----

void CarKiller::OnTriggerEnter2D(eng::Collider2D& t_Other) {
    eng::Log::Info("Hit " + t_Other.GetGameObject().Name());
    if (!t_Other.CompareTag("Character")) return;
    const Character* character = t_Other.GetGameObject().GetComponentInParent<Character>();
    // Someone already dead is not run over again; an object without a Character still goes on to
    // the target lookup.
    if (character && character->IsDead()) return;
    if (auto* enemy = t_Other.GetGameObject().GetComponentInParent<IRoadKillTarget>()) enemy->RoadKill();
}

}  // namespace qm
