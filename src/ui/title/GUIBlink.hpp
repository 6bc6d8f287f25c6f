#pragma once
// Blinks an object on and off in real time from the moment its holder is enabled: for ever (the
// splash's "press any key") or a few times and then off (the flash of a game starting). A one-bit
// picture cannot fade, so motion is how the interface draws the eye.

#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
}

namespace qm {

class GUIBlink : public eng::Component {
public:
    eng::GameObject* m_Target = nullptr;
    float m_OnSeconds = 0.6f;
    float m_OffSeconds = 0.4f;
    // Blinks before the target stays off; 0 blinks for ever.
    int m_Times = 0;

    void OnEnable() override;

private:
    eng::Routine Blink();
    eng::RoutineHandle m_Routine;
};

}  // namespace qm
