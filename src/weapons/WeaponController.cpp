#include "weapons/WeaponController.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "doors/IGridTarget.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Mathf.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "maze/MazeGenerator.hpp"
#include "weapons/WeaponData.hpp"

namespace qm {

namespace {

// The shot's direction as a grid step; anything but a facing gives (0, 0).
Vector2Int GridStep(Vector2 t_Direction) {
    // Rounding absorbs small float drift, so (0.98, 0.02) still counts as (1, 0).
    const Vector2Int step{eng::Mathf::RoundToInt(t_Direction.x), eng::Mathf::RoundToInt(t_Direction.y)};
    return Direction::IsFacing(step) ? step : Vector2Int{0, 0};
}

IGridTarget* CharacterOf(const eng::Collider2D& t_Collider) {
    return t_Collider.GetGameObject().GetComponentInParent<IGridTarget>();
}

}  // namespace

bool WeaponController::RequestFire(Vector2 t_Position, Vector2 t_Direction) {
    if (m_EquippedWeapon == nullptr) return false;
    if (m_CurrentAmmo <= 0) {
        // The dry click is the gun's own, the same every time.
        PlaySound(m_WeaponEmptyClip);
        return false;
    }
    FireBullet(t_Position, t_Direction);
    ShowAmmo();
    return true;
}

void WeaponController::FireBullet(Vector2 t_Position, Vector2 t_Direction) {
    if (m_EquippedWeapon == nullptr) return;
    const WeaponData& weapon = *m_EquippedWeapon;
    --m_CurrentAmmo;
    PlaySoundPitchShift(m_WeaponFireClip);
    PlaySoundPitchShiftDelayed(m_WeaponShellClip);

    const Vector2 muzzle = t_Position + t_Direction * 0.5f;
    m_Doors.m_ParticleEffects->RequestMuzzleFlash(weapon.GetMuzzleFlash(), muzzle, t_Direction);
    const Vector3 own = GetTransform().Position();
    m_Doors.m_ParticleEffects->RequestShellEject(Vector2{own.x, own.y});

    const Vector2 end = t_Position + t_Direction * static_cast<float>(weapon.GetRange());
    const std::vector<eng::RaycastHit2D> hits =
        GetWorld().GetService<eng::Physics2D>().LinecastAll(muzzle, end, m_WeaponMask);
    if (hits.empty()) return;
    const bool pierces = hits.size() >= 2 && weapon.HasPierce();
    DamageCollider(hits[0], t_Direction);
    if (pierces) DamageCollider(hits[1], t_Direction);
}

int WeaponController::ReachInTiles(Vector2 t_Position, Vector2 t_Direction) const {
    if (m_EquippedWeapon == nullptr) return 0;
    const WeaponData& weapon = *m_EquippedWeapon;
    const int range = weapon.GetRange();
    const eng::Physics2D* physics = GetWorld().FindService<eng::Physics2D>();
    if (physics == nullptr) return range;
    // The same segment a shot is cast along.
    const Vector2 muzzle = t_Position + t_Direction * 0.5f;
    const Vector2 end = t_Position + t_Direction * static_cast<float>(range);
    for (const eng::RaycastHit2D& hit : physics->LinecastAll(muzzle, end, m_WeaponMask)) {
        if (!hit.CompareTag("Level")) continue;
        // The face of the wall tile k lies k - 1 from the muzzle.
        const int wallTile = eng::Mathf::RoundToInt(hit.distance) + 1;
        return std::min(range, weapon.HasDestroyWalls() ? wallTile : wallTile - 1);
    }
    return range;
}

// A shot along (1, 0) that hits at (3.5, 2) gives tile (4, 2); along (-1, 0), a hit at (1.5, 2)
// gives (1, 2). The axis the shot does not move on is left to ToTile.
Vector2Int WeaponController::WallTileBeyond(Vector2 t_HitPoint, Vector2 t_Direction) {
    // The hit lies on the face the shot crossed; stepping past it along the shot and rounding
    // gives the tile behind that face.
    const auto beyond = [](float t_Coordinate, float t_Along) {
        if (t_Along > 0.0f) return std::ceil(t_Coordinate);
        if (t_Along < 0.0f) return std::floor(t_Coordinate);
        return t_Coordinate;
    };
    const Vector2 past{beyond(t_HitPoint.x, t_Direction.x), beyond(t_HitPoint.y, t_Direction.y)};
    return ToTile(past);
}

void WeaponController::DamageCollider(const eng::RaycastHit2D& t_Hit, Vector2 t_Direction) {
    if (t_Hit.collider == nullptr || m_EquippedWeapon == nullptr) return;
    const WeaponData& weapon = *m_EquippedWeapon;
    if (t_Hit.CompareTag("Level")) {
        // A wall the gun cannot break simply stops this hit.
        if (!weapon.HasDestroyWalls()) return;
        if (MazeGenerator* maze = MazeGenerator::m_Instance)
            maze->RequestDynamicBreakTile(WallTileBeyond(t_Hit.point, t_Direction));
        return;
    }
    // Anything tagged neither "Level" nor "Character" takes no effect, though it still used up one
    // of the shot's hits.
    if (!t_Hit.CompareTag("Character")) return;
    IGridTarget* target = CharacterOf(*t_Hit.collider);
    if (target == nullptr) return;

    // The segment starts at the muzzle, so the hit's distance is its distance from the muzzle.
    const int index = eng::Mathf::RoundToInt(t_Hit.distance);
    // A hit 1.4 from the muzzle reads entry 1 of the damage table, and one at 1.6 reads entry 2.
    const int damage = weapon.GetDamage(index);
    const Vector2Int push = GridStep(t_Direction);
    // With knockback the push comes before the damage; without it, only a target this hit leaves
    // dead is pushed. The two conditions exclude each other, so one hit pushes at most once.
    if (weapon.HasKnockback()) target->Push(push);
    target->TakeDamage(damage, DamageType::RANGED);
    if (!weapon.HasKnockback() && target->IsDead()) target->Push(push);
}

bool WeaponController::RequestReload() {
    // A full magazine returns false without the clip, so the caller can tell that nothing was
    // loaded.
    if (m_EquippedWeapon == nullptr || m_CurrentAmmo >= m_EquippedWeapon->GetMaxAmmo()) return false;
    m_CurrentAmmo = m_EquippedWeapon->GetMaxAmmo();
    PlaySound(m_WeaponReloadClip);
    return true;
}

bool WeaponController::RequestReload(int t_Bullets) {
    if (m_EquippedWeapon == nullptr || m_CurrentAmmo >= m_EquippedWeapon->GetMaxAmmo()) return false;
    // Capped at the maximum: 4 of 6 rounds plus 5 gives 6. A negative number counts as 0, so a
    // reload cannot take rounds away.
    m_CurrentAmmo = std::min(m_EquippedWeapon->GetMaxAmmo(), m_CurrentAmmo + std::max(0, t_Bullets));
    return true;
}

void WeaponController::RequestAimSound() { PlaySound(m_WeaponAimClip); }

// Only the pointer is kept, so the weapon must outlive its use here. Passing null unequips and
// empties the count but leaves the clips as they are.
void WeaponController::SetWeaponData(WeaponData* t_WeaponData) {
    m_EquippedWeapon = t_WeaponData;
    if (t_WeaponData == nullptr) {
        m_CurrentAmmo = 0;
        return;
    }
    const WeaponData::Sounds& sounds = t_WeaponData->m_Sounds;
    // A sound the weapon lacks keeps the clip already set, whether it was assigned directly or
    // left by the previous weapon.
    if (sounds.aim) m_WeaponAimClip = sounds.aim;
    if (sounds.fire) m_WeaponFireClip = sounds.fire;
    if (sounds.empty) m_WeaponEmptyClip = sounds.empty;
    if (sounds.reload) m_WeaponReloadClip = sounds.reload;
    if (sounds.shell) m_WeaponShellClip = sounds.shell;
    m_CurrentAmmo = t_WeaponData->GetMaxAmmo();
}

void WeaponController::ShowAmmo() { m_Doors.m_UIMaster->SetAmmoGUI(m_CurrentAmmo); }

// The sound entity of the gun (its pitch range and delay) is not part of the game yet; until it
// is, the clips play plainly on the gun's source.
// The shot and its falling shell go through the sound master's effect voices: each at a pitch of
// its own, and the shell after the voices' delay, so the clink follows the bang instead of
// sounding inside it.
void WeaponController::PlaySoundPitchShift(const eng::AudioClip* t_Clip) {
    m_Doors.m_SoundMaster->PlaySound(t_Clip, SoundPlay{.m_PitchShift = true});
}
void WeaponController::PlaySoundPitchShiftDelayed(const eng::AudioClip* t_Clip) {
    m_Doors.m_SoundMaster->PlaySound(t_Clip, SoundPlay{.m_PitchShift = true, .m_Delayed = true});
}
void WeaponController::PlaySound(const eng::AudioClip* t_Clip) {
    if (m_WeaponSound && t_Clip) m_WeaponSound->PlayOneShot(t_Clip);
}

}  // namespace qm
