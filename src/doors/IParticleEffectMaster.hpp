#pragma once
// The particle effects' door (ParticleEffectMaster, with the floating damage numbers): the
// one-off effects of combat and of the maze. The gun calls the muzzle flash and the shell, the
// knife the slash, characters the blood, gore and damage numbers, the maze a broken wall.
// Positions and directions are in world units. Every effect is cosmetic: it draws from the
// cosmetic random stream and never changes a rule. The null object shows nothing.

#include "doors/GameTypes.hpp"

namespace qm {

class IParticleEffectMaster {
public:
    virtual ~IParticleEffectMaster() = default;
    static IParticleEffectMaster& Null();

    virtual void RequestMuzzleFlash(FlashType t_FlashType, Vector2 t_WorldPosition, Vector2 t_Direction) = 0;
    virtual void RequestShellEject(Vector2 t_WorldPosition) = 0;
    virtual void RequestSlashEffect(Vector2 t_WorldPosition) = 0;
    virtual void RequestGoreEffect(Vector2 t_WorldPosition) = 0;
    virtual void RequestBloodEffect(Vector2 t_WorldPosition, Vector2 t_Direction) = 0;
    virtual void RequestWallBreakEffect(Vector2 t_WorldPosition) = 0;
    // A damage number; -1 with MISS is a skipped turn.
    virtual void RequestTextDamage(Vector3 t_WorldPosition, int t_DamageAmount, DamageType t_Type) = 0;
};

class NullParticleEffectMaster : public IParticleEffectMaster {
public:
    void RequestMuzzleFlash(FlashType, Vector2, Vector2) override {}
    void RequestShellEject(Vector2) override {}
    void RequestSlashEffect(Vector2) override {}
    void RequestGoreEffect(Vector2) override {}
    void RequestBloodEffect(Vector2, Vector2) override {}
    void RequestWallBreakEffect(Vector2) override {}
    void RequestTextDamage(Vector3, int, DamageType) override {}
};

inline IParticleEffectMaster& IParticleEffectMaster::Null() {
    static NullParticleEffectMaster s_Null;
    return s_Null;
}

}  // namespace qm
