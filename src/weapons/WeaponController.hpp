#pragma once
// A gun in someone's hands: the weapon it holds, the rounds left, and the shot itself. A shot is
// resolved at once on the tile grid: one round is spent, a segment is traced from half a tile in
// front of the shooter out to the weapon's range through the layers of m_WeaponMask, and the
// nearest thing met (the nearest two with pierce) is resolved: a character takes the damage of
// its distance in the weapon's table, and a wall tile can break.
//
// Sounds play on m_WeaponSound when there is one; the muzzle flash and the shell go through the
// particle door, the rounds left to the HUD door (m_Doors, handed over by the one who holds it).

#include "doors/GameDoors.hpp"
#include "doors/GameTypes.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class AudioSource;
struct AudioClip;
struct RaycastHit2D;
}  // namespace eng

namespace qm {

class WeaponData;

class WeaponController : public eng::Component {
public:
    // The live weapon (the controller never owns it).
    WeaponData* m_EquippedWeapon = nullptr;
    // Plays the gun's clips; none: the gun is silent.
    eng::AudioSource* m_WeaponSound = nullptr;
    const eng::AudioClip* m_WeaponAimClip = nullptr;
    const eng::AudioClip* m_WeaponFireClip = nullptr;
    const eng::AudioClip* m_WeaponEmptyClip = nullptr;
    const eng::AudioClip* m_WeaponReloadClip = nullptr;
    const eng::AudioClip* m_WeaponShellClip = nullptr;
    int m_CurrentAmmo = 0;
    // The physics layers a shot tests.
    int m_WeaponMask = 0;
    GameDoors m_Doors;

    // t_Position: the shooter's tile; t_Direction: its facing. False (with the dry click) on an
    // empty magazine, false without a weapon; otherwise fires and shows the new count.
    virtual bool RequestFire(Vector2 t_Position, Vector2 t_Direction);
    // Full reload; false when already full.
    virtual bool RequestReload();
    // Partial reload, no sound; false when already full.
    virtual bool RequestReload(int t_Bullets);
    virtual void FireBullet(Vector2 t_Position, Vector2 t_Direction);

    // How many tiles along t_Direction from the tile t_Position a shot would reach: the
    // weapon's range, cut short before the first wall on the line (a gun that breaks walls
    // reaches the wall it would break). 0 without a weapon.
    int ReachInTiles(Vector2 t_Position, Vector2 t_Direction) const;

    bool HasAmmo() const { return m_CurrentAmmo > 0; }
    int GetCurrentAmmo() const { return m_CurrentAmmo; }
    void RequestAimSound();
    // Equips a weapon (taking its sounds when it has them) and fills the magazine.
    void SetWeaponData(WeaponData* t_WeaponData);

protected:
    // Resolves one hit of a shot along t_Direction (a segment cast from the muzzle).
    void DamageCollider(const eng::RaycastHit2D& t_Hit, Vector2 t_Direction);
    // The tile of a wall whose face the shot hit: the tile just beyond the face.
    static Vector2Int WallTileBeyond(Vector2 t_HitPoint, Vector2 t_Direction);

    // The sound hooks; they play on m_WeaponSound when it is set.
    virtual void PlaySoundPitchShift(const eng::AudioClip* t_Clip);
    virtual void PlaySoundPitchShiftDelayed(const eng::AudioClip* t_Clip);
    virtual void PlaySound(const eng::AudioClip* t_Clip);
    void ShowAmmo();
};

}  // namespace qm
