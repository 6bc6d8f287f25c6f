#pragma once
// Moves every enabled ParticleSystem once per frame, in the world's service pass, by the scaled
// frame time (real time for systems set to unscaled time), before the frame is drawn.

#include "engine/anim/LiveList.hpp"
#include "engine/scene/World.hpp"

namespace eng {

class ParticleSystem;

class ParticleSimulator : public Service {
public:
    void Register(ParticleSystem& t_System) { m_Systems.Add(t_System); }
    void Unregister(ParticleSystem& t_System) { m_Systems.Remove(t_System); }
    std::size_t Count() const { return m_Systems.size(); }

    void Update() override;

private:
    LiveList<ParticleSystem> m_Systems;
};

}  // namespace eng
