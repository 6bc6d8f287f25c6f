/*
 * Forwards each effect request to the object wired in for it: a single replayed effect, a pool,
 * the muzzle flash or the damage-text master. A request whose target pointer is null is dropped
 * silently, so a scene may leave some effects out.
 */
#include "fx/ParticleEffectMaster.hpp"

#include "engine/scene/World.hpp"
#include "fx/MuzzleFlash.hpp"
#include "fx/ParticleEffect.hpp"
#include "fx/TextDamage.hpp"

namespace qm {

void ParticleEffectMaster::Awake() { eng::ClaimInstance(m_Instance, *this, false); }

void ParticleEffectMaster::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

void ParticleEffectMaster::RequestMuzzleFlash(FlashType t_FlashType, Vector2 t_WorldPosition, Vector2 t_Direction) {
    if (m_MuzzleFlasher) m_MuzzleFlasher->PlayFlash(t_FlashType, t_WorldPosition, t_Direction);
}

// There is one shell object, so a second request while it still plays moves it and starts it over.
void ParticleEffectMaster::RequestShellEject(Vector2 t_WorldPosition) {
    if (m_ShellEffect) m_ShellEffect->PlayEffect(t_WorldPosition);
}

void ParticleEffectMaster::RequestSlashEffect(Vector2 t_WorldPosition) {
    if (m_SlashEffect) m_SlashEffect->PlayEffect(t_WorldPosition);
}

// With no direction given, the pool falls back to a zero one and the gore stays unturned, whereas
// blood passes its direction on to AimEffect.
void ParticleEffectMaster::RequestGoreEffect(Vector2 t_WorldPosition) {
    if (m_GoreEffectPool) m_GoreEffectPool->RequestSpawn(t_WorldPosition);
}

void ParticleEffectMaster::RequestBloodEffect(Vector2 t_WorldPosition, Vector2 t_Direction) {
    if (m_BloodEffectPool) m_BloodEffectPool->RequestSpawn(t_WorldPosition, t_Direction);
}

void ParticleEffectMaster::RequestWallBreakEffect(Vector2 t_WorldPosition) {
    if (m_WallBreakEffectPool) m_WallBreakEffectPool->RequestSpawn(t_WorldPosition);
}

void ParticleEffectMaster::RequestTextDamage(Vector3 t_WorldPosition, int t_DamageAmount, DamageType t_Type) {
    if (m_TextDamageMaster) m_TextDamageMaster->RequestTextDamage(t_WorldPosition, t_DamageAmount, t_Type);
}

}  // namespace qm
