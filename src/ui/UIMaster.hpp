#pragma once
// The HUD coordinator. For now it owns the two menus of the day's end: the car prompt and the
// between-weeks upgrade menu, as real screens on its canvas. The status widgets (health, the
// weapon panel, the item-status icons, the banner, the loading and saving icons, the touch
// controls, the continue prompt and the options menu) come later: until then those operations
// only remember the last value they were given, which is what the tests and a later HUD read.

#include <map>
#include <string>

#include "core/GameDoors.hpp"
#include "engine/scene/Component.hpp"
#include "ui/IUIMaster.hpp"

namespace qm {

class GUICarMenu;
class GUIContinuePrompt;
class GUIUpgradeMenuV2;

class UIMaster : public eng::Component, public IUIMaster {
public:
    static inline UIMaster* m_Instance = nullptr;

    GUICarMenu* m_CarMenu = nullptr;
    GUIUpgradeMenuV2* m_UpgradeMenu = nullptr;
    GUIContinuePrompt* m_ContinuePrompt = nullptr;

    // What the later status widgets will show.
    struct Remembered {
        bool userInterface = true;
        bool gameplay = true;
        bool touchInput = false;
        bool status = true;
        bool loading = false;
        bool saving = false;
        int day = 0;
        std::string levelName;
        std::string portrait;
        int health = 0;
        int maxHealth = 0;
        int ammo = 0;
        std::string weapon;
        int continuePrompts = 0;
        int optionsToggles = 0;
        std::map<std::string, bool> itemStatus;
    };
    Remembered m_Remembered;

    // Keeps the doors and hands them to both menus (with this HUD as their HUD door).
    void SetDoors(const GameDoors& t_Doors);

    void Awake() override;
    void OnDestroy() override;

    void SetUserInterfaceGUI(bool t_Active) override;
    void SetGameplayGUI(bool t_Active) override { m_Remembered.gameplay = t_Active; }
    void SetTouchInputGUI(bool t_Active) override { m_Remembered.touchInput = t_Active; }
    void SetStatusGUI(bool t_Active) override { m_Remembered.status = t_Active; }
    void SetLoadingIcon(bool t_Loading) override { m_Remembered.loading = t_Loading; }
    void SetSavingIcon(bool t_Saving) override { m_Remembered.saving = t_Saving; }
    void RequestLevelStartEffects(int t_Day, const std::string& t_LevelName, eng::Color) override;
    void SetCharacterPortrait(const std::string& t_PortraitAnimations) override { m_Remembered.portrait = t_PortraitAnimations; }

    void ShowUpgradeMenu() override;
    bool UpgradeMenuActive() const override;
    void RemoveUpgrade(const std::string& t_UpgradeName) override;
    void RemoveAvailableUpgrade(const std::string& t_UpgradeName) override;
    void ShowCarPrompt() override;
    void HideCarPrompt() override;
    void RejectCarPrompt() override;
    bool CarMenuVisible() const override;
    // Hides the touch controls and opens the continue prompt.
    void RequestContinuePrompt() override;
    void RequestOptionsToggle() override;

    void SetHealth(int t_Health, int t_MaxHealth) override;
    void SetAmmoGUI(int t_CurrentAmmo) override { m_Remembered.ammo = t_CurrentAmmo; }
    void SetWeaponGUI(const WeaponData& t_WeaponData) override;
    void SetWeaponGUI(const WeaponData& t_WeaponData, int t_CurrentAmmo) override;
    void SetItemStatus(const std::string& t_ItemName, bool t_Enabled) override { m_Remembered.itemStatus[t_ItemName] = t_Enabled; }
    bool ItemStatus(const std::string& t_ItemName) const;

private:
    void StopPlayerAttacking(bool t_Stop) const;
    GameDoors m_Doors;
    // The touch controls' state before a menu hid them.
    bool m_TouchBeforeMenu = false;
};

}  // namespace qm
