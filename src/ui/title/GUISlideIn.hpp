#pragma once
// Slides a widget into its place each time it is enabled: it starts m_Offset canvas units away
// and moves back in whole pixels over m_Seconds of real time. The character select replays it by
// switching the class card's holder off and on, so every change of class reads as a new card.

#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class GUISlideIn : public eng::Component {
public:
    eng::Vector2 m_Offset{24, 0};
    float m_Seconds = 0.15f;

    void Awake() override;
    void OnEnable() override;

private:
    eng::Routine Slide();
    eng::Vector2 m_Home{};
    eng::RoutineHandle m_Routine;
};

}  // namespace qm
