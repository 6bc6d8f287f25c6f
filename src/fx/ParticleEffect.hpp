#pragma once
// One-off particle effects of combat and of the maze. A ParticleEffect is a single effect that
// is replayed where it is asked for (the slash, the ejected shell): replaying switches its object
// off and on, which clears it and plays it from the start even while the last play still runs.
// A ParticleEffectPool hands out pooled effects in rotation (gore, blood, wall dust), so that
// several can play at once; past the last member the oldest starts over.
//
// Directions turn the effect's emission axis; a zero direction leaves it unturned.

#include "core/ObjectPool.hpp"
#include "doors/GameTypes.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace qm {

// Turns t_Object so that the emission axis of its particle system points along t_Direction;
// a zero direction (squared length below 1e-10) leaves the object unturned.
void AimEffect(eng::GameObject& t_Object, Vector2 t_Direction);

class ParticleEffect : public eng::Component {
public:
    eng::GameObject* m_ParticleEffect = nullptr;

    void PlayEffect();
    void PlayEffect(Vector2 t_Position);
    void PlayEffect(Vector2 t_Position, Vector2 t_Direction);
};

class PooledParticleEffect : public PooledObject {
public:
    void Reset() override;
    void Hide() override;
    void Spawn() override;
};

class ParticleEffectPool : public ObjectPool {
public:
    PooledObject* RequestSpawn(Vector2 t_WorldPosition);
    PooledObject* RequestSpawn(Vector2 t_WorldPosition, Vector2 t_Direction);
    using ObjectPool::RequestSpawn;
};

}  // namespace qm
