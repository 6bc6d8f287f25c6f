/*
 * Moves a widget from an offset back to the position Awake recorded, restarting the slide at each
 * enable.
 */
#include "ui/title/GUISlideIn.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/RectTransform.hpp"

namespace qm {

void GUISlideIn::Awake() {
    if (const auto* rect = GetComponent<eng::RectTransform>()) m_Home = rect->AnchoredPosition();
}

void GUISlideIn::OnEnable() {
    // Two running slides would both write the position, so the earlier one ends first.
    StopRoutine(m_Routine);
    m_Routine = StartRoutine(Slide());
}

eng::Routine GUISlideIn::Slide() {
    auto* rect = GetComponent<eng::RectTransform>();
    if (rect == nullptr) co_return;
    for (float elapsed = 0.0f; elapsed < m_Seconds; elapsed += GetWorld().GetTime().UnscaledDeltaTime()) {
        const float left = 1.0f - std::clamp(elapsed / m_Seconds, 0.0f, 1.0f);
        rect->SetAnchoredPosition({m_Home.x + std::round(m_Offset.x * left), m_Home.y + std::round(m_Offset.y * left)});
        co_await eng::NextFrame{};
    }
    // The loop ends before the remainder reaches zero, so the exact place is set here.
    rect->SetAnchoredPosition(m_Home);
}

}  // namespace qm
