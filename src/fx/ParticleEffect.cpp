/*
 * Places and aims one-off particle effects, then starts them by switching their objects on. The
 * single effect and the pool share AimEffect for the direction. Both set position and aim before
 * the final switch-on, so the restarted effect begins in the right place.
 */
#include "fx/ParticleEffect.hpp"

#include "engine/fx/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"

namespace qm {

void AimEffect(eng::GameObject& t_Object, Vector2 t_Direction) {
    // Cleared before the zero check, so an object turned earlier is unturned even when no
    // direction is given.
    t_Object.GetTransform().SetRotation(0.0f);
    if (t_Direction.SqrMagnitude() < 1e-10f) return;
    if (eng::ParticleSystem* system = t_Object.GetComponent<eng::ParticleSystem>())
        system->SetEmissionDirection(t_Direction);
}

void ParticleEffect::PlayEffect() {
    if (m_ParticleEffect == nullptr) return;
    // The off step matters when the object is already on: switching on alone would change nothing
    // and the effect would not restart.
    m_ParticleEffect->SetActive(false);
    m_ParticleEffect->SetActive(true);
}

void ParticleEffect::PlayEffect(Vector2 t_Position) { PlayEffect(t_Position, Vector2{0.0f, 0.0f}); }

void ParticleEffect::PlayEffect(Vector2 t_Position, Vector2 t_Direction) {
    if (m_ParticleEffect == nullptr) return;
    m_ParticleEffect->GetTransform().SetPosition({t_Position.x, t_Position.y, 0.0f});
    AimEffect(*m_ParticleEffect, t_Direction);
    PlayEffect();
}

void PooledParticleEffect::Reset() {
    m_Spawned = false;
    GetGameObject().SetActive(false);
}

void PooledParticleEffect::Hide() {
    if (eng::ParticleSystem* system = GetComponent<eng::ParticleSystem>()) system->Clear();
}

void PooledParticleEffect::Spawn() {
    m_Spawned = true;
    // Switching on plays the effect from its start.
    GetGameObject().SetActive(true);
}

PooledObject* ParticleEffectPool::RequestSpawn(Vector2 t_WorldPosition) {
    return RequestSpawn(t_WorldPosition, {0.0f, 0.0f});
}

PooledObject* ParticleEffectPool::RequestSpawn(Vector2 t_WorldPosition, Vector2 t_Direction) {
    PooledObject* member = TakeNext();
    if (member == nullptr) return nullptr;
    // For a PooledParticleEffect this switches the object off, so a member still playing is moved
    // and aimed while off, and Spawn starts it afresh.
    member->Reset();
    eng::GameObject& object = member->GetGameObject();
    object.GetTransform().SetPosition({t_WorldPosition.x, t_WorldPosition.y, 0.0f});
    AimEffect(object, t_Direction);
    object.SetParent(&GetGameObject(), true);
    member->Spawn();
    Advance();
    return member;
}

}  // namespace qm
