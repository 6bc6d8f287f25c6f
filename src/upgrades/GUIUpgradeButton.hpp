#pragma once
// One offer of the upgrade menu: a button showing an upgrade's icon and description in one of
// three looks: available (can be taken), acquired (taken during this opening of the menu) and
// locked (no upgrade held to pay with). Pressing it takes the upgrade when an upgrade is held.
// With no upgrade to show it is blank and cannot be selected.

#include "engine/scene/Component.hpp"
#include "upgrades/UpgradeData.hpp"

namespace eng {
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

namespace qm {

class GUIUpgradeButton : public eng::Component {
public:
    eng::UIButton* m_UpgradeButton = nullptr;
    // The button's face, which carries the look.
    eng::UIImage* m_ButtonFace = nullptr;
    eng::UIImage* m_UpgradeIcon = nullptr;
    eng::UIText* m_UpgradeDescription = nullptr;
    const eng::Sprite* m_AvailableSprite = nullptr;
    const eng::Sprite* m_AcquiredSprite = nullptr;
    const eng::Sprite* m_LockedSprite = nullptr;
    UpgradeData* m_UpgradeData = nullptr;
    bool m_AcquiredThisTurn = false;
    // Where the upgrade acts and who pays for it, set by the menu before each use.
    UpgradeContext m_Context;

    void SetUpgradeButton(UpgradeData* t_UpgradeData);
    void UseUpgrade();
    void RefreshUpgrade();
    bool Acquired() const { return m_AcquiredThisTurn; }
    // Declines the shown upgrade (see UpgradeData::RemoveUpgrade).
    void RemoveUpgrade();

private:
    bool UpgradeHeld() const { return m_Context.items->GetAvailableUpgrades() > 0; }
    void ShowLook(const eng::Sprite* t_Look, bool t_Selectable);
    void ShowIcon(const eng::Sprite* t_Icon);
};

}  // namespace qm
