#pragma once
// The weapon panel of the status area: the gun, its firing look for a moment after each shot,
// the kind of round and a bar of rounds that empties one cell per shot. Every round spent throws
// a shell out of its cell (through the shell pool), so the bar the gun drives is also where the
// brass comes from.

#include <vector>

#include "engine/scene/Component.hpp"

namespace eng {
class Tween;
class UIImage;
}  // namespace eng

namespace qm {

class GUIFilledElement;
class ShellPoolGUI;
class WeaponData;

class GUIAmmoBar : public eng::Component {
public:
    std::vector<GUIFilledElement*> m_BulletElements;
    bool m_AmmoInit = false;
    // Shells for rounds spent (none: the bar only empties), and their look.
    ShellPoolGUI* m_ShellEjectionPool = nullptr;
    int m_AmmoType = 0;

    void SetAmmo(int t_CurrentAmmo, int t_MaxAmmo);
};

class GUIWeaponController : public eng::Component {
public:
    // How long the firing look stays after a shot, in seconds.
    static constexpr float kFireLookTime = 0.15f;

    GUIAmmoBar* m_AmmoGUI = nullptr;
    int m_MaxAmmo = 0;
    int m_CurrentAmmo = 0;
    eng::Tween* m_FireAnimation = nullptr;
    eng::UIImage* m_WeaponTypeImage = nullptr;
    eng::UIImage* m_WeaponFireImage = nullptr;
    eng::UIImage* m_AmmoTypeImage = nullptr;

    void SetWeaponGUI(const WeaponData& t_WeaponData);
    void SetWeaponGUI(const WeaponData& t_WeaponData, int t_CurrentAmmo);
    void SetAmmo(int t_CurrentAmmo);

    void OnDisable() override;

private:
    void ShowWeapon(const WeaponData& t_WeaponData, bool t_FireImage);
    eng::Routine ShowFireLook();
    eng::RoutineHandle m_FireLook;
};

}  // namespace qm
