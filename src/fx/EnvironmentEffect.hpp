#pragma once
// The weather of a week over the whole maze: rain in the city, leaves in the woods, snow in the
// cold, blown sand in the dry places. Each kind is one particle system that the run controller
// sizes to the day's maze: the emission box covers every tile, centred on the maze (tile centres
// run from 0 to size - 1), and the number of particles grows with the maze's area, so that the
// weather is equally dense on a small and a large day.

#include "engine/scene/Component.hpp"

namespace eng {
class ParticleSystem;
}

namespace qm {

class EnvironmentEffect : public eng::Component {
public:
    eng::ParticleSystem* m_ParticleEffects = nullptr;
    float m_ParticlesPerUnit = 0.16f;
    float m_ParticlesRateScaling = 0.5f;
    int m_EffectBoundsX = 0;
    int m_EffectBoundsY = 0;

    void Awake() override;

    void Play();
    void Stop();
    void SetEffectSize(int t_Columns, int t_Rows);
    bool IsPlaying() const;
};

}  // namespace qm
