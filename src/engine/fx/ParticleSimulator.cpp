/*
 * Reads both frame times once, then hands each registered system the one its settings ask for.
 */
#include "engine/fx/ParticleSimulator.hpp"

#include "engine/fx/ParticleSystem.hpp"

namespace eng {

void ParticleSimulator::Update() {
    const float scaled = world().time().deltaTime();
    const float real = world().time().unscaledDeltaTime();
    m_Systems.ForEach([&](ParticleSystem& s) { s.Simulate(s.settings().unscaledTime ? real : scaled); });
}

}  // namespace eng
