/*
 * Switches the target on and off in a routine that starts anew on each enable.
 */
#include "ui/title/GUIBlink.hpp"

#include "engine/scene/GameObject.hpp"

namespace qm {

void GUIBlink::OnEnable() {
    // Ends an earlier run first, so two routines never switch the same target.
    StopRoutine(m_Routine);
    m_Routine = StartRoutine(Blink());
}

eng::Routine GUIBlink::Blink() {
    for (int blinks = 0; m_Times == 0 || blinks < m_Times; ++blinks) {
        if (m_Target) m_Target->SetActive(true);
        co_await eng::WaitForSecondsRealtime{m_OnSeconds};
        if (m_Target) m_Target->SetActive(false);
        co_await eng::WaitForSecondsRealtime{m_OffSeconds};
    }
}

}  // namespace qm
