#pragma once
// The between-weeks upgrade menu. It opens at the start of a new week when the player holds at
// least one upgrade, offers two upgrades drawn from those still available in the run, lets the
// player take one per held upgrade, and on closing declines the offers not taken, caches the
// Upgrades save file and lets the run controller start the level (whose save point commits it). It owns the run's
// catalogue (its own upgrade objects, made from the upgrade library when the scene builds it) and the list of upgrades
// still available.
//
// With fewer than two upgrades left it shows only what exists: the second offer is blank.

#include <memory>
#include <string>
#include <vector>

#include "doors/GameDoors.hpp"
#include "doors/IUpgradeMenu.hpp"
#include "engine/scene/Component.hpp"
#include "upgrades/GUIUpgradeButton.hpp"
#include "upgrades/UpgradeData.hpp"

namespace eng {
class AudioSource;
struct AudioClip;
class UIButton;
class UIText;
}  // namespace eng

namespace qm {

struct UpgradeEntry;

class GUIUpgradeMenuV2 : public eng::Component, public IUpgradeMenu {
public:
    // The catalogue of this run, in catalogue order; a class's starting kit can take entries out.
    std::vector<UpgradeData*> m_Upgrades;
    std::vector<UpgradeData*> m_AvailableUpgrades;
    GUIUpgradeButton* m_UpgradeOption_1 = nullptr;
    GUIUpgradeButton* m_UpgradeOption_2 = nullptr;
    eng::UIButton* m_ContinueButton = nullptr;
    // "Upgrades held: N".
    eng::UIText* m_HeldText = nullptr;
    // The menu's screen, switched on while the menu is open.
    eng::GameObject* m_UpgradeCanvas = nullptr;
    eng::AudioSource* m_UpgradeMenuAudio = nullptr;
    const eng::AudioClip* m_MenuOpen = nullptr;
    const eng::AudioClip* m_MenuClose = nullptr;
    bool m_MenuActive = false;

    // The doors the upgrades and the close reach out through.
    void SetDoors(const GameDoors& t_Doors) { m_Doors = t_Doors; }
    // Makes the run's catalogue from the library's entries (icons from the sprite library).
    void SetCatalogue(const std::vector<UpgradeEntry>& t_Entries);

    void Awake() override;

    void ShowMenu();
    void CloseMenu();
    void RefreshMenu();
    bool MenuActive() const { return m_MenuActive; }
    // Caches what the menu changed (the uses, the order of the offer); the run's save point
    // after the close commits it with the rest of the run.
    void SaveState();
    void RebuildUpgradeFile();

    void ResetUpgradesDefault() override;
    void RemoveUpgrade(const std::string& t_DeleteUpgradeName) override;
    void RemoveAvailableUpgrade(const std::string& t_DeleteUpgradeName) override;
    void LoadState() override;

    UpgradeData* FindUpgrade(const std::string& t_Name) const;

private:
    void OfferUpgrades();
    void CleanUpgradeList();
    UpgradeContext Context() const;
    void ShowHeld();
    void FocusFirst();
    eng::SaveStore& Store() const;
    // Puts the upgrades on offer back in the order the stored run's last menu left them.
    void RestoreOfferOrder();
    void CacheOfferOrder();

    GameDoors m_Doors;
    // Owns every upgrade the lists point at, including those taken out of them.
    std::vector<std::unique_ptr<UpgradeData>> m_Owned;
};

}  // namespace qm
