/*
 * Gives upgrades their effects on the player and the live gun, and keeps each one's uses and
 * acquired mark in the save cache. MakeUpgrade turns a kind into an object; UseUpgrade then spends
 * a use, caches it, runs the subclass's ApplyUpgrade and asks the item door to spend a held
 * upgrade. The effects share one pattern: find the target through the context, warn and stop if
 * there is none, change it, then set the matching item status on the UI. Writes and deletes here
 * go to the cache only, so they reach storage when something else commits that file.
 */
#include "upgrades/UpgradeData.hpp"

#include <functional>
#include <map>

#include "characters/PlayerCharacter.hpp"
#include "characters/PlayerData.hpp"
#include "characters/RangedPlayer.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "weapons/PlayerWeaponController.hpp"
#include "weapons/WeaponData.hpp"

namespace qm {

namespace {

PlayerData* DataOf(const UpgradeContext& t_Context) {
    return t_Context.player ? t_Context.player->GetPlayerData() : nullptr;
}

// Null both when there is no player and when the player is not a RangedPlayer, because
// dynamic_cast yields null in either case. Gun upgrades therefore need no class check of their
// own.
PlayerWeaponController* GunOf(const UpgradeContext& t_Context) {
    auto* ranged = dynamic_cast<RangedPlayer*>(t_Context.player);
    return ranged ? ranged->GetWeaponController() : nullptr;
}

WeaponData* WeaponOf(const UpgradeContext& t_Context) {
    PlayerWeaponController* gun = GunOf(t_Context);
    return gun ? gun->GetEquippedWeaponData() : nullptr;
}

// An upgrade taken with no player or gun to act on changes nothing, but says so.
void Missing(const std::string& t_Upgrade, const char* t_What) {
    eng::Log::Warning("[UpgradeData] " + t_Upgrade + ": no " + t_What + " to upgrade.");
}

class AmmoUpgrade final : public UpgradeData {
public:
    void ApplyUpgrade(const UpgradeContext& t_Context) override {
        PlayerWeaponController* gun = GunOf(t_Context);
        // Both the gun and its weapon are checked here, since the next line reads the weapon's
        // current maximum to work out the new one.
        if (gun == nullptr || gun->GetEquippedWeaponData() == nullptr) return Missing(m_UpgradeName, "gun");
        // Goes through the controller rather than the weapon data, so the magazine is also filled
        // and the weapon display redrawn. Counting from the live maximum makes repeated uses add
        // up: 6 becomes 7, then 8.
        gun->UpgradeMaxAmmo(gun->GetEquippedWeaponData()->GetMaxAmmo() + 1);
        t_Context.ui->SetItemStatus("Ammo", true);
    }
};

class FlashlightUpgrade final : public UpgradeData {
public:
    bool IsVisionUpgrade() const override { return true; }
    void ApplyUpgrade(const UpgradeContext& t_Context) override {
        PlayerData* data = DataOf(t_Context);
        if (data == nullptr) return Missing(m_UpgradeName, "player");
        // The flag must be set before the field of view is refreshed, or the refresh would still
        // see the old value.
        data->SetFlashlight(true);
        // The class data names the wide light; the view follows the flag.
        t_Context.player->RefreshFieldOfView();
        t_Context.ui->SetItemStatus("Flashlight", true);
    }
};

class HealthUpgrade final : public UpgradeData {
public:
    void ApplyUpgrade(const UpgradeContext& t_Context) override {
        PlayerData* data = DataOf(t_Context);
        if (data == nullptr) return Missing(m_UpgradeName, "player");
        data->SetHealthPoints(data->GetHealthPoints() + 1);
        t_Context.player->SetCharacterData(data);
        // Read back after the raise, so the UI gets the new total as both numbers: a player on 3
        // points is shown 4 of 4, and SilentHeal follows to match.
        const int health = data->GetHealthPoints();
        t_Context.ui->SetHealth(health, health);
        t_Context.player->SilentHeal();
        t_Context.ui->SetItemStatus("Health", true);
    }
};

class KnifeUpgrade final : public UpgradeData {
public:
    void ApplyUpgrade(const UpgradeContext& t_Context) override {
        PlayerData* data = DataOf(t_Context);
        if (data == nullptr) return Missing(m_UpgradeName, "player");
        data->SetKnifeDamage(data->GetKnifeDamage() + 1);
        t_Context.ui->SetItemStatus("Melee", true);
    }
};

class MedkitUpgrade final : public UpgradeData {
public:
    void ApplyUpgrade(const UpgradeContext& t_Context) override {
        PlayerData* data = DataOf(t_Context);
        if (data == nullptr) return Missing(m_UpgradeName, "player");
        data->AddMedkit();
        t_Context.ui->SetItemStatus("Medkit", true);
    }
};

// The weapon upgrades that switch a flag or raise a stretch of the damage table.
class WeaponUpgrade final : public UpgradeData {
public:
    using Effect = std::function<void(WeaponData&)>;
    // t_Status is the UI item to switch on, and t_Effect is run on the equipped weapon's live data
    // once per use.
    WeaponUpgrade(std::string t_Status, Effect t_Effect)
        : m_Status(std::move(t_Status)), m_Effect(std::move(t_Effect)) {}
    void ApplyUpgrade(const UpgradeContext& t_Context) override {
        WeaponData* weapon = WeaponOf(t_Context);
        if (weapon == nullptr) return Missing(m_UpgradeName, "weapon");
        m_Effect(*weapon);
        t_Context.ui->SetItemStatus(m_Status, true);
    }

private:
    std::string m_Status;
    Effect m_Effect;
};

class ScopeUpgrade final : public UpgradeData {
public:
    bool IsVisionUpgrade() const override { return true; }
    void ApplyUpgrade(const UpgradeContext& t_Context) override {
        WeaponData* weapon = WeaponOf(t_Context);
        if (weapon == nullptr) return Missing(m_UpgradeName, "weapon");
        // The indices are rounded distances from the muzzle, as WeaponController::DamageCollider
        // looks them up: a hit 2.3 away uses entry 2. The scope thus strengthens hits from 2 to 4,
        // leaving 0 and 1 to the sawed-off upgrade.
        for (const int index : {2, 3, 4}) weapon->AddDamage(index, 1);
        t_Context.ui->SetItemStatus("Scope", true);
    }
};

}  // namespace

// Does nothing once the uses are at 0 or at -1 (declined for the run). The use is spent and cached
// before the effect runs, so an effect that finds no target still costs the use and the held
// upgrade.
void UpgradeData::UseUpgrade(const UpgradeContext& t_Context) {
    if (m_CurrentUses <= 0) return;
    --m_CurrentUses;
    m_Acquired = true;
    CacheState();
    ApplyUpgrade(t_Context);
    t_Context.items->RequestUseUpgrade();
}

void UpgradeData::ApplyUpgrade(const UpgradeContext&) {}

// With two uses, taking one leaves 1 and the mark; the first decline clears the mark and keeps the
// 1, and a second decline sets -1. An upgrade with no uses left returns early, so 0 is never
// turned into -1.
void UpgradeData::RemoveUpgrade() {
    if (m_CurrentUses <= 0) return;
    if (m_Acquired)
        m_Acquired = false;
    else
        m_CurrentUses = -1;
    CacheState();
}

// Memory is reset before the store check, so an upgrade without a store still returns to its
// defaults.
void UpgradeData::SaveDefaults() {
    m_CurrentUses = m_DefaultUses;
    m_Acquired = false;
    if (m_Store == nullptr) return;
    m_Store->Write(SaveKey(), m_DefaultUses, kUpgradesFile, eng::Location::Cache);
    m_Store->Write(AcquiredKey(), false, kUpgradesFile, eng::Location::Cache);
}

void UpgradeData::CacheState() {
    if (m_Store == nullptr) return;
    m_Store->Write(SaveKey(), m_CurrentUses, kUpgradesFile, eng::Location::Cache);
    m_Store->Write(AcquiredKey(), m_Acquired, kUpgradesFile, eng::Location::Cache);
}

void UpgradeData::DeleteState() {
    if (m_Store == nullptr) return;
    m_Store->DeleteKey(SaveKey(), kUpgradesFile, eng::Location::Cache);
    m_Store->DeleteKey(AcquiredKey(), kUpgradesFile, eng::Location::Cache);
}

// Both fields are reset first, so without a store, or when the first read throws, the upgrade ends
// up used up and unmarked. A save error is logged and goes no further, which lets the other
// upgrades still load.
void UpgradeData::LoadState() {
    m_Acquired = false;
    m_CurrentUses = 0;
    if (m_Store == nullptr) return;
    try {
        m_CurrentUses = m_Store->Read<int>(SaveKey(), 0, kUpgradesFile);
        // A run stored before the mark was kept resumes without it, as such runs always did.
        m_Acquired = m_Store->Read<bool>(AcquiredKey(), false, kUpgradesFile);
    } catch (const eng::SaveError& error) {
        eng::Log::Error(std::string("[UpgradeData] ") + m_UpgradeName + ": " + error.what());
    }
}

// Sets only what the kind decides. Name, icon, description, uses and store keep their initial
// values until the caller fills them in.
std::unique_ptr<UpgradeData> MakeUpgrade(const std::string& t_Kind) {
    using Maker = std::function<std::unique_ptr<UpgradeData>()>;
    // Builds a maker for a flag or damage upgrade. The inner lambda keeps the bare t_Status
    // pointer inside a static map, so callers must pass string literals, which live as long as the
    // program.
    const auto weapon = [](const char* t_Status, WeaponUpgrade::Effect t_Effect) {
        return [t_Status, t_Effect] { return std::make_unique<WeaponUpgrade>(t_Status, t_Effect); };
    };
    static const std::map<std::string, Maker> kMakers = {
        {"AmmoUpgrade", [] { return std::make_unique<AmmoUpgrade>(); }},
        {"FlashlightUpgrade", [] { return std::make_unique<FlashlightUpgrade>(); }},
        {"HealthUpgrade", [] { return std::make_unique<HealthUpgrade>(); }},
        {"KnifeUpgrade", [] { return std::make_unique<KnifeUpgrade>(); }},
        {"KnockbackUpgrade", weapon("Knockback", [](WeaponData& w) { w.SetKnockback(true); })},
        {"MedkitUpgrade", [] { return std::make_unique<MedkitUpgrade>(); }},
        {"PierceUpgrade", weapon("Pierce", [](WeaponData& w) { w.SetPierce(true); })},
        {"SawedOffUpgrade", weapon("Sawed Off",
                                   [](WeaponData& w) {
                                       w.AddDamage(0, 1);
                                       w.AddDamage(1, 1);
                                   })},
        {"ScopeUpgrade", [] { return std::make_unique<ScopeUpgrade>(); }},
        {"SledgehammerUpgrade", weapon("Sledgehammer", [](WeaponData& w) { w.SetDestroyWalls(true); })},
    };
    const auto it = kMakers.find(t_Kind);
    return it == kMakers.end() ? nullptr : it->second();
}

}  // namespace qm
