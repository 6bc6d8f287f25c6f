#pragma once
// The car that ends the day, and the items it is made of: a locked trigger item (the gas can
// unlocks it), whose use opens a yes/no prompt (the HUD's car menu), and the car itself with its
// idling engine and its drive off the map. Accepting the prompt asks the run controller for the
// next level; the leaving car runs over the enemies in its way (CarKiller).
//
// The car keeps fixed keys in the Items save file ("CarItem_Spawned", "CarItem_Position",
// "CarItem_Locked"); the maze reads the position when a saved day is restored.

#include "core/SaveKeys.hpp"
#include "doors/IRoadKillTarget.hpp"
#include "items/Item.hpp"

namespace eng {
class AudioSource;
}

namespace qm {

class LockedItem : public TriggerEnterItem {
public:
    bool m_Locked = true;
    // What the notice line says when the player tries it locked (the car: it needs the gas can).
    const char* m_LockedNotice = nullptr;

    void RequestUseItem() override;
    // The player touching it, alive; no spawn sickness.
    void OnTriggerEnter2D(eng::Collider2D& t_Other) override;
    virtual void RequestUnlock();
    bool IsLocked() const { return m_Locked; }
};

class PromptItem : public LockedItem {
public:
    const eng::AudioClip* m_PromptOpenClip = nullptr;
    const eng::AudioClip* m_PromptCloseClip = nullptr;
    bool m_PromptActive = false;

    // Opens the prompt; while it is open a second use (the step probe and the trigger both
    // report the same arrival) changes nothing.
    void UseItem() override;
    void RequestUnlock() override;
    virtual void AcceptItemPrompt();
    void RejectPrompt();
    void OnTriggerExit2D(eng::Collider2D& t_Other) override;
};

class CarItem : public PromptItem {
public:
    CarItem() { m_LockedNotice = Notices::kCarNeedsGas; }
    static constexpr const char* kCarSpawnedKey = SaveKeys::Items::kCarSpawned;
    static constexpr const char* kCarPositionKey = SaveKeys::Items::kCarPosition;
    static constexpr const char* kCarLockedKey = SaveKeys::Items::kCarLocked;
    static constexpr const char* kCarTag = "Car";

    eng::AudioSource* m_CarEngine = nullptr;
    // The padlock drawn over the car while it is locked.
    eng::GameObject* m_LockSign = nullptr;
    // The trigger that runs enemies over; on (and tagged "Car") only while the car drives off.
    eng::Collider2D* m_KillerCollider = nullptr;
    // The moving part of the car: the drive animation carries it (and the killer) off the map.
    eng::GameObject* m_Body = nullptr;

    void Reset() override;
    void RequestUnlock() override;
    void AcceptItemPrompt() override;
    void CacheState() override;
    void LoadState() override;
    bool IsDriving() const { return m_Driving; }

private:
    void ShowUnlocked();
    bool m_Driving = false;
};

// On the car's moving body: an enemy ("Character", not dead) its trigger meets is run over.
class CarKiller : public eng::Component {
public:
    void OnTriggerEnter2D(eng::Collider2D& t_Other) override;
};

}  // namespace qm
