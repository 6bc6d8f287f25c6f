/*
 * Adds aiming and shooting to the player and keeps its weapon controller in step with doors,
 * defaults and saves. RequestAim enters aim mode and turns the player, RequestFire shoots only
 * from that mode, and either a short delay after the shot, a dry shot or CancelAim leaves it. The
 * aiming flag is shared with BufferIdleAnimation, which holds back the idle pose while it is set.
 * The overrides run the base class first and the weapon second.
 */
#include "characters/RangedPlayer.hpp"

#include "characters/PlayerData.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/SaveStore.hpp"
#include "movement/PlayerMover.hpp"
#include "weapons/PlayerWeaponController.hpp"
#include "weapons/WeaponData.hpp"

namespace qm {

void RangedPlayer::Awake() {
    // Found before the player's own wake-up hands the doors on to it.
    if (m_WeaponController == nullptr) m_WeaponController = GetComponent<PlayerWeaponController>();
    PlayerCharacter::Awake();
}

void RangedPlayer::SetDoors(const GameDoors& t_Doors) {
    PlayerCharacter::SetDoors(t_Doors);
    if (m_WeaponController == nullptr) return;
    m_WeaponController->m_Doors = t_Doors;
    // The weapon data saves to the same store and lights the same HUD as the player's data. The
    // controller must already be known here, which is why Awake looks it up first.
    if (WeaponData* weapon = m_WeaponController->GetEquippedWeaponData()) weapon->Bind(&Store(), t_Doors.m_UIMaster);
}

// Checks once a frame and plays idle only when movement, collisions and aiming are all over, so it
// does not cut their animations short. A player who died meanwhile keeps the death pose.
eng::Routine RangedPlayer::BufferIdleAnimation() {
    const auto busy = [this] {
        const PlayerMover* mover = GetPlayerMover();
        return m_BodyMover != nullptr && (m_BodyMover->IsMoving() || m_BodyMover->HasCollision() ||
                                          (mover && mover->HasMeleeCollision()) || m_Aiming);
    };
    while (busy()) co_await eng::NextFrame{};
    if (!m_Dead && m_BodyMover) AnimatorPlayIdle(m_BodyMover->GetDirection());
}

// ---------------------------------------------------------------------------------------------
// Aim and fire

void RangedPlayer::RequestAim(Vector2 t_Direction) {
    if (m_BodyMover == nullptr) return;
    if (m_Doors.m_UIMaster->CarMenuVisible()) return;
    if (!m_Aiming) {
        PlayerMover* mover = GetPlayerMover();
        // Lock-on counts only on the call that enters aim mode, where an enemy's direction
        // replaces the requested one. Later calls just turn the player, so the input can move the
        // aim off that enemy.
        const Vector2 lockOn = mover ? mover->GetLockOnEnemyDirection(t_Direction) : Vector2{};
        m_Aiming = true;
        if (m_WeaponController) m_WeaponController->RequestAimSound();
        const bool loaded = m_WeaponController && m_WeaponController->HasAmmo();
        ShowCutIn(loaded ? AnimatedPlayerAction::AIM : AnimatedPlayerAction::EMPTY_SHOW, GetClassType());
        if (lockOn.Magnitude() > 0.0f) t_Direction = lockOn;
    }
    // No direction given and no enemy locked: keep the present facing.
    if (t_Direction.Magnitude() == 0.0f) t_Direction = m_BodyMover->GetDirection();
    // A diagonal is refused by the mover; the pose follows the facing it kept.
    m_BodyMover->SetDirection(t_Direction);
    RequestDirectedAnimation("Aim_", m_BodyMover->GetDirection());
    // RequestFire passes this position to the weapon as the origin of the shot, so it has to be
    // current before firing.
    m_CurrentPosition = m_BodyMover->GetPosition();
}

void RangedPlayer::RequestFire() {
    if (!m_Aiming || !CanFire() || m_BodyMover == nullptr) return;
    const Vector2 facing = m_BodyMover->GetDirection();
    m_Firing = m_WeaponController != nullptr && m_WeaponController->RequestFire(Vector2(m_CurrentPosition), facing);
    // An empty gun leaves aim mode at once but spends no action point and does not end the turn.
    if (!m_Firing) {
        // The dry click has played; the turn goes on.
        AnimatorPlayIdle(facing);
        ShowCutIn(AnimatedPlayerAction::EMPTY_HIDE, GetClassType());
        m_Aiming = false;
        return;
    }
    m_AttackedThisTurn = true;
    RequestDirectedAnimation("Fire_", facing);
    m_CurrentPosition = m_BodyMover->GetPosition();
    m_Doors.m_StatTracker->ShotFired();
    // A delay still running from an earlier shot would clear the flags in the middle of this one.
    if (m_FireDelayRoutine) StopRoutine(m_FireDelayRoutine);
    m_FireDelayRoutine = StartRoutine(DisableFireWithDelay());
    // A shot ends the turn, whatever points were left.
    m_CurrentActionPoints = 0;
    EndTurn();
}

// Aim mode outlasts the shot by this delay, which keeps BufferIdleAnimation from replacing the
// firing pose too early.
eng::Routine RangedPlayer::DisableFireWithDelay() {
    if (!m_FireWait) m_FireWait = eng::WaitForSeconds{kFireDelay};
    co_await *m_FireWait;
    m_Aiming = false;
    m_Firing = false;
}

void RangedPlayer::CancelAim() {
    if (!m_Aiming) return;
    m_Aiming = false;
    if (m_BodyMover) AnimatorPlayIdle(m_BodyMover->GetDirection());
    ShowCutIn(AnimatedPlayerAction::EMPTY_HIDE, GetClassType());
}

void RangedPlayer::RequestSuicide() {
    if (m_Dead) return;
    // Asked before RequestFire, so that the shot cannot change which kind of death is reported.
    const bool loaded = m_WeaponController && m_WeaponController->HasAmmo();
    // Counted ahead of GiveUp, because a medkit that prevents the death makes the statistics
    // forget the give-up again.
    m_Doors.m_StatTracker->Suicide();
    DamageType type = DamageType::MELEE;
    if (loaded) {
        // Fires only when aim mode is on.
        RequestFire();
        type = DamageType::RANGED;
    } else {
        ShowCutIn(AnimatedPlayerAction::KNIFE, PlayerClass::NONE);
        if (m_CharacterData) PlaySoundPitchShift(m_CharacterData->GetAttackClip(), 1.0f);
    }
    GiveUp(type);
}

// ---------------------------------------------------------------------------------------------
// Reloads, a new run, the save

bool RangedPlayer::Reload() { return m_WeaponController && m_WeaponController->RequestReload(); }

bool RangedPlayer::Reload(int t_Bullets) { return m_WeaponController && m_WeaponController->RequestReload(t_Bullets); }

bool RangedPlayer::SilentReload() { return m_WeaponController && m_WeaponController->RequestSilentReload(); }

void RangedPlayer::SetDefaults() {
    PlayerCharacter::SetDefaults();
    m_Aiming = false;
    m_Firing = false;
    if (m_WeaponController) m_WeaponController->SetDefaults();
}

void RangedPlayer::CacheState() {
    PlayerCharacter::CacheState();
    if (m_WeaponController) m_WeaponController->CacheState();
}

void RangedPlayer::LoadState() {
    PlayerCharacter::LoadState();
    // Without a Player file there is no saved run, and the weapon keeps the state it has.
    if (m_WeaponController && Store().FileExists(PlayerData::kPlayerFile, eng::Location::File))
        m_WeaponController->LoadState();
}

}  // namespace qm
