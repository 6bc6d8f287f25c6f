#pragma once
// The car prompt: "drive on?" with yes and no, shown while the player stands in the unlocked
// car. Yes drives off (the car asks the run controller for the next level); no, or walking out
// of the car, closes it. Opening it cancels the player's aim.

#include "doors/GameDoors.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class UIButton;
}

namespace qm {

class PromptItem;

class GUICarMenu : public eng::Component {
public:
    PromptItem* m_CarItem = nullptr;
    eng::UIButton* m_YesButton = nullptr;
    eng::UIButton* m_NoButton = nullptr;

    void SetDoors(const GameDoors& t_Doors) { m_Doors = t_Doors; }

    // Shows the menu (its object) with the focus on yes; the player's aim is cancelled.
    void ShowPrompt();
    void CancelPrompt();
    void AcceptPrompt();
    void HidePrompt();
    bool Visible() const;

private:
    GameDoors m_Doors;
};

}  // namespace qm
