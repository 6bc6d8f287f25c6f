/*
 * Maps a status name to its icon object, switches that object and lays the row out again. The
 * objects' own active flags are the only record of what is shown: Indicator reads them to choose
 * within a pair, and Pack reads them to place the icons.
 */
#include "ui/GUIItemStatus.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace qm {

namespace {

// An icon that was never assigned counts as off, so callers need no null check of their own.
bool Active(const eng::GameObject* t_Object) { return t_Object && t_Object->ActiveSelf(); }

}  // namespace

eng::GameObject* GUIItemStatus::Indicator(const std::string& t_StatusName) const {
    if (t_StatusName == "Gas") return m_ItemGasCan;
    if (t_StatusName == "Upgrade") return m_ItemUpgrade;
    // The first request to switch on lights the first icon; once that is on, the name leads to the
    // second.
    if (t_StatusName == "Health") return Active(m_UpgradeHealth_1) ? m_UpgradeHealth_2 : m_UpgradeHealth_1;
    if (t_StatusName == "Medkit") return m_MedkitUpgrade;
    if (t_StatusName == "Melee") return m_UpgradeMelee;
    if (t_StatusName == "Flashlight") return m_UpgradeFlashlight;
    if (t_StatusName == "Ammo") return Active(m_UpgradeAmmo_1) ? m_UpgradeAmmo_2 : m_UpgradeAmmo_1;
    if (t_StatusName == "Sawed Off") return m_UpgradeSawedOff;
    if (t_StatusName == "Scope") return m_UpgradeScope;
    if (t_StatusName == "Pierce") return m_UpgradePierce;
    if (t_StatusName == "Knockback") return m_UpgradeKnockback;
    if (t_StatusName == "Sledgehammer") return m_UpgradeSledgehammer;
    return nullptr;
}

void GUIItemStatus::RequestStatus(const std::string& t_StatusName, bool t_Enabled) {
    eng::GameObject* indicator = Indicator(t_StatusName);
    // A known name whose icon is not assigned ends here too.
    if (indicator == nullptr) {
        eng::Log::Error("Unknown Status request: " + t_StatusName);
        return;
    }
    indicator->SetActive(t_Enabled);
    Pack();
}

bool GUIItemStatus::StatusShown(const std::string& t_StatusName) const {
    // Indicator would answer with the second icon once the first is on, so one health upgrade
    // would read as none; the pair is therefore read directly.
    if (t_StatusName == "Health") return Active(m_UpgradeHealth_1);
    if (t_StatusName == "Ammo") return Active(m_UpgradeAmmo_1);
    return Active(Indicator(t_StatusName));
}

void GUIItemStatus::Pack() const {
    // This order fixes the places, whatever order the icons came on in. With a step of 13, gas
    // can, melee and scope stand at 0, 13 and 26; without melee, scope moves to 13.
    const eng::GameObject* const order[] = {
        m_ItemGasCan,   m_ItemUpgrade,       m_UpgradeHealth_1,  m_UpgradeHealth_2,    m_MedkitUpgrade,
        m_UpgradeMelee, m_UpgradeFlashlight, m_UpgradeAmmo_1,    m_UpgradeAmmo_2,      m_UpgradeSawedOff,
        m_UpgradeScope, m_UpgradePierce,     m_UpgradeKnockback, m_UpgradeSledgehammer};
    float x = 0.0f;
    for (const eng::GameObject* icon : order) {
        if (!Active(icon)) continue;
        if (auto* rect = icon->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({x, 0.0f});
        x += m_IconStep;
    }
}

}  // namespace qm
