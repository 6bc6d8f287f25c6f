/*
 * Draws the HUD's weapon panel: the gun's pictures, its firing look and the bar of rounds. Both
 * SetWeaponGUI overloads choose the sprites and store the counts, then go through SetAmmo, as a
 * plain ammunition report does. SetAmmo takes a falling count as a shot and passes the count to
 * the bar, which compares it with the cells' present state to decide which shells to throw.
 */
#include "ui/WeaponWidgets.hpp"

#include <algorithm>

#include "engine/anim/TweenPlayer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"
#include "ui/HealthWidgets.hpp"
#include "ui/ShellPoolGUI.hpp"
#include "weapons/WeaponData.hpp"

namespace qm {

void GUIAmmoBar::SetAmmo(int t_CurrentAmmo, int t_MaxAmmo) {
    const int cells = static_cast<int>(m_BulletElements.size());
    // The first report only sets the bar up: rounds missing then were not fired in front of us.
    const bool eject = m_AmmoInit && m_ShellEjectionPool != nullptr;
    // The flag is raised only after eject was read, so the first report fills the cells without
    // throwing shells.
    if (!m_AmmoInit) {
        for (int i = 0; i < cells; ++i) {
            m_BulletElements[i]->SetActive(i < t_MaxAmmo);
            m_BulletElements[i]->SetFilled(i < t_MaxAmmo);
        }
        m_AmmoInit = true;
    }
    // The bar cannot show more rounds than it has cells: a maximum of 8 on 6 cells draws 6.
    const int shown = std::min(t_MaxAmmo, cells);
    for (int i = 0; i < shown; ++i) {
        GUIFilledElement& cell = *m_BulletElements[i];
        // Compared with the cell's old state before SetFilled overwrites it. Going from 5 rounds
        // to 3 empties cells 3 and 4, so two shells fly.
        const bool filled = i < t_CurrentAmmo;
        // A round that was there and is gone now was fired: its shell flies out of its cell.
        if (eject && cell.m_Filled && !filled && cell.IsVisible())
            m_ShellEjectionPool->RequestSpawn(cell.GetComponent<eng::RectTransform>(), m_AmmoType);
        cell.SetActive(true);
        cell.SetFilled(filled);
    }
}

// ---------------------------------------------------------------------------------------------

void GUIWeaponController::ShowWeapon(const WeaponData& t_WeaponData, bool t_FireImage) {
    const eng::SpriteLibrary& sprites = GetWorld().GetService<eng::SpriteLibrary>();
    if (m_WeaponTypeImage) m_WeaponTypeImage->SetSprite(sprites.Get(t_WeaponData.m_WeaponSprite));
    if (t_FireImage && m_WeaponFireImage) m_WeaponFireImage->SetSprite(sprites.Get(t_WeaponData.m_WeaponFireSprite));
    if (m_AmmoTypeImage) m_AmmoTypeImage->SetSprite(sprites.Get(t_WeaponData.m_BulletSprite));
    // Pistol rounds throw small brass; every other gun its own shell.
    if (m_AmmoGUI) m_AmmoGUI->m_AmmoType = t_WeaponData.m_MuzzleFlashType == FlashType::PISTOL ? 0 : 1;
}

void GUIWeaponController::SetWeaponGUI(const WeaponData& t_WeaponData) {
    ShowWeapon(t_WeaponData, true);
    m_MaxAmmo = t_WeaponData.GetMaxAmmo();
    // Stored ahead of SetAmmo so that it sees no drop. Otherwise changing from a gun with 30
    // rounds to one with 6 would look like a shot.
    m_CurrentAmmo = m_MaxAmmo;
    SetAmmo(m_MaxAmmo);
}

void GUIWeaponController::SetWeaponGUI(const WeaponData& t_WeaponData, int t_CurrentAmmo) {
    ShowWeapon(t_WeaponData, false);
    m_MaxAmmo = t_WeaponData.GetMaxAmmo();
    m_CurrentAmmo = t_CurrentAmmo;
    SetAmmo(t_CurrentAmmo);
}

void GUIWeaponController::SetAmmo(int t_CurrentAmmo) {
    // A drop of any size plays one firing look; a reload or an unchanged count plays none.
    if (t_CurrentAmmo < m_CurrentAmmo) {
        if (m_FireAnimation) eng::TweenPlayer::Restart(*m_FireAnimation);
        if (m_WeaponFireImage && GetGameObject().ActiveInHierarchy()) {
            // In quick fire the previous routine may still be waiting, and would end the new look
            // early if it were not stopped.
            StopRoutine(m_FireLook);
            m_FireLook = StartRoutine(ShowFireLook());
        }
    }
    m_CurrentAmmo = t_CurrentAmmo;
    if (m_AmmoGUI) m_AmmoGUI->SetAmmo(t_CurrentAmmo, m_MaxAmmo);
}

void GUIWeaponController::OnDisable() {
    // A firing look cut short by the panel going away must not stay on.
    if (m_WeaponFireImage) m_WeaponFireImage->SetEnabled(false);
    if (m_WeaponTypeImage) m_WeaponTypeImage->SetEnabled(true);
}

eng::Routine GUIWeaponController::ShowFireLook() {
    // The firing picture is used without a test because SetAmmo starts this routine only when
    // there is one. The gun's normal picture is optional and gives way to it until the wait ends.
    m_WeaponFireImage->SetEnabled(true);
    if (m_WeaponTypeImage) m_WeaponTypeImage->SetEnabled(false);
    co_await eng::WaitForSeconds{kFireLookTime};
    m_WeaponFireImage->SetEnabled(false);
    if (m_WeaponTypeImage) m_WeaponTypeImage->SetEnabled(true);
}

}  // namespace qm
