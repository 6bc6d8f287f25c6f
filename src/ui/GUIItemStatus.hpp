#pragma once
// The row of small icons for what the player carries: the gas can, an unspent upgrade pick-up
// and every upgrade taken (health and ammunition twice each). Items and upgrades switch them by
// name; the icons that are on are packed from the left so the row never has gaps.

#include <string>

#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
}

namespace qm {

class GUIItemStatus : public eng::Component {
public:
    // Distance from one packed icon to the next, in interface pixels.
    float m_IconStep = 13.0f;

    eng::GameObject* m_ItemGasCan = nullptr;
    eng::GameObject* m_ItemUpgrade = nullptr;
    eng::GameObject* m_UpgradeHealth_1 = nullptr;
    eng::GameObject* m_UpgradeHealth_2 = nullptr;
    eng::GameObject* m_MedkitUpgrade = nullptr;
    eng::GameObject* m_UpgradeMelee = nullptr;
    eng::GameObject* m_UpgradeFlashlight = nullptr;
    eng::GameObject* m_UpgradeAmmo_1 = nullptr;
    eng::GameObject* m_UpgradeAmmo_2 = nullptr;
    eng::GameObject* m_UpgradeSawedOff = nullptr;
    eng::GameObject* m_UpgradeScope = nullptr;
    eng::GameObject* m_UpgradePierce = nullptr;
    eng::GameObject* m_UpgradeKnockback = nullptr;
    eng::GameObject* m_UpgradeSledgehammer = nullptr;

    // Names are matched exactly; an unknown one is logged and changes nothing.
    void RequestStatus(const std::string& t_StatusName, bool t_Enabled);
    // Whether the indicator the name shows is on ("Health" and "Ammo": the first of the two).
    bool StatusShown(const std::string& t_StatusName) const;

private:
    eng::GameObject* Indicator(const std::string& t_StatusName) const;
    void Pack() const;
};

}  // namespace qm
