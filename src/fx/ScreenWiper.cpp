/*
 * Slides the dither curtain between two offsets over a given time. A request stops the running
 * wipe and switches the curtain on, then either settles it at once or starts the Wipe routine,
 * which moves it each frame. Both ways end in Arrive, which sets the exact end position and
 * switches the curtain off at the left.
 */
#include "fx/ScreenWiper.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "fx/DitherCurtain.hpp"

namespace qm {

void ScreenWiper::RequestScreenWipeRight(float t_Time) { RequestScreenWipe(t_Time, m_LeftPosition, m_MiddlePosition); }

void ScreenWiper::RequestScreenWipeLeft(float t_Time) { RequestScreenWipe(t_Time, m_MiddlePosition, m_LeftPosition); }

void ScreenWiper::RequestScreenWipe(float t_Time, Vector2 t_From, Vector2 t_To) {
    if (m_DitherSprite == nullptr) {
        eng::Log::Warning("[ScreenWiper:RequestScreenWipe] No dither sprite set; the screen is not wiped.");
        return;
    }
    StopRoutine(m_Wipe);
    m_DitherSprite->GetGameObject().SetActive(true);
    if (Vector2::Distance(m_DitherSprite->m_Offset, t_To) < kArrivedDistance) {
        Arrive(t_To);
        return;
    }
    m_Wipe = StartRoutine(Wipe(t_Time, t_From, t_To));
}

eng::Routine ScreenWiper::Wipe(float t_Time, Vector2 t_From, Vector2 t_To) {
    Place(t_From);
    float elapsed = 0.0f;
    // A time of zero or less skips the loop, so the curtain arrives at once and nothing is divided
    // by zero.
    while (t_Time > 0.0f && elapsed < t_Time) {
        co_await eng::NextFrame{};
        const eng::Time& time = GetWorld().GetTime();
        elapsed += time.Paused() ? time.UnscaledDeltaTime() : time.DeltaTime();
        if (elapsed >= t_Time) break;
        // With the default curve, halfway through a right wipe the share is 0.5 and x is -1.25 +
        // 1.25 * 0.5 = -0.625. The clamp keeps a curve that overshoots from carrying the curtain
        // past either end.
        const float share = std::clamp(eng::Easing::Evaluate(m_ScreenWipeCurve, elapsed / t_Time), 0.0f, 1.0f);
        Place(t_From + (t_To - t_From) * share);
    }
    // Cleared before arriving, so IsWiping is already false once the curtain stands at its end.
    m_Wipe = {};
    Arrive(t_To);
}

void ScreenWiper::Place(Vector2 t_Position) { m_DitherSprite->m_Offset = t_Position; }

void ScreenWiper::Arrive(Vector2 t_To) {
    Place(t_To);
    // Out of view on the left: the curtain is switched off until the next wipe.
    if ((t_To - m_LeftPosition).SqrMagnitude() < 1e-10f) m_DitherSprite->GetGameObject().SetActive(false);
}

}  // namespace qm
