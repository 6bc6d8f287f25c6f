/*
 * Opens and closes the car prompt and passes the answer to m_CarItem, telling the item first and
 * then asking the UI master to hide the prompt.
 */
#include "upgrades/GUICarMenu.hpp"

#include "characters/RangedPlayer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIButton.hpp"
#include "items/CarItem.hpp"

namespace qm {

void GUICarMenu::ShowPrompt() {
    GetGameObject().SetActive(true);
    if (auto* player = dynamic_cast<RangedPlayer*>(m_Doors.m_GameMaster->GetPlayer())) player->CancelAim();
    if (m_YesButton) GetWorld().GetService<eng::EventSystem>().SetSelected(m_YesButton);
}

void GUICarMenu::CancelPrompt() {
    if (m_CarItem) m_CarItem->RejectPrompt();
    m_Doors.m_UIMaster->HideCarPrompt();
}

void GUICarMenu::AcceptPrompt() {
    if (m_CarItem) m_CarItem->AcceptItemPrompt();
    m_Doors.m_UIMaster->HideCarPrompt();
}

void GUICarMenu::HidePrompt() {
    eng::EventSystem& events = GetWorld().GetService<eng::EventSystem>();
    const eng::Selectable* focus = events.Selected();
    // The focus is cleared only while it rests on yes or no, so a selection that has already moved
    // elsewhere survives the closing.
    if (focus && (focus == m_YesButton || focus == m_NoButton)) events.SetSelected(nullptr);
    GetGameObject().SetActive(false);
}

bool GUICarMenu::Visible() const { return GetGameObject().ActiveInHierarchy(); }

}  // namespace qm
