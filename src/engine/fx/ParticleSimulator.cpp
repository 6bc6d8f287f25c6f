/*
 * Steps each registered system once per update, with real or scaled frame time as that system's
 * settings ask.
 */
#include "engine/fx/ParticleSimulator.hpp"

#include "engine/fx/ParticleSystem.hpp"

namespace eng {

void ParticleSimulator::Update() {
    const float scaled = GetWorld().GetTime().DeltaTime();
    const float real = GetWorld().GetTime().UnscaledDeltaTime();
    m_Systems.ForEach([&](ParticleSystem& s) { s.Simulate(s.Settings().unscaledTime ? real : scaled); });
}

}  // namespace eng
