/*
 * Emits, moves and draws the particles of one effect. Whole settings pass through Checked before
 * they are stored, and the later arithmetic relies on the limits it sets. While enabled, the
 * system is registered with the simulator, which calls Simulate: it ages and moves the particles,
 * then EmitWindow turns the elapsed cycle time into bursts and a steady flow, Emit applies the
 * maximum and Spawn creates them. The particle vector stays ordered from oldest to newest. Random
 * draws come from the cosmetic stream and leave the rules' stream alone.
 */
#include "engine/fx/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/fx/ParticleSimulator.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRaster.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace eng {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// A cycle much shorter than a frame would wrap many times per step; this bounds the work.
constexpr int kMaxCyclesPerStep = 64;

bool Finite(float v) { return std::isfinite(v); }

// Replaces both ends together: {2, 1} is reversed and becomes {1, 1}, not {1, 2}.
std::pair<float, float> CheckedRange(std::pair<float, float> r, float t_Min, const char* t_What,
                                     const std::string& t_Name) {
    if (!Finite(r.first) || !Finite(r.second) || r.first < t_Min || r.second < r.first) {
        Log::Warning("[ParticleSystem] \"" + t_Name + "\": the " + t_What + " range is not usable; 1 is used.");
        return {1.0f, 1.0f};
    }
    return r;
}

// Settings from code get the same limits as content; a value that cannot work is replaced with
// a warning rather than allowed to allocate without bound or produce NaN positions.
ParticleSettings Checked(ParticleSettings s, const std::string& t_Name) {
    auto warn = [&](const char* t_What) {
        Log::Warning("[ParticleSystem] \"" + t_Name + "\": " + t_What + "; a safe value is used.");
    };
    if (!Finite(s.duration) || s.duration < 0.01f) {
        warn("the cycle must last at least 0.01 s");
        // A finite value is raised to the minimum, so 0.002 becomes 0.01; NaN and infinity become
        // 1.
        s.duration = std::max(0.01f, Finite(s.duration) ? s.duration : 1.0f);
    }
    if (s.maxParticles < 0 || s.maxParticles > ParticleSettings::kMaxParticlesLimit) {
        warn("the maximum must lie in 0 ... 10000");
        s.maxParticles = std::clamp(s.maxParticles, 0, ParticleSettings::kMaxParticlesLimit);
    }
    if (!Finite(s.emissionRate) || s.emissionRate < 0.0f) {
        warn("the emission rate must be 0 or more");
        s.emissionRate = 0.0f;
    }
    s.lifetime = CheckedRange(s.lifetime, 0.001f, "lifetime", t_Name);
    s.startSpeed = CheckedRange(s.startSpeed, -1e6f, "speed", t_Name);
    if (!Finite(s.direction.x) || !Finite(s.direction.y) || s.direction.SqrMagnitude() < 1e-10f) {
        warn("the direction must be a non-zero vector");
        s.direction = Vector2::Up();
    }
    // One bad value resets all four.
    if (!Finite(s.spreadAngle) || !Finite(s.gravityModifier) || !Finite(s.drag) || !Finite(s.wander)) {
        warn("spread, gravity, drag and wander must be numbers");
        s.spreadAngle = s.gravityModifier = s.drag = s.wander = 0.0f;
    }
    if (!Finite(s.shapeScale.x) || !Finite(s.shapeScale.y) || !Finite(s.shapeScale.z)) {
        warn("the shape scale must be finite");
        s.shapeScale = Vector3{};
    }
    // A negative drag would make the keep factor in Simulate larger than 1 and speed the particles
    // up.
    s.drag = std::max(0.0f, s.drag);
    s.startSize.first = std::clamp(s.startSize.first, 0, ParticleSettings::kMaxSizePixels);
    // Uses the first size after its own clamp, so the lower bound cannot exceed the upper one:
    // {20, 5} becomes {16, 16}.
    s.startSize.second = std::clamp(s.startSize.second, s.startSize.first, ParticleSettings::kMaxSizePixels);
    s.endSize = std::clamp(s.endSize, -1, ParticleSettings::kMaxSizePixels);
    s.endLuminance = std::clamp(s.endLuminance, -1, 255);
    for (ParticleBurst& b : s.bursts) {
        if (!Finite(b.time) || b.time < 0.0f) b.time = 0.0f;
        b.count = std::clamp(b.count, 0, ParticleSettings::kMaxParticlesLimit);
    }
    // EmitWindow walks the bursts in this order, so when the maximum is near, the earlier burst
    // gets the room. Bursts at the same time keep the order they were written in.
    std::stable_sort(s.bursts.begin(), s.bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    return s;
}

// Turns counter-clockwise with y up: {0, 1} by 90 degrees gives {-1, 0}.
Vector2 Rotate(Vector2 v, float t_Degrees) {
    const float r = t_Degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// The sprite is not looked up here, as that goes through the world; OnEnable or Play does it.
ParticleSystem::ParticleSystem(ParticleSettings t_Settings) : m_Settings(Checked(std::move(t_Settings), "")) {
    SetSortingLayer(m_Settings.sortingLayer);
    SetSortingOrder(m_Settings.sortingOrder);
}

// Leaves the cycle time and the living particles as they are. Those keep their own velocity,
// lifetime and start size, while gravity, drag and the end values follow the new settings from the
// next step.
void ParticleSystem::SetSettings(ParticleSettings t_Settings) {
    m_Settings = Checked(std::move(t_Settings), Name());
    // Without this, ResolveSprite would return early and the old sprite would stay.
    m_SpriteResolved = false;
    if (static_cast<int>(m_Particles.size()) > m_Settings.maxParticles)
        m_Particles.resize(static_cast<std::size_t>(m_Settings.maxParticles));
    SetSortingLayer(m_Settings.sortingLayer);
    SetSortingOrder(m_Settings.sortingOrder);
    if (IsActiveAndEnabled()) ResolveSprite();
}

void ParticleSystem::SetMaxParticles(int t_Max) {
    if (t_Max < 0 || t_Max > ParticleSettings::kMaxParticlesLimit)
        Log::Warning("[ParticleSystem:SetMaxParticles] \"" + Name() + "\": " + std::to_string(t_Max) +
                     " is outside 0 ... 10000; clamped.");
    m_Settings.maxParticles = std::clamp(t_Max, 0, ParticleSettings::kMaxParticlesLimit);
    // The oldest particles are at the front; the newest go first, as they have the most life left.
    if (static_cast<int>(m_Particles.size()) > m_Settings.maxParticles)
        m_Particles.resize(static_cast<std::size_t>(m_Settings.maxParticles));
}

void ParticleSystem::SetEmissionRate(float t_PerSecond) {
    if (!Finite(t_PerSecond) || t_PerSecond < 0.0f) {
        Log::Warning("[ParticleSystem:SetEmissionRate] \"" + Name() + "\": the rate must be 0 or more; 0 is used.");
        t_PerSecond = 0.0f;
    }
    m_Settings.emissionRate = t_PerSecond;
}

void ParticleSystem::SetShapeScale(Vector3 t_Scale) {
    if (!Finite(t_Scale.x) || !Finite(t_Scale.y) || !Finite(t_Scale.z)) {
        Log::Warning("[ParticleSystem:SetShapeScale] \"" + Name() + "\": the scale must be finite; it is kept.");
        return;
    }
    m_Settings.shapeScale = t_Scale;
}

// Turns the object and leaves the direction setting alone: the rotation is the angle from the set
// axis to the wanted one. With the axis up (90 degrees) and right wanted (0 degrees) it is -90. A
// zero or non-finite vector is ignored without a warning.
void ParticleSystem::SetEmissionDirection(Vector2 t_Direction) {
    if (!Finite(t_Direction.x) || !Finite(t_Direction.y) || t_Direction.SqrMagnitude() < 1e-10f) return;
    const float want = std::atan2(t_Direction.y, t_Direction.x);
    const float axis = std::atan2(m_Settings.direction.y, m_Settings.direction.x);
    GetTransform().SetRotation((want - axis) / kDegToRad);
}

// In World space the stored position is already final; in Local space it goes through the object's
// transform at the time of the call.
Vector2 ParticleSystem::WorldPosition(const Particle& t_Particle) const {
    if (m_Settings.space == SimulationSpace::World) return t_Particle.position;
    return GetTransform().TransformPoint(Vector3(t_Particle.position)).Xy();
}

// Starts over on every call: living particles, the place in the cycle and the fraction owed by the
// rate are all dropped.
void ParticleSystem::Play() {
    ResolveSprite();
    m_Particles.clear();
    m_Emitting = true;
    m_CycleTime = 0.0;
    m_RateCarry = 0.0;
    // Bursts at the very start appear at once, in the frame the effect is played.
    EmitWindow(-1.0, 0.0);
}

// Living particles are not removed; Simulate keeps moving them until their lifetime ends.
void ParticleSystem::Stop() { m_Emitting = false; }

// Works whether or not the system is emitting. Once the maximum is reached, the rest of the count
// is lost.
void ParticleSystem::Emit(int t_Count) {
    for (int i = 0; i < t_Count && static_cast<int>(m_Particles.size()) < m_Settings.maxParticles; ++i) Spawn();
}

void ParticleSystem::EmitWindow(double t_From, double t_To) {
    // Bursts whose time lies in (from, to]; a burst at 0 belongs to the window that opens a cycle.
    for (const ParticleBurst& b : m_Settings.bursts)
        if (b.time > t_From && b.time <= t_To) Emit(b.count);
    // The opening window runs from -1 only to catch bursts at 0. No time has passed in it, so it
    // must not add a second's worth of the rate.
    if (t_From < 0.0) return;
    // Fractions carry over between frames: at 10 per second and steps of 0.016 s each step adds
    // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
    m_RateCarry += static_cast<double>(m_Settings.emissionRate) * (t_To - t_From);
    // The small allowance absorbs the rounding of frame times, so ten a second for a second is ten.
    const double owed = std::floor(m_RateCarry + 1e-4);
    // The carry can dip just below zero: 0.99995 counts as one and leaves -0.00005, so the
    // allowance adds nothing over time.
    m_RateCarry -= owed;
    // Owed particles beyond the maximum are dropped, not saved up for later.
    Emit(static_cast<int>(std::min(owed, static_cast<double>(ParticleSettings::kMaxParticlesLimit))));
}

void ParticleSystem::ResolveSprite() {
    if (m_SpriteResolved) return;
    // Set before the lookup, so a null result counts as resolved too and is not asked for again.
    m_SpriteResolved = true;
    m_Sprite = m_Settings.sprite.empty() ? nullptr : GetWorld().GetService<SpriteLibrary>().Get(m_Settings.sprite);
}

// Does not check the maximum itself; Emit does that before each call.
void ParticleSystem::Spawn() {
    RandomStream& random = Random::Cosmetic();
    const ParticleSettings& s = m_Settings;
    Particle p;
    const Vector2 local{random.Range(-0.5f, 0.5f) * s.shapeScale.x, random.Range(-0.5f, 0.5f) * s.shapeScale.y};
    // The angle covers the whole cone, so 60 means up to 30 degrees to either side.
    const float spread = random.Range(-0.5f, 0.5f) * s.spreadAngle;
    const Vector2 axis = Rotate(s.direction.Normalized(), spread);
    const float speed = random.Range(s.startSpeed.first, s.startSpeed.second);
    p.lifetime = random.Range(s.lifetime.first, s.lifetime.second);
    // The integer range leaves out its upper bound, hence the + 1: sizes {1, 2} draw from Range(1,
    // 3).
    p.size = random.Range(s.startSize.first, s.startSize.second + 1);
    // A World particle takes the object's position and rotation once, here, and is independent of
    // it afterwards. A Local one stays in the object's space, and Draw applies the transform each
    // frame.
    if (s.space == SimulationSpace::World) {
        p.position = GetTransform().TransformPoint(Vector3(local)).Xy();
        p.velocity = Rotate(axis, GetTransform().Rotation()) * speed;
    } else {
        p.position = local;
        p.velocity = axis * speed;
    }
    m_Particles.push_back(p);
}

void ParticleSystem::Simulate(float t_DeltaTime) {
    // Written as a negation so that NaN leaves here as well, along with zero and negative steps.
    if (!(t_DeltaTime > 0.0f)) return;
    const float dt = t_DeltaTime;
    const ParticleSettings& s = m_Settings;

    // Age and move what is out, then emit, so that a new particle starts exactly at its start point.
    RandomStream& random = Random::Cosmetic();
    const Vector2 gravity{0.0f, -kGravity * s.gravityModifier};
    // Drag 2 over 0.1 s keeps 0.8 of the speed. Over 1 s it would give -1 and reverse the motion,
    // so the factor stops at 0.
    const float keep = std::max(0.0f, 1.0f - s.drag * dt);
    std::size_t alive = 0;
    // Compacts the vector in place: alive never passes i, so a write only lands on a slot already
    // read.
    for (std::size_t i = 0; i < m_Particles.size(); ++i) {
        Particle p = m_Particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        if (s.wander > 0.0f)
            p.velocity += Vector2{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)} * (s.wander * dt);
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        // Kept in order, oldest first, so that trimming to a lower maximum drops the newest.
        m_Particles[alive++] = p;
    }
    m_Particles.resize(alive);

    // Splits the step at cycle ends. With a duration of 1, a cycle time of 0.9 and a step of 0.3,
    // it emits for 0.9 to 1, opens a new cycle with its bursts at 0, then emits for 0 to 0.2.
    // After 64 cycles any time left over is dropped.
    double remaining = dt;
    const double duration = s.duration;
    for (int cycle = 0; m_Emitting && remaining > 0.0 && cycle < kMaxCyclesPerStep; ++cycle) {
        // The window ends exactly at the duration, so a burst set to that time still fires.
        const double step = std::min(remaining, duration - m_CycleTime);
        EmitWindow(m_CycleTime, m_CycleTime + step);
        m_CycleTime += step;
        remaining -= step;
        if (m_CycleTime < duration) break;
        if (!s.looping) {
            m_Emitting = false;
            break;
        }
        m_CycleTime = 0.0;
        // Windows leave out their lower end, so the bursts at 0 need this opening window in each
        // new cycle.
        EmitWindow(-1.0, 0.0);
    }
}

void ParticleSystem::Draw(const DrawContext& t_Context) const {
    if (m_Particles.empty()) return;
    const ParticleSettings& s = m_Settings;
    const MaskInteraction mask = GetMaskInteraction();
    const bool local = s.space == SimulationSpace::Local;
    for (const Particle& p : m_Particles) {
        // Lifetimes are drawn from a range whose ends are at least 0.001, so the divisor is not
        // zero.
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const std::uint8_t lum =
            s.endLuminance < 0
                ? s.luminance
                : static_cast<std::uint8_t>(std::lround(s.luminance + (s.endLuminance - s.luminance) * life));
        const Vector3 at = local ? GetTransform().TransformPoint(Vector3(p.position)) : Vector3(p.position);
        // A sprite is drawn at scale 1: the size settings do not affect it, but the luminance
        // does.
        if (m_Sprite) {
            const SpritePlacement placement = PlaceSprite(t_Context, *m_Sprite, at, {1.0f, 1.0f}, 0.0f, false, false);
            BlitSprite(t_Context, *m_Sprite, placement, lum, mask);
            continue;
        }
        // Runs in a straight line from the particle's own start size to the end size: from 4 to 0
        // it is 2 at half its life.
        const int size = s.endSize < 0 ? p.size : static_cast<int>(std::lround(p.size + (s.endSize - p.size) * life));
        // A particle of size 0 is not drawn but still counts towards the maximum until its
        // lifetime ends.
        if (size <= 0) continue;
        // The particle's point is the centre of its square: a 1-pixel particle covers the pixel it lies on.
        const Vector2Int corner = t_Context.WorldToPixel(at);
        // The halving is whole-number division: size 3 covers one pixel either side of the centre,
        // size 2 the centre and the pixel before it.
        const int x0 = corner.x - size / 2, y0 = corner.y - size / 2;
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x)
                if (t_Context.MaskAllows(x, y, mask)) t_Context.target.Set(x, y, lum);
    }
}

// Registering comes before Play, so the particles of an opening burst are already due for the
// simulator's updates.
void ParticleSystem::OnEnable() {
    Drawable::OnEnable();
    GetWorld().GetService<ParticleSimulator>().Register(*this);
    ResolveSprite();
    if (m_Settings.playOnEnable) Play();
}

// Clears the particles, so enabling again starts empty; without playOnEnable nothing is emitted by
// the cycle until Play is called.
void ParticleSystem::OnDisable() {
    GetWorld().GetService<ParticleSimulator>().Unregister(*this);
    m_Emitting = false;
    m_Particles.clear();
    Drawable::OnDisable();
}

}  // namespace eng
