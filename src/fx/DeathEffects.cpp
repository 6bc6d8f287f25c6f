/*
 * Swaps the player's living light for a death light that LateUpdate keeps on the body, with
 * m_Played as the latch that SetPlayer clears for a new player.
 */
#include "fx/DeathEffects.hpp"

#include "engine/render/SpriteMask.hpp"
#include "engine/scene/GameObject.hpp"

namespace qm {

void DeathEffects::SetPlayer(eng::GameObject* t_Player) {
    m_Played = false;
    m_Target = t_Player ? &t_Player->GetTransform() : nullptr;
    // Cleared first, so a player without a sprite mask, or no player, leaves no pointer to the
    // former player's mask.
    m_DynamicMask = nullptr;
    if (t_Player)
        if (eng::SpriteMask* view = t_Player->GetComponentInChildren<eng::SpriteMask>(true))
            m_DynamicMask = &view->GetGameObject();
    if (m_DeathMask) m_DeathMask->SetActive(false);
}

void DeathEffects::RequestDeathEffects() {
    if (m_Played) return;
    m_Played = true;
    if (m_DynamicMask) m_DynamicMask->SetActive(false);
    if (m_StaticMask) m_StaticMask->SetActive(false);
    if (m_DeathMask == nullptr) return;
    if (m_Target) m_DeathMask->GetTransform().SetPosition(m_Target->Position());
    m_DeathMask->SetActive(true);
}

void DeathEffects::LateUpdate() {
    if (m_Played && m_DeathMask && m_Target) m_DeathMask->GetTransform().SetPosition(m_Target->Position());
}

}  // namespace qm
