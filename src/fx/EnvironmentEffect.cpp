/*
 * Sizes one particle system to the maze and starts or stops it, with playing and stopping doing
 * nothing when there is no system.
 */
#include "fx/EnvironmentEffect.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/base/Mathf.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"

namespace qm {

void EnvironmentEffect::Awake() {
    if (m_ParticleEffects == nullptr) m_ParticleEffects = GetComponent<eng::ParticleSystem>();
}

void EnvironmentEffect::Play() {
    if (m_ParticleEffects == nullptr) return;
    // Stopped first, so that Play begins from a stopped system even when the weather is still
    // running.
    m_ParticleEffects->Stop();
    m_ParticleEffects->Play();
}

void EnvironmentEffect::Stop() {
    if (m_ParticleEffects) m_ParticleEffects->Stop();
}

bool EnvironmentEffect::IsPlaying() const { return m_ParticleEffects && m_ParticleEffects->IsPlaying(); }

void EnvironmentEffect::SetEffectSize(int t_Columns, int t_Rows) {
    if (t_Columns <= 0 || t_Rows <= 0) {
        eng::Log::Warning("[EnvironmentEffect:SetEffectSize] \"" + Name() + "\" cannot cover a maze of " +
                          std::to_string(t_Columns) + " x " + std::to_string(t_Rows) + "; the weather keeps its size.");
        return;
    }
    m_EffectBoundsX = t_Columns;
    m_EffectBoundsY = t_Rows;
    const float columns = static_cast<float>(t_Columns);
    const float rows = static_cast<float>(t_Rows);
    GetTransform().SetPosition({(columns - 1.0f) * 0.5f, (rows - 1.0f) * 0.5f, 0.0f});
    if (m_ParticleEffects == nullptr) return;
    m_ParticleEffects->SetShapeScale({columns, rows, 0.0f});
    // With the default factors a maze of 21 x 11 is centred on (10, 5) and gets 21 * 11 * 0.16 =
    // 36.96, rounded to 37 particles at most; the rate is 37 * 0.5 = 18.5, which half-even
    // rounding takes to 18.
    const int maximum = eng::Mathf::RoundToInt(columns * rows * m_ParticlesPerUnit);
    m_ParticleEffects->SetMaxParticles(maximum);
    m_ParticleEffects->SetEmissionRate(eng::Mathf::RoundHalfEven(static_cast<float>(maximum) * m_ParticlesRateScaling));
}

}  // namespace qm
