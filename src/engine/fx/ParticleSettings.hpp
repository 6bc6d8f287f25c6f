#pragma once
// How a particle effect looks and moves: one emission cycle (rate and bursts), the particles'
// life, speed, direction and spread, gravity and drag, the box they start in, and how they are
// drawn in one bit (a square of 1 to a few pixels in one luminance, or a small sprite). Presets
// live in assets/particles (see ParticleLibrary); code may build settings directly.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Vector.hpp"

namespace eng {

enum class SimulationSpace {
    World,  // particles stay where they were emitted when the object moves (rain, blood)
    Local,  // particles move with the object (a flash on a muzzle)
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 1;
};

struct ParticleSettings {
    static constexpr int kMaxParticlesLimit = 10000;
    static constexpr int kMaxSizePixels = 16;

    float duration = 1.0f;       // seconds of one emission cycle
    bool looping = true;         // a new cycle follows each one; otherwise emission stops after one
    bool playOnEnable = true;    // Play() whenever the object is enabled (pooled and replayed effects)
    int maxParticles = 100;      // particles alive at once; emission beyond it is dropped
    float emissionRate = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    std::pair<float, float> lifetime{1.0f, 1.0f};    // seconds, drawn per particle in the range
    std::pair<float, float> startSpeed{1.0f, 1.0f};  // world units per second
    Vector2 direction{0.0f, 1.0f};  // emission axis in the object's space (up); the object's rotation turns it
    float spreadAngle = 0.0f;       // degrees of the whole cone around the axis (360: every way)
    float gravityModifier = 0.0f;   // multiple of 9.81 units/s^2 pulling down the world
    float drag = 0.0f;              // share of speed lost per second
    float wander = 0.0f;            // random push, units/s^2, for flakes and embers that drift

    Vector3 shapeScale{0.0f, 0.0f, 0.0f};  // size of the start box (x, y) centred on the object; 0: a point

    std::pair<int, int> startSize{1, 1};  // pixels (square side), drawn per particle
    int endSize = -1;                     // size at the end of life (shrinking drops); -1: unchanged
    std::uint8_t luminance = 255;         // 0 dark ... 255 light
    int endLuminance = -1;                // luminance at the end of life; -1: unchanged
    std::string sprite;                   // drawn instead of a square when set (luminance tints it)

    SimulationSpace space = SimulationSpace::World;
    bool unscaledTime = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

}  // namespace eng
