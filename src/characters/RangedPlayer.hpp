#pragma once
// The player with a gun, which is every player class. Aiming turns the player along a grid line
// (snapping once to an enemy in a clear line within four tiles) and costs nothing; a shot ends
// the turn whatever points were left, and aim mode stays on for the fire pause (0.625 s) so the
// firing pose shows; an empty magazine clicks, leaves aim mode and keeps the turn. The player
// cannot step while aiming (the input façade refuses).

#include <optional>

#include "characters/PlayerCharacter.hpp"

namespace qm {

class PlayerWeaponController;

class RangedPlayer : public PlayerCharacter {
public:
    static constexpr float kFireDelay = 0.625f;

    PlayerWeaponController* m_WeaponController = nullptr;
    bool m_Aiming = false;
    // A shot was fired and the fire pause is running.
    bool m_Firing = false;
    eng::RoutineHandle m_FireDelayRoutine;
    std::optional<eng::WaitForSeconds> m_FireWait;

    void Awake() override;

    eng::Routine BufferIdleAnimation() override;
    void RequestSuicide() override;
    void CacheState() override;
    void LoadState() override;
    void SetDefaults() override;
    void SetDoors(const GameDoors& t_Doors) override;

    // A zero direction keeps the facing.
    void RequestAim(Vector2 t_Direction);
    void RequestFire();
    void CancelAim();
    bool IsAiming() const { return m_Aiming; }
    bool CanFire() const { return !m_Firing && !m_StopAttacking; }

    // The gun's full, partial and silent reloads; the ammunition pick-up uses Reload().
    bool Reload();
    bool Reload(int t_Bullets);
    bool SilentReload();
    PlayerWeaponController* GetWeaponController() const { return m_WeaponController; }

protected:
    virtual eng::Routine DisableFireWithDelay();
};

}  // namespace qm
