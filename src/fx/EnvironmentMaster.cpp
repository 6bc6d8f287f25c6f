/*
 * Switches between four weather effects by environment type and keeps the shroud and the death
 * view tied to the run's current player. RequestEnvironmentEffects selects the current weather;
 * resizing, playing and stopping then act on that one alone, so the selection has to come first.
 * Each LateUpdate compares the player and its light with the last ones seen and rewires the masks
 * only when either has changed.
 */
#include "fx/EnvironmentMaster.hpp"

#include "characters/Character.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "fx/DeathEffects.hpp"
#include "fx/EnvironmentEffect.hpp"
#include "fx/ViewShroud.hpp"

namespace qm {

void EnvironmentMaster::Awake() { eng::ClaimInstance(m_Instance, *this, false); }

void EnvironmentMaster::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

void EnvironmentMaster::LateUpdate() { FollowPlayer(); }

void EnvironmentMaster::FollowPlayer() {
    const Character* player = m_GameMaster->GetPlayer();
    // The light is looked up every frame: a new player may come to live where a gone one was,
    // and only its own light may be kept.
    const eng::SpriteMask* light =
        player ? player->GetGameObject().GetComponentInChildren<eng::SpriteMask>(true) : nullptr;
    // Rewiring on every frame would undo a death view, because SetPlayer clears m_Played and hides
    // the death mask.
    if (player == m_Player && light == m_PlayerLight) return;
    m_Player = player;
    m_PlayerLight = light;
    eng::GameObject* body = player ? &player->GetGameObject() : nullptr;
    // Comes before the masks are gathered, since SetPlayer is what finds the new player's
    // m_DynamicMask.
    if (m_DeathEffects) m_DeathEffects->SetPlayer(body);
    if (m_ViewShroud == nullptr) return;
    std::vector<const eng::SpriteMask*> masks;
    if (m_DeathEffects && m_DeathEffects->m_DynamicMask)
        masks.push_back(m_DeathEffects->m_DynamicMask->GetComponent<eng::SpriteMask>());
    if (m_DeathEffects && m_DeathEffects->m_StaticMask)
        masks.push_back(m_DeathEffects->m_StaticMask->GetComponent<eng::SpriteMask>());
    if (m_DeathEffects && m_DeathEffects->m_DeathMask)
        masks.push_back(m_DeathEffects->m_DeathMask->GetComponent<eng::SpriteMask>());
    m_ViewShroud->SetMasks(std::move(masks));
}

EnvironmentEffect* EnvironmentMaster::GetEnvironmentEffect(EnvironmentType t_Type) const {
    switch (t_Type) {
        case EnvironmentType::CITY:
        case EnvironmentType::GRAVEYARD: return m_CityEffects;
        case EnvironmentType::FOREST:
        case EnvironmentType::SWAMP:
        case EnvironmentType::VILLAGE: return m_ForestEffects;
        case EnvironmentType::TEMPLE:
        case EnvironmentType::TUNDRA: return m_TundraEffects;
        case EnvironmentType::DESERT:
        case EnvironmentType::HOSPITAL:
        case EnvironmentType::SEWERS: return m_DesertEffects;
        default: return nullptr;
    }
}

void EnvironmentMaster::RequestEnvironmentEffects(EnvironmentType t_DesiredEffect) {
    // The old weather stops before the pointer moves on, as StopEffects reaches only the current
    // one. The new weather is neither sized nor started here, and a type without weather leaves
    // null, which turns the later calls into no-ops.
    if (m_CurrentEffect) m_CurrentEffect->Stop();
    m_CurrentEffect = GetEnvironmentEffect(t_DesiredEffect);
}

void EnvironmentMaster::ResizeEffects(int t_Columns, int t_Rows) {
    if (m_CurrentEffect) m_CurrentEffect->SetEffectSize(t_Columns, t_Rows);
}

void EnvironmentMaster::PlayEffects() {
    if (m_CurrentEffect) m_CurrentEffect->Play();
}

void EnvironmentMaster::StopEffects() {
    if (m_CurrentEffect) m_CurrentEffect->Stop();
}

void EnvironmentMaster::RequestDeathEffects() {
    // The player may have died in this very frame, before the master saw it arrive.
    FollowPlayer();
    if (m_DeathEffects) m_DeathEffects->RequestDeathEffects();
}

}  // namespace qm
