#pragma once
// The HUD's answer to the screen turning: every element the layout file places is remembered
// with its rectangle, and on a change of class each is moved to its place for that class (the
// file's "portrait" entry on an upright screen, its wide-screen place otherwise).

#include <string>
#include <utility>
#include <vector>

#include "doors/GameTypes.hpp"
#include "engine/scene/Component.hpp"
#include "ui/HudLayout.hpp"

namespace eng {
class RectTransform;
}

namespace qm {

// Puts a rectangle where a placement says: anchors, pivot, position and size.
void ApplyPlacement(eng::RectTransform& t_Rect, const HudPlacement& t_Placement);

// Sits on the HUD's canvas, so it goes with the rectangles it moves. The HUD builder tracks the
// elements; the scene's orientation listener calls ApplyOrientation.
class HudOrientation : public eng::Component {
public:
    HudLayout m_Layout;

    void Track(std::string t_Element, eng::RectTransform& t_Rect);
    void ApplyOrientation(OrientationMode t_Orientation);
    OrientationMode Orientation() const { return m_Orientation; }

private:
    std::vector<std::pair<std::string, eng::RectTransform*>> m_Placed;
    OrientationMode m_Orientation = OrientationMode::LANDSCAPE;
};

}  // namespace qm
