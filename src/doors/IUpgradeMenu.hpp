#pragma once
// The upgrade menu's door (GUIUpgradeMenuV2): the catalogue of upgrades still on offer this run.
// The run controller resets it to the full catalogue when a new run starts and loads it on a
// resume; the HUD coordinator forwards the removals a class's starting kit asks for. The null
// object offers nothing.

#include <string>

namespace qm {

class IUpgradeMenu {
public:
    virtual ~IUpgradeMenu() = default;
    static IUpgradeMenu& Null();

    virtual void ResetUpgradesDefault() = 0;
    virtual void RemoveUpgrade(const std::string& t_UpgradeName) = 0;
    virtual void RemoveAvailableUpgrade(const std::string& t_UpgradeName) = 0;
    virtual void LoadState() = 0;
};

class NullUpgradeMenu : public IUpgradeMenu {
public:
    void ResetUpgradesDefault() override {}
    void RemoveUpgrade(const std::string&) override {}
    void RemoveAvailableUpgrade(const std::string&) override {}
    void LoadState() override {}
};

inline IUpgradeMenu& IUpgradeMenu::Null() {
    static NullUpgradeMenu s_Null;
    return s_Null;
}

}  // namespace qm
