/*
 * Passes the game's reports on to the HUD's groups, widgets and menus, skipping those the scene
 * was built without, and records the reported values in m_Remembered. The widget pointers must be
 * filled in before SetDoors, which hands the doors only to what it finds then. The player and
 * loading checks go through the game master's door, so they depend on SetDoors too. Requests for
 * the touch controls meet in SetTouchInputGUI, which weighs them against the car menu and the
 * touch mode.
 */
#include "ui/UIMaster.hpp"

#include "characters/PlayerCharacter.hpp"
#include "engine/anim/TweenPlayer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/CutscenePlayer.hpp"
#include "ui/GUIContinuePrompt.hpp"
#include "ui/GUIItemStatus.hpp"
#include "ui/GUILevelStarter.hpp"
#include "ui/GUINoticeLine.hpp"
#include "ui/HealthWidgets.hpp"
#include "ui/QuillTypeWriter.hpp"
#include "ui/ShellPoolGUI.hpp"
#include "ui/WeaponWidgets.hpp"
#include "ui/options/GUIOptionsMenu.hpp"
#include "upgrades/GUICarMenu.hpp"
#include "upgrades/GUIUpgradeMenuV2.hpp"
#include "weapons/WeaponData.hpp"

namespace qm {

void UIMaster::Awake() {
    // When the claim fails, the rest of the set-up is skipped, so this object changes neither the
    // tween capacity nor the interface's visibility.
    if (!eng::ClaimInstance(m_Instance, *this, false)) return;
    GetWorld().GetService<eng::TweenPlayer>().SetCapacity(kTweenCapacity, kSequenceCapacity);
    // Hidden until the run controller starts the first level.
    SetUserInterfaceGUI(false);
}

void UIMaster::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

void UIMaster::SetDoors(const GameDoors& t_Doors) {
    m_Doors = t_Doors;
    // Set before the copies go out below, so that the menus receive this object as their HUD door
    // whatever t_Doors held.
    m_Doors.m_UIMaster = *this;
    if (m_CarMenu) m_CarMenu->SetDoors(m_Doors);
    if (m_UpgradeMenu) m_UpgradeMenu->SetDoors(m_Doors);
    if (m_ContinuePrompt) m_ContinuePrompt->SetDoors(m_Doors);
    if (m_OptionsMenu) m_OptionsMenu->SetDoors(m_Doors);
    if (m_levelStartGUI) m_levelStartGUI->m_GameMaster = m_Doors.m_GameMaster;
    if (m_CutscenePlayer) m_CutscenePlayer->m_GameMaster = m_Doors.m_GameMaster;
    if (m_ShellPool)
        for (EjectedShell2D* shell : m_ShellPool->m_PooledObjs) shell->m_GameMaster = m_Doors.m_GameMaster;
    if (m_levelStartGUI) {
        for (QuillTypeWriter* typer : {m_levelStartGUI->m_DayTyperGUI, m_levelStartGUI->m_LevelTyperGUI})
            if (typer) typer->m_TypeSound = m_Doors.m_SoundMaster;
    }
}

void UIMaster::Show(eng::GameObject* t_Group, bool t_Active) {
    if (t_Group) t_Group->SetActive(t_Active);
}

bool UIMaster::PlayerDead() const {
    const Character* player = m_Doors.m_GameMaster->GetPlayer();
    // Having no player counts as not dead, so the HUD can be switched normally before one exists.
    return player && player->IsDead();
}

// ---- Groups ----

void UIMaster::SetUserInterfaceGUI(bool t_Active) {
    m_Remembered.userInterface = t_Active;
    Show(m_UserInterfaceGUI, t_Active);
}

void UIMaster::SetGameplayGUI(bool t_Active) {
    // With a dead player the argument is ignored: even a call with false leaves the play-time
    // group and the status panel up, records gameplay as true and takes only the touch controls
    // away.
    if (PlayerDead()) {
        m_Remembered.gameplay = true;
        Show(m_GameplayGUI, true);
        SetTouchInputGUI(false);
        Show(m_StatusGUI, true);
        return;
    }
    m_Remembered.gameplay = t_Active;
    Show(m_GameplayGUI, t_Active);
    // Switching off ends here, leaving the status panel and the touch controls' own state as they
    // were.
    if (!t_Active) return;
    Show(m_StatusGUI, true);
    // This asks whether the menu's component and object are active, which is a separate question
    // from the Visible() test inside SetTouchInputGUI. Both must say no before the touch controls
    // return.
    const bool promptUp =
        m_CarMenu && m_CarMenu->IsActiveAndEnabled() && m_CarMenu->GetGameObject().ActiveInHierarchy();
    if (!promptUp) SetTouchInputGUI(true);
}

void UIMaster::SetTouchInputGUI(bool t_Active) {
    // Without a play-time group the call does nothing, and the remembered value stays too. A
    // missing touch group alone still lets the value be recorded.
    if (m_GameplayGUI == nullptr) return;
    // The outcome is remembered, not the request: asking for true while the car menu is visible
    // stores false. Nothing retries it later, so the controls need a fresh call once the menu has
    // gone.
    const bool show = t_Active && !CarMenuVisible() && m_TouchInputMode;
    m_Remembered.touchInput = show;
    Show(m_TouchInputGUI, show);
}

// The panel stays up whatever is passed: at game over it stands beside the continue prompt and
// the dead portrait.
void UIMaster::SetStatusGUI(bool) { Show(m_StatusGUI, true); }

void UIMaster::SetLoadingIcon(bool t_Loading) {
    m_Remembered.loading = t_Loading;
    Show(m_LoadingCanvas, t_Loading);
}

void UIMaster::SetSavingIcon(bool t_Saving) {
    m_Remembered.saving = t_Saving;
    Show(m_SavingCanvas, t_Saving);
}

void UIMaster::RequestLevelStartEffects(int t_Day, const std::string& t_LevelName, eng::Color t_Color) {
    m_Remembered.day = t_Day;
    m_Remembered.levelName = t_LevelName;
    if (m_levelStartGUI) m_levelStartGUI->RequestLevelStartEffects(t_Day, t_LevelName, t_Color);
    if (m_DayLabel) m_DayLabel->SetText(DayLabelText(t_Day));
}

std::string UIMaster::DayLabelText(int t_Day) { return "DAY " + std::to_string(t_Day); }

void UIMaster::ShowNotice(const std::string& t_Text) {
    m_Remembered.notices.push_back(t_Text);
    if (m_NoticeLine) m_NoticeLine->Show(t_Text);
}

void UIMaster::SetCharacterPortrait(const std::string& t_PortraitAnimations) {
    m_Remembered.portrait = t_PortraitAnimations;
    if (m_HealthGUI) m_HealthGUI->SetPortrait(t_PortraitAnimations);
}

// ---- Menus and prompts ----

void UIMaster::RequestOptionsToggle() {
    // A request refused during loading is not counted in optionsToggles either.
    if (m_Doors.m_GameMaster->IsLoading()) return;
    ++m_Remembered.optionsToggles;
    if (m_OptionsMenu) m_OptionsMenu->ToggleOptionsMenu();
}

bool UIMaster::OptionsMenuVisible() const { return m_OptionsMenu && m_OptionsMenu->Visible(); }

void UIMaster::RequestContinuePrompt() {
    SetTouchInputGUI(false);
    ++m_Remembered.continuePrompts;
    if (m_ContinuePrompt) m_ContinuePrompt->ShowPrompt();
}

void UIMaster::ShowUpgradeMenu() {
    SetTouchInputGUI(false);
    if (m_UpgradeMenu) m_UpgradeMenu->ShowMenu();
}

bool UIMaster::UpgradeMenuActive() const { return m_UpgradeMenu && m_UpgradeMenu->MenuActive(); }

void UIMaster::RemoveUpgrade(const std::string& t_UpgradeName) {
    if (m_UpgradeMenu) m_UpgradeMenu->RemoveUpgrade(t_UpgradeName);
}

void UIMaster::RemoveAvailableUpgrade(const std::string& t_UpgradeName) {
    if (m_UpgradeMenu) m_UpgradeMenu->RemoveAvailableUpgrade(t_UpgradeName);
}

void UIMaster::StopPlayerAttacking(bool t_Stop) const {
    // The cast gives null both for a missing player and for a character of another class, so
    // either case is passed over.
    if (auto* player = dynamic_cast<PlayerCharacter*>(m_Doors.m_GameMaster->GetPlayer()))
        player->RequestStopAttacking(t_Stop);
}

void UIMaster::ShowCarPrompt() {
    // A repeated call while the menu is visible stops here, so the prompt is not opened again over
    // itself.
    if (m_CarMenu == nullptr || CarMenuVisible()) return;
    m_CarMenu->ShowPrompt();
    SetTouchInputGUI(false);
    StopPlayerAttacking(true);
}

void UIMaster::HideCarPrompt() {
    if (m_CarMenu == nullptr || !CarMenuVisible()) return;
    // The prompt is hidden first because SetTouchInputGUI keeps the controls off for as long as
    // CarMenuVisible() holds.
    m_CarMenu->HidePrompt();
    SetTouchInputGUI(true);
    StopPlayerAttacking(false);
}

void UIMaster::RejectCarPrompt() {
    // Only the menu is told. Unlike HideCarPrompt, this leaves the touch controls and the player's
    // attacking as they are.
    if (m_CarMenu && CarMenuVisible()) m_CarMenu->CancelPrompt();
}

bool UIMaster::CarMenuVisible() const { return m_CarMenu && m_CarMenu->Visible(); }

// ---- Status widgets ----

void UIMaster::SetHealth(int t_Health, int t_MaxHealth) {
    m_Remembered.health = t_Health;
    m_Remembered.maxHealth = t_MaxHealth;
    if (m_HealthGUI) m_HealthGUI->SetHealth(t_Health, t_MaxHealth);
}

void UIMaster::SetAmmoGUI(int t_CurrentAmmo) {
    m_Remembered.ammo = t_CurrentAmmo;
    if (m_WeaponGUI) m_WeaponGUI->SetAmmo(t_CurrentAmmo);
}

void UIMaster::SetWeaponGUI(const WeaponData& t_WeaponData) {
    m_Remembered.weapon = t_WeaponData.GetName();
    // Without a count the weapon is taken as full: a maximum of 12 is remembered as 12 rounds. The
    // other overload records the count it is given.
    m_Remembered.ammo = t_WeaponData.GetMaxAmmo();
    if (m_WeaponGUI) m_WeaponGUI->SetWeaponGUI(t_WeaponData);
}

void UIMaster::SetWeaponGUI(const WeaponData& t_WeaponData, int t_CurrentAmmo) {
    m_Remembered.weapon = t_WeaponData.GetName();
    m_Remembered.ammo = t_CurrentAmmo;
    if (m_WeaponGUI) m_WeaponGUI->SetWeaponGUI(t_WeaponData, t_CurrentAmmo);
}

void UIMaster::SetItemStatus(const std::string& t_ItemName, bool t_Enabled) {
    m_Remembered.itemStatus[t_ItemName] = t_Enabled;
    if (m_ItemGUI) m_ItemGUI->RequestStatus(t_ItemName, t_Enabled);
}

bool UIMaster::ItemStatus(const std::string& t_ItemName) const {
    if (m_ItemGUI) return m_ItemGUI->StatusShown(t_ItemName);
    // A lookup with find adds no entry, and a name that was never reported reads as off.
    const auto it = m_Remembered.itemStatus.find(t_ItemName);
    return it != m_Remembered.itemStatus.end() && it->second;
}

}  // namespace qm
