#pragma once
// A scene event at a chosen moment of its object's life: when it is made, when it first
// becomes active, each time it becomes active or inactive, or when it goes. Scene code adds the
// handlers (play a sound when a screen opens, hide a hint when it closes) without a component
// of its own for each.

#include "engine/scene/Component.hpp"
#include "engine/ui/Event.hpp"

namespace qm {

enum class EventTrigger : int { AWAKE = 0, START = 1, ENABLE = 2, DISABLE = 3, DESTROY = 4 };

// Invokes m_Event at the moment m_TriggerEvent names: AWAKE and START once, ENABLE and DISABLE
// every time, DESTROY once.
class CustomEvent : public eng::Component {
public:
    EventTrigger m_TriggerEvent = EventTrigger::START;
    eng::Event<> m_Event;

    void Awake() override { Fire(EventTrigger::AWAKE); }
    void Start() override { Fire(EventTrigger::START); }
    void OnEnable() override { Fire(EventTrigger::ENABLE); }
    void OnDisable() override { Fire(EventTrigger::DISABLE); }
    void OnDestroy() override { Fire(EventTrigger::DESTROY); }

private:
    void Fire(EventTrigger t_Moment) {
        if (t_Moment == m_TriggerEvent) m_Event.Invoke();
    }
};

}  // namespace qm
