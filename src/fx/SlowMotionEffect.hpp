#pragma once
// The hit-stop: a moment after an enemy dies (or is run over) the whole game nearly freezes for
// an eighth of a second, then runs on. Both waits count real time, so the stop ends although it
// slows the game clock. A new request replaces a running one and starts again from its delay,
// without letting time run fast in between: two deaths close together give one long stop.
// However it ends (finished, replaced, or its object switched off), time runs at 1 again.
//
// While the game clock is paused (the options menu) the stop holds where it is: its real-time
// waits count only unpaused frames, and it leaves the run's game time scale alone, so input and
// animations stay stopped behind the menu; the menu hands the run the global scale on closing.

#include "doors/Door.hpp"
#include "doors/IGameMaster.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class SlowMotionEffect : public eng::Component {
public:
    static inline SlowMotionEffect* m_Instance = nullptr;
    static constexpr float kPhysicsStep = 1.0f / 90.0f;

    float m_SlowMotionDelayDuration = 0.125f;
    float m_SlowMotionDuration = 0.125f;
    float m_SlowMotionTimeScale = 0.0125f;
    // The run whose game time scale follows the global one.
    Door<IGameMaster> m_GameMaster;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void RequestStopMotion();
    bool IsRunning() const { return m_Routine.Valid(); }

private:
    eng::Routine StopMotion();
    // Real seconds that pass while the game clock runs.
    eng::Routine WaitUnpaused(float t_Seconds);
    void SetScale(float t_Scale);

    eng::RoutineHandle m_Routine;
};

}  // namespace qm
