/*
 * Adds the player's feedback and saving to the basic gun: shots and reloads reach the camera
 * effects and the HUD, and the rounds are kept beside the weapon's own stats. The live weapon
 * needs the save store and the UI door, so it is bound to them in Awake and again before it is
 * reset, cached or loaded. Wherever a maximum may change, the weapon is updated first and the
 * rounds are set from it afterwards.
 */
#include "weapons/PlayerWeaponController.hpp"

#include <algorithm>
#include <string>

#include "core/SaveFiles.hpp"
#include "doors/IPlayerTraits.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "weapons/WeaponData.hpp"

namespace qm {

eng::SaveStore& PlayerWeaponController::Store() const { return GetWorld().GetService<eng::Storage>().Save(); }

void PlayerWeaponController::Awake() {
    if (m_EquippedWeapon) m_EquippedWeapon->Bind(&Store(), m_Doors.m_UIMaster);
}

PlayerClass PlayerWeaponController::ClassOfPlayer() const {
    const IPlayerTraits* player = GetComponent<IPlayerTraits>();
    return player ? player->GetClassType() : PlayerClass::NONE;
}

void PlayerWeaponController::ShowCutIn(AnimatedPlayerAction t_Action) const {
    m_Doors.m_CameraEffects->RequestPlayCutscene(t_Action, ClassOfPlayer());
}

// RequestFire reaches this override only after checking for a weapon and a round, and it redraws
// the ammo count once this returns, so no redraw is needed here.
void PlayerWeaponController::FireBullet(Vector2 t_Position, Vector2 t_Direction) {
    WeaponController::FireBullet(t_Position, t_Direction);
    m_Doors.m_CameraEffects->RequestShake();
    ShowCutIn(AnimatedPlayerAction::FIRE);
}

bool PlayerWeaponController::RequestReload() {
    const bool reloaded = WeaponController::RequestReload();
    if (reloaded) {
        ShowCutIn(AnimatedPlayerAction::RELOAD);
        ShowAmmo();
    }
    return reloaded;
}

// Unlike the full reload, this shows no cut-in and redraws the count even when nothing was added.
// The base caps the sum: with a maximum of 6, 2 rounds plus 3 give 5, and plus 5 give 6.
bool PlayerWeaponController::RequestReload(int t_Bullets) {
    const bool reloaded = WeaponController::RequestReload(t_Bullets);
    ShowAmmo();
    return reloaded;
}

bool PlayerWeaponController::RequestSilentReload() {
    if (m_EquippedWeapon) m_CurrentAmmo = m_EquippedWeapon->GetMaxAmmo();
    ShowAmmo();
    return true;
}

void PlayerWeaponController::UpgradeMaxAmmo(int t_NewMaxAmmo) {
    if (m_EquippedWeapon == nullptr) return;
    // The maximum must change before the silent reload, which fills up to whatever the weapon
    // reports: 2 rounds of 6 become 7 of 7.
    m_EquippedWeapon->SetMaxAmmo(t_NewMaxAmmo);
    RequestSilentReload();
    m_Doors.m_UIMaster->SetWeaponGUI(*m_EquippedWeapon);
}

void PlayerWeaponController::SetDefaults() {
    if (m_EquippedWeapon == nullptr) return;
    // Bound again because a weapon equipped after Awake would not have been bound there.
    m_EquippedWeapon->Bind(&Store(), m_Doors.m_UIMaster);
    m_EquippedWeapon->SetToDefaults();
    m_CurrentAmmo = m_EquippedWeapon->GetMaxAmmo();
    m_Doors.m_UIMaster->SetWeaponGUI(*m_EquippedWeapon);
}

void PlayerWeaponController::CacheState() {
    // The rounds are kept with the rest of the player's file. A cached copy counts as well as a
    // stored one: the dynamic save deletes the stored file just before it caches, and the rounds
    // spent since the day began would otherwise be restored on resume.
    eng::SaveStore& store = Store();
    const char* file = SaveFiles::kPlayer;
    if (!store.FileExists(file, eng::Location::File) && !store.FileExists(file, eng::Location::Cache)) return;
    store.Write<int>(kCurrentAmmoKey, m_CurrentAmmo, file, eng::Location::Cache);
    if (m_EquippedWeapon) {
        m_EquippedWeapon->Bind(&store, m_Doors.m_UIMaster);
        m_EquippedWeapon->CacheState();
    }
}

void PlayerWeaponController::LoadState() {
    // A damaged file throws eng::SaveError: the resume's broken-save handling.
    eng::SaveStore& store = Store();
    const char* file = SaveFiles::kPlayer;
    // Without a stored file or the rounds key nothing is touched, so the gun keeps both its
    // current rounds and its weapon stats.
    if (!store.FileExists(file, eng::Location::File) || !store.KeyExists(kCurrentAmmoKey, file)) return;
    const int saved = store.Read<int>(kCurrentAmmoKey, file);
    if (m_EquippedWeapon == nullptr) {
        // With no weapon there is no upper limit to apply, so only a negative count is corrected.
        m_CurrentAmmo = std::max(0, saved);
        return;
    }
    m_EquippedWeapon->Bind(&store, m_Doors.m_UIMaster);
    // The weapon's stats must load before the maximum is read. A run saved with 7 rounds in an
    // upgraded magazine would otherwise be cut to the unupgraded 6.
    m_EquippedWeapon->LoadState();
    const int maximum = m_EquippedWeapon->GetMaxAmmo();
    // With a maximum of 7, a saved 9 loads as 7 and a saved -1 as 0, each with a warning.
    m_CurrentAmmo = std::clamp(saved, 0, maximum);
    if (m_CurrentAmmo != saved)
        eng::Log::Warning("[PlayerWeaponController:LoadState] The saved " + std::to_string(saved) +
                          " rounds do not fit a magazine of " + std::to_string(maximum) + "; loading " +
                          std::to_string(m_CurrentAmmo) + ".");
    m_Doors.m_UIMaster->SetWeaponGUI(*m_EquippedWeapon, m_CurrentAmmo);
}

}  // namespace qm
