/*
 * Moves tracked HUD rectangles to the places m_Layout gives for an orientation. Track only records
 * a name and a borrowed pointer, so an element tracked after ApplyOrientation stays put until the
 * next call.
 */
#include "ui/HudOrientation.hpp"

#include "engine/ui/RectTransform.hpp"

namespace qm {

void ApplyPlacement(eng::RectTransform& t_Rect, const HudPlacement& t_Placement) {
    t_Rect.SetAnchors(t_Placement.anchor, t_Placement.anchor);
    t_Rect.SetPivot(t_Placement.pivot);
    t_Rect.SetAnchoredPosition(t_Placement.position);
    t_Rect.SetSizeDelta(t_Placement.size);
}

void HudOrientation::Track(std::string t_Element, eng::RectTransform& t_Rect) {
    m_Placed.emplace_back(std::move(t_Element), &t_Rect);
}

void HudOrientation::ApplyOrientation(OrientationMode t_Orientation) {
    m_Orientation = t_Orientation;
    for (const auto& [element, rect] : m_Placed) ApplyPlacement(*rect, m_Layout.Element(element, t_Orientation));
}

}  // namespace qm
