#pragma once
// Advances every enabled Animator once per frame, in the world's service pass (after the
// components' Update and the routines, before LateUpdate), so that a state played during Update
// shows its first frame in the same picture and starts counting from the next frame.

#include "engine/anim/LiveList.hpp"
#include "engine/scene/World.hpp"

namespace eng {

class Animator;

class AnimatorSystem : public Service {
public:
    void Register(Animator& t_Animator) { m_Animators.Add(t_Animator); }
    void Unregister(Animator& t_Animator) { m_Animators.Remove(t_Animator); }
    std::size_t Count() const { return m_Animators.size(); }

    void Update() override;

private:
    LiveList<Animator> m_Animators;
};

}  // namespace eng
