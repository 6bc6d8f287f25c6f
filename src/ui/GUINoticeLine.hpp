#pragma once
// The notice line: a short sentence on a plate at the foot of the picture that tells the player
// what happened where the map cannot show it (the car needs the gas can, a medkit saved them, a
// box held nothing new). The HUD coordinator hands it each notice; the plate shows for a few
// seconds of real time (a notice given as the game pauses still reads to its end) and a newer
// notice replaces the one showing and starts the time again.

#include <string>

#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
class UIText;
}  // namespace eng

namespace qm {

class GUINoticeLine : public eng::Component {
public:
    static constexpr float kShowTime = 2.5f;

    // The plate (shown and hidden) and the text on it.
    eng::GameObject* m_Plate = nullptr;
    eng::UIText* m_Text = nullptr;

    void Show(const std::string& t_Text);
    void Update() override;
    bool IsShowing() const { return m_TimeLeft > 0.0f; }

private:
    float m_TimeLeft = 0.0f;
};

}  // namespace qm
