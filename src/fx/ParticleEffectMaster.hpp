#pragma once
// The one-off effects of combat and of the maze behind the particle door: the muzzle flash and
// the ejected shell of every shot, the knife's and the claws' slash, blood from a hit (sprayed
// along the direction given), gore where a character dies, dust where a wall breaks, and the
// floating damage numbers. Gore, blood and dust are pooled so that several play at once; every
// one of them draws from the cosmetic random stream only.

#include "doors/IParticleEffectMaster.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class MuzzleFlash;
class ParticleEffect;
class ParticleEffectPool;
class TextDamageMaster;

class ParticleEffectMaster : public eng::Component, public IParticleEffectMaster {
public:
    static inline ParticleEffectMaster* m_Instance = nullptr;

    MuzzleFlash* m_MuzzleFlasher = nullptr;
    ParticleEffect* m_ShellEffect = nullptr;
    ParticleEffect* m_SlashEffect = nullptr;
    ParticleEffectPool* m_GoreEffectPool = nullptr;
    ParticleEffectPool* m_BloodEffectPool = nullptr;
    ParticleEffectPool* m_WallBreakEffectPool = nullptr;
    TextDamageMaster* m_TextDamageMaster = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void RequestMuzzleFlash(FlashType t_FlashType, Vector2 t_WorldPosition, Vector2 t_Direction) override;
    void RequestShellEject(Vector2 t_WorldPosition) override;
    void RequestSlashEffect(Vector2 t_WorldPosition) override;
    void RequestGoreEffect(Vector2 t_WorldPosition) override;
    void RequestBloodEffect(Vector2 t_WorldPosition, Vector2 t_Direction) override;
    void RequestWallBreakEffect(Vector2 t_WorldPosition) override;
    void RequestTextDamage(Vector3 t_WorldPosition, int t_DamageAmount, DamageType t_Type) override;
};

}  // namespace qm
