/*
 * Shows a notice and counts m_TimeLeft down in unscaled time, hiding the plate on the frame it
 * runs out.
 */
#include "ui/GUINoticeLine.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UIText.hpp"

namespace qm {

void GUINoticeLine::Show(const std::string& t_Text) {
    // An empty text leaves the current notice and its remaining time alone.
    if (t_Text.empty()) return;
    if (m_Text) m_Text->SetText(t_Text);
    if (m_Plate) m_Plate->SetActive(true);
    m_TimeLeft = kShowTime;
}

void GUINoticeLine::Update() {
    if (m_TimeLeft <= 0.0f) return;
    m_TimeLeft -= GetWorld().GetTime().UnscaledDeltaTime();
    if (m_TimeLeft <= 0.0f && m_Plate) m_Plate->SetActive(false);
}

}  // namespace qm
