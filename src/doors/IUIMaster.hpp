#pragma once
// The HUD coordinator's door (UIMaster): the only way the rest of the game changes what the player
// sees during a day. The run controller calls it around level transitions and save points; the
// player, its gun and the items call it when health, ammunition or an item's status change; the
// car calls it for its prompt. Every call may come while the interface is hidden, and must then
// only remember the value. The null object shows nothing (headless rule tests, a scene without
// a HUD); CarMenuVisible and UpgradeMenuActive then read false.

#include <string>

#include "doors/GameTypes.hpp"
#include "engine/base/Vector.hpp"

namespace qm {

class WeaponData;

class IUIMaster {
public:
    virtual ~IUIMaster() = default;
    static IUIMaster& Null();

    // ---- Groups and indicators (run controller) ----
    virtual void SetUserInterfaceGUI(bool t_Active) = 0;
    virtual void SetGameplayGUI(bool t_Active) = 0;
    virtual void SetTouchInputGUI(bool t_Active) = 0;
    virtual void SetStatusGUI(bool t_Active) = 0;
    virtual void SetLoadingIcon(bool t_Loading) = 0;
    virtual void SetSavingIcon(bool t_Saving) = 0;
    // The level-start banner: day number, the level's name, its primary colour.
    virtual void RequestLevelStartEffects(int t_Day, const std::string& t_LevelName, eng::Color t_Color) = 0;
    // The class's portrait animations, by animator controller name.
    virtual void SetCharacterPortrait(const std::string& t_PortraitAnimations) = 0;

    // ---- Menus and prompts ----
    virtual void ShowUpgradeMenu() = 0;
    virtual bool UpgradeMenuActive() const = 0;
    // Forwarded to the upgrade menu: an upgrade the class starts with is never offered.
    virtual void RemoveUpgrade(const std::string& t_UpgradeName) = 0;
    virtual void RemoveAvailableUpgrade(const std::string& t_UpgradeName) = 0;
    virtual void ShowCarPrompt() = 0;
    virtual void HideCarPrompt() = 0;
    virtual void RejectCarPrompt() = 0;
    // While the car prompt is up the player does not start aiming.
    virtual bool CarMenuVisible() const = 0;
    virtual void RequestContinuePrompt() = 0;
    // Opens or closes the options menu, unless a level is loading.
    virtual void RequestOptionsToggle() = 0;

    // ---- Status widgets (player, gun, items, upgrades) ----
    virtual void SetHealth(int t_Health, int t_MaxHealth) = 0;
    virtual void SetAmmoGUI(int t_CurrentAmmo) = 0;
    // The weapon panel for a fresh magazine, and for a count loaded from a save.
    virtual void SetWeaponGUI(const WeaponData& t_WeaponData) = 0;
    virtual void SetWeaponGUI(const WeaponData& t_WeaponData, int t_CurrentAmmo) = 0;
    // Names: "Gas", "Upgrade", "Health", "Medkit", "Melee", "Flashlight", "Ammo", "Sawed Off",
    // "Scope", "Pierce", "Knockback", "Sledgehammer".
    virtual void SetItemStatus(const std::string& t_ItemName, bool t_Enabled) = 0;

    // ---- The notice line (anyone who saw something happen that the map does not show) ----
    // One short line on a plate at the foot of the picture for a few seconds; a newer notice
    // replaces the one showing. The texts are the game's own, below.
    virtual void ShowNotice(const std::string& t_Text) = 0;
};

// The notice line's texts.
namespace Notices {
inline constexpr const char* kCarNeedsGas = "The car needs the gas can";
// Also when a medkit brings back a player who gave up.
inline constexpr const char* kMedkitSaved = "Your medkit saved you";
inline constexpr const char* kBoxHeldNothingNew = "The box held nothing new";
inline constexpr const char* kUpgradeWaits = "Upgrade kept for the week's end";
inline constexpr const char* kContinueUsed = "Continue used: no more this run";
}  // namespace Notices

class NullUIMaster : public IUIMaster {
public:
    void SetUserInterfaceGUI(bool) override {}
    void SetGameplayGUI(bool) override {}
    void SetTouchInputGUI(bool) override {}
    void SetStatusGUI(bool) override {}
    void SetLoadingIcon(bool) override {}
    void SetSavingIcon(bool) override {}
    void RequestLevelStartEffects(int, const std::string&, eng::Color) override {}
    void SetCharacterPortrait(const std::string&) override {}
    void ShowUpgradeMenu() override {}
    bool UpgradeMenuActive() const override { return false; }
    void RemoveUpgrade(const std::string&) override {}
    void RemoveAvailableUpgrade(const std::string&) override {}
    void ShowCarPrompt() override {}
    void HideCarPrompt() override {}
    void RejectCarPrompt() override {}
    bool CarMenuVisible() const override { return false; }
    void RequestContinuePrompt() override {}
    void RequestOptionsToggle() override {}
    void SetHealth(int, int) override {}
    void SetAmmoGUI(int) override {}
    void SetWeaponGUI(const WeaponData&) override {}
    void SetWeaponGUI(const WeaponData&, int) override {}
    void SetItemStatus(const std::string&, bool) override {}
    void ShowNotice(const std::string&) override {}
};

inline IUIMaster& IUIMaster::Null() {
    static NullUIMaster s_Null;
    return s_Null;
}

}  // namespace qm
