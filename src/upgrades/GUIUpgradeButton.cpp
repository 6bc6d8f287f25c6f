/*
 * Shows one upgrade offer and lets it be taken once per showing. SetUpgradeButton starts an offer
 * and clears the taken flag, UseUpgrade applies the upgrade and sets the flag, and RefreshUpgrade
 * redraws from both. The items in m_Context must be set before an upgrade is shown, because
 * UpgradeHeld reads the count through them.
 */
#include "upgrades/GUIUpgradeButton.hpp"

#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"

namespace qm {

void GUIUpgradeButton::ShowLook(const eng::Sprite* t_Look, bool t_Selectable) {
    if (m_ButtonFace) m_ButtonFace->SetSprite(t_Look);
    if (m_UpgradeButton) m_UpgradeButton->SetInteractable(t_Selectable);
}

void GUIUpgradeButton::ShowIcon(const eng::Sprite* t_Icon) {
    if (m_UpgradeIcon == nullptr) return;
    m_UpgradeIcon->SetSprite(t_Icon);
    m_UpgradeIcon->SetEnabled(t_Icon != nullptr);
}

void GUIUpgradeButton::SetUpgradeButton(UpgradeData* t_UpgradeData) {
    m_UpgradeData = t_UpgradeData;
    m_AcquiredThisTurn = false;
    if (m_UpgradeData == nullptr) {
        if (m_UpgradeDescription) m_UpgradeDescription->SetText("");
        ShowIcon(nullptr);
        ShowLook(m_LockedSprite, false);
        return;
    }
    if (m_UpgradeDescription) m_UpgradeDescription->SetText(m_UpgradeData->GetDescription());
    ShowIcon(m_UpgradeData->GetIcon());
    const bool held = UpgradeHeld();
    ShowLook(held ? m_AvailableSprite : m_LockedSprite, held);
}

void GUIUpgradeButton::UseUpgrade() {
    if (m_UpgradeData == nullptr || m_AcquiredThisTurn) return;
    if (m_UpgradeData->GetUses() <= 0 || !UpgradeHeld()) return;
    m_UpgradeData->UseUpgrade(m_Context);
    m_AcquiredThisTurn = true;
    ShowLook(m_AcquiredSprite, false);
}

void GUIUpgradeButton::RefreshUpgrade() {
    // The flag is tested first, so a taken offer keeps its acquired look and stays unselectable
    // even while more upgrades are held.
    if (m_AcquiredThisTurn) return ShowLook(m_AcquiredSprite, false);
    if (m_UpgradeData == nullptr) return ShowLook(m_LockedSprite, false);
    const bool held = UpgradeHeld();
    ShowLook(held ? m_AvailableSprite : m_LockedSprite, held);
}

void GUIUpgradeButton::RemoveUpgrade() {
    // An upgrade with no uses left is not declined again.
    if (m_UpgradeData == nullptr || m_UpgradeData->GetUses() <= 0) return;
    m_UpgradeData->RemoveUpgrade();
}

}  // namespace qm
