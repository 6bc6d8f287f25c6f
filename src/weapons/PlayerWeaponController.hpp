#pragma once
// The player's gun: the weapon controller with the player's extras. A shot also shakes the
// camera and shows the class's fire cut-in; reloads show theirs and redraw the HUD's magazine;
// the magazine upgrade raises the live weapon's maximum; a new run resets the live weapon from
// its pristine asset; and the rounds left and the live weapon's stats are kept in the Player
// save file.

#include "core/SaveKeys.hpp"
#include "doors/ISaveable.hpp"
#include "weapons/WeaponController.hpp"

namespace eng {
class SaveStore;
}

namespace qm {

class PlayerWeaponController : public WeaponController, public ISaveable {
public:
    static constexpr const char* kCurrentAmmoKey = SaveKeys::Player::kCurrentAmmo;

    void Awake() override;

    void FireBullet(Vector2 t_Position, Vector2 t_Direction) override;
    // Ammunition pick-ups use it: the reload cut-in and the HUD on success.
    bool RequestReload() override;
    bool RequestReload(int t_Bullets) override;
    // Fills the magazine quietly (level restarts, the magazine upgrade); always true.
    virtual bool RequestSilentReload();
    // The magazine upgrade: a new maximum for the live weapon, filled at once.
    void UpgradeMaxAmmo(int t_NewMaxAmmo);
    WeaponData* GetEquippedWeaponData() const { return m_EquippedWeapon; }
    // A new run: the weapon back to its pristine stats, magazine full.
    virtual void SetDefaults();

    // Only while the Player file exists, stored or cached (the player caches its own keys
    // first): "Current_Ammo", then the weapon's own keys.
    void CacheState() override;
    void LoadState() override;
    void DeleteState() override {}

    // The save store the gun and its live weapon use (the world's).
    eng::SaveStore& Store() const;

private:
    PlayerClass ClassOfPlayer() const;
    void ShowCutIn(AnimatedPlayerAction t_Action) const;
};

}  // namespace qm
