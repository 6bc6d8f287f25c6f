#pragma once
// The upgrades of a run: permanent improvements the player buys in the between-weeks menu with
// the upgrades found in item boxes. Each upgrade has a name (the stem of its save key), an icon,
// a description shown on the menu button and a number of uses per run; a subclass per upgrade
// supplies the effect on the player or on the player's live weapon.
//
// Uses: taking an upgrade spends one use and marks it acquired; declining an acquired upgrade
// only clears the mark (it stays on offer), declining one never taken removes it for the run
// (uses -1). The uses are kept in the Upgrades save file under "<name>_Upgrade" and the acquired
// mark under "<name>_Acquired": it decides what the next menu's decline does, so a run resumed
// from a save point must know it as the unbroken run does. It is cleared whenever the upgrade
// returns to its defaults, so it never carries over into the next run.

#include <memory>
#include <string>

#include "core/SaveFiles.hpp"
#include "doors/Door.hpp"
#include "doors/IItemMaster.hpp"
#include "doors/IUIMaster.hpp"
#include "engine/store/SaveStore.hpp"

namespace eng {
class SaveStore;
struct Sprite;
}  // namespace eng

namespace qm {

class PlayerCharacter;

// Who an upgrade acts on and reports to when it is taken.
struct UpgradeContext {
    PlayerCharacter* player = nullptr;
    Door<IUIMaster> ui;
    Door<IItemMaster> items;
};

class UpgradeData {
public:
    static constexpr const char* kUpgradesFile = SaveFiles::kUpgrades;
    static constexpr const char* kKeySuffix = "_Upgrade";
    static constexpr const char* kAcquiredSuffix = "_Acquired";

    std::string m_UpgradeName = "unknown";
    const eng::Sprite* m_UpgradeIcon = nullptr;
    std::string m_UpgradeDescription;
    int m_DefaultUses = 1;
    int m_CurrentUses = 1;
    bool m_Acquired = false;
    // Where the uses are saved (null: nowhere, as in a catalogue being checked).
    eng::SaveStore* m_Store = nullptr;

    virtual ~UpgradeData() = default;

    // Takes the upgrade: one use, acquired, cached, the effect, one held upgrade spent.
    virtual void UseUpgrade(const UpgradeContext& t_Context);
    // The effect of one use.
    virtual void ApplyUpgrade(const UpgradeContext& t_Context);
    // Declines the upgrade (see the header comment).
    void RemoveUpgrade();
    // Back to the default uses, written into the cached file; not acquired. Like every change
    // here, it reaches storage only with the run's next save point, which stamps it: a use
    // written straight to storage would belong to no save point and break the stored run.
    virtual void SaveDefaults();
    virtual void CacheState();
    // Drops the uses from the cached file.
    virtual void DeleteState();
    // The stored uses; 0 (used up) when the key is missing or unreadable.
    virtual void LoadState();

    const std::string& GetUpgradeName() const { return m_UpgradeName; }
    const std::string& GetDescription() const { return m_UpgradeDescription; }
    const eng::Sprite* GetIcon() const { return m_UpgradeIcon; }
    int GetUses() const { return m_CurrentUses; }
    std::string SaveKey() const { return m_UpgradeName + kKeySuffix; }
    std::string AcquiredKey() const { return m_UpgradeName + kAcquiredSuffix; }
    // The flashlight and the scope change what the player sees; the menu never offers both.
    virtual bool IsVisionUpgrade() const { return false; }
};

// The ten kinds, by the name the catalogue file uses ("AmmoUpgrade", ...); null for an unknown one.
std::unique_ptr<UpgradeData> MakeUpgrade(const std::string& t_Kind);

}  // namespace qm
