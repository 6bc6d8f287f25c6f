#pragma once
// A particle effect on one object: emits particles by rate and bursts over an emission cycle,
// moves them each frame (speed, gravity, drag, drift) and draws them in one bit: whole pixels in
// one luminance, no blending, honouring sprite masks and the camera's crop like any drawable.
//
// Play() starts over (no particles, a fresh cycle); Stop() only ends emission, so the particles
// already out live out their lives; Clear() removes them at once. IsPlaying() tells whether it
// is emitting, IsAlive() whether anything is still emitting or visible. Switching the object off
// clears the effect; with playOnEnable, switching it on plays it again, which is how pooled and
// replayed effects restart.
//
// Every random choice (start point, direction, speed, life, size) comes from the cosmetic random
// stream, so an effect is the same for the same seed and never disturbs the rules.

#include <vector>

#include "engine/fx/ParticleSettings.hpp"
#include "engine/render/Drawable.hpp"

namespace eng {

struct Sprite;

struct Particle {
    Vector2 position;  // world or object space, as the settings say
    Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    int size = 1;
};

class ParticleSystem : public Drawable {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings t_Settings);

    const ParticleSettings& Settings() const { return m_Settings; }
    // Checked like content; particles already out stay (trimmed to the new maximum).
    void SetSettings(ParticleSettings t_Settings);

    void Play();
    void Stop();
    void Clear() { m_Particles.clear(); }
    // Emits t_Count particles now (within the maximum), whether or not it is playing.
    void Emit(int t_Count);

    bool IsPlaying() const { return m_Emitting; }
    bool IsAlive() const { return m_Emitting || !m_Particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& Particles() const { return m_Particles; }
    Vector2 WorldPosition(const Particle& t_Particle) const;

    // The settings the game changes at run time (the weather is sized to each maze).
    void SetMaxParticles(int t_Max);
    void SetEmissionRate(float t_PerSecond);
    void SetShapeScale(Vector3 t_Scale);
    // Turns the object so that its emission axis points along t_Direction (world space).
    void SetEmissionDirection(Vector2 t_Direction);

    // One step of the simulation; the particle service calls it every frame.
    void Simulate(float t_DeltaTime);

    void Draw(const DrawContext& t_Context) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EmitWindow(double t_From, double t_To);
    void Spawn();
    void ResolveSprite();

    ParticleSettings m_Settings;
    std::vector<Particle> m_Particles;
    const Sprite* m_Sprite = nullptr;
    bool m_SpriteResolved = false;
    bool m_Emitting = false;
    double m_CycleTime = 0.0;  // double, so that a long cycle of short frames adds up exactly
    double m_RateCarry = 0.0;  // particles owed by the rate; double so long runs count exactly
};

}  // namespace eng
