#pragma once
// The view of a lost run: the player's living light (its field of view, and the static mask
// where a scene gives one) goes out and a small death light stays on the body. Shown once per
// player; a new player (the next run, a reloaded scene) starts with its living light again.

#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace qm {

class DeathEffects : public eng::Component {
public:
    bool m_Played = false;
    eng::GameObject* m_DynamicMask = nullptr;
    eng::GameObject* m_StaticMask = nullptr;
    eng::GameObject* m_DeathMask = nullptr;
    // The body the death light stays on.
    eng::Transform* m_Target = nullptr;

    // The player's own masks; its field of view is the first sprite mask on or below it.
    void SetPlayer(eng::GameObject* t_Player);
    void RequestDeathEffects();

    void LateUpdate() override;
};

}  // namespace qm
