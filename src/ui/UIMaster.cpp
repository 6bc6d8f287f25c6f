#include "ui/UIMaster.hpp"

#include "characters/PlayerCharacter.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "ui/GUIContinuePrompt.hpp"
#include "upgrades/GUICarMenu.hpp"
#include "upgrades/GUIUpgradeMenuV2.hpp"
#include "weapons/WeaponData.hpp"

namespace qm {

void UIMaster::Awake() { eng::ClaimInstance(m_Instance, *this); }

void UIMaster::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

void UIMaster::SetDoors(const GameDoors& t_Doors) {
    m_Doors = t_Doors;
    m_Doors.m_UIMaster = *this;
    if (m_CarMenu) m_CarMenu->SetDoors(m_Doors);
    if (m_UpgradeMenu) m_UpgradeMenu->SetDoors(m_Doors);
    if (m_ContinuePrompt) m_ContinuePrompt->SetDoors(m_Doors);
}

void UIMaster::SetUserInterfaceGUI(bool t_Active) { m_Remembered.userInterface = t_Active; }

void UIMaster::RequestLevelStartEffects(int t_Day, const std::string& t_LevelName, eng::Color) {
    m_Remembered.day = t_Day;
    m_Remembered.levelName = t_LevelName;
}

void UIMaster::RequestOptionsToggle() {
    if (m_Doors.m_GameMaster->IsLoading()) return;
    ++m_Remembered.optionsToggles;
}

void UIMaster::ShowUpgradeMenu() {
    m_TouchBeforeMenu = m_Remembered.touchInput;
    m_Remembered.touchInput = false;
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
    if (auto* player = dynamic_cast<PlayerCharacter*>(m_Doors.m_GameMaster->GetPlayer())) player->RequestStopAttacking(t_Stop);
}

void UIMaster::ShowCarPrompt() {
    if (m_CarMenu == nullptr || CarMenuVisible()) return;
    m_TouchBeforeMenu = m_Remembered.touchInput;
    m_Remembered.touchInput = false;
    StopPlayerAttacking(true);
    m_CarMenu->ShowPrompt();
}

void UIMaster::HideCarPrompt() {
    if (m_CarMenu == nullptr || !CarMenuVisible()) return;
    m_CarMenu->HidePrompt();
    m_Remembered.touchInput = m_TouchBeforeMenu;
    StopPlayerAttacking(false);
}

void UIMaster::RejectCarPrompt() {
    if (m_CarMenu && CarMenuVisible()) m_CarMenu->CancelPrompt();
}

void UIMaster::RequestContinuePrompt() {
    ++m_Remembered.continuePrompts;
    m_Remembered.touchInput = false;
    if (m_ContinuePrompt) m_ContinuePrompt->ShowPrompt();
}

bool UIMaster::CarMenuVisible() const { return m_CarMenu && m_CarMenu->Visible(); }

void UIMaster::SetHealth(int t_Health, int t_MaxHealth) {
    m_Remembered.health = t_Health;
    m_Remembered.maxHealth = t_MaxHealth;
}

void UIMaster::SetWeaponGUI(const WeaponData& t_WeaponData) {
    m_Remembered.weapon = t_WeaponData.GetName();
    m_Remembered.ammo = t_WeaponData.GetMaxAmmo();
}

void UIMaster::SetWeaponGUI(const WeaponData& t_WeaponData, int t_CurrentAmmo) {
    m_Remembered.weapon = t_WeaponData.GetName();
    m_Remembered.ammo = t_CurrentAmmo;
}

bool UIMaster::ItemStatus(const std::string& t_ItemName) const {
    const auto it = m_Remembered.itemStatus.find(t_ItemName);
    return it != m_Remembered.itemStatus.end() && it->second;
}

}  // namespace qm
