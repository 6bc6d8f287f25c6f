#pragma once
// The HUD coordinator: the one door through which the game changes what the player sees during
// a day. It holds the interface's groups (the whole interface, the play-time part, the touch
// controls, the status panel, the loading and saving indicators), the status widgets (health,
// weapon, item indicators), the level-start banner and the two menus of a day's end (the car
// prompt and the upgrade menu), and passes every report on to the widget that draws it.
//
// Every value it is told is also kept in m_Remembered, so the last report can be read back
// whether or not a widget shows it (headless runs, tests, a scene built without a status panel).
// The continue prompt's and the options menu's requests are also counted there, so a scene built
// without them still shows that they were asked for.

#include <map>
#include <string>
#include <vector>

#include "doors/GameDoors.hpp"
#include "doors/IUIMaster.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
class UIText;
}  // namespace eng

namespace qm {

class CutscenePlayer;
class GUICarMenu;
class GUIContinuePrompt;
class GUIOptionsMenu;
class GUIHealthController;
class GUIItemStatus;
class GUILevelStarter;
class GUINoticeLine;
class GUIUpgradeMenuV2;
class GUIWeaponController;
class HudOrientation;
class ShellPoolGUI;

class UIMaster : public eng::Component, public IUIMaster {
public:
    static inline UIMaster* m_Instance = nullptr;
    static constexpr int kTweenCapacity = 500;
    static constexpr int kSequenceCapacity = 50;

    eng::GameObject* m_UserInterfaceGUI = nullptr;
    eng::GameObject* m_GameplayGUI = nullptr;
    eng::GameObject* m_TouchInputGUI = nullptr;
    GUILevelStarter* m_levelStartGUI = nullptr;
    // "DAY 12" in the status panel through the day, and the notice line.
    eng::UIText* m_DayLabel = nullptr;
    GUINoticeLine* m_NoticeLine = nullptr;
    eng::GameObject* m_StatusGUI = nullptr;
    GUIHealthController* m_HealthGUI = nullptr;
    GUIWeaponController* m_WeaponGUI = nullptr;
    GUIItemStatus* m_ItemGUI = nullptr;
    eng::GameObject* m_LoadingCanvas = nullptr;
    eng::GameObject* m_SavingCanvas = nullptr;
    GUICarMenu* m_CarMenu = nullptr;
    GUIUpgradeMenuV2* m_UpgradeMenu = nullptr;
    GUIContinuePrompt* m_ContinuePrompt = nullptr;
    GUIOptionsMenu* m_OptionsMenu = nullptr;
    // The action cut-in panel the camera effects play, and the shells of the ammunition bar:
    // built with the HUD, given the run controller's time scale here.
    CutscenePlayer* m_CutscenePlayer = nullptr;
    ShellPoolGUI* m_ShellPool = nullptr;
    // Moves the HUD's elements when the screen turns (upright or wide).
    HudOrientation* m_HudOrientation = nullptr;
    // On a touch screen (or when asked for) the on-screen controls show during play.
    bool m_TouchInputMode = false;

    struct Remembered {
        bool userInterface = false;
        bool gameplay = true;
        bool touchInput = false;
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
        // Every notice given, oldest first.
        std::vector<std::string> notices;
    };
    Remembered m_Remembered;

    // Keeps the doors and hands them to both menus (with this HUD as their HUD door).
    void SetDoors(const GameDoors& t_Doors);

    void Awake() override;
    void OnDestroy() override;

    void SetUserInterfaceGUI(bool t_Active) override;
    void SetGameplayGUI(bool t_Active) override;
    void SetTouchInputGUI(bool t_Active) override;
    void SetStatusGUI(bool t_Active) override;
    void SetLoadingIcon(bool t_Loading) override;
    void SetSavingIcon(bool t_Saving) override;
    void RequestLevelStartEffects(int t_Day, const std::string& t_LevelName, eng::Color t_Color) override;
    void SetCharacterPortrait(const std::string& t_PortraitAnimations) override;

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
    // Opens or closes the options menu, unless a level is being prepared, left or loaded.
    void RequestOptionsToggle() override;
    bool OptionsMenuVisible() const;

    void SetHealth(int t_Health, int t_MaxHealth) override;
    void SetAmmoGUI(int t_CurrentAmmo) override;
    void SetWeaponGUI(const WeaponData& t_WeaponData) override;
    void SetWeaponGUI(const WeaponData& t_WeaponData, int t_CurrentAmmo) override;
    void SetItemStatus(const std::string& t_ItemName, bool t_Enabled) override;
    void ShowNotice(const std::string& t_Text) override;
    // Whether the indicator for the name is on (the last report when there is no indicator row).
    bool ItemStatus(const std::string& t_ItemName) const;
    // The day label's text: "DAY 12".
    static std::string DayLabelText(int t_Day);
    // Whether the touch controls are showing (or would, on a scene without them).
    bool TouchControlsShown() const { return m_Remembered.touchInput; }

private:
    bool PlayerDead() const;
    void StopPlayerAttacking(bool t_Stop) const;
    static void Show(eng::GameObject* t_Group, bool t_Active);
    GameDoors m_Doors;
};

}  // namespace qm
