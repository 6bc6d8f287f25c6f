#pragma once
// The week's weather and the view of a lost run. The run controller chooses the weather when a
// week starts or a run resumes, sizes it to each day's maze and plays it, and stops it when a
// level is left; environments share four kinds of weather (below). It also keeps the shroud and
// the death view on the run's player, whichever player the run has at the moment.

#include "doors/Door.hpp"
#include "doors/IEnvironmentMaster.hpp"
#include "doors/IGameMaster.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class SpriteMask;
}

namespace qm {

class Character;
class DeathEffects;
class EnvironmentEffect;
class ViewShroud;

class EnvironmentMaster : public eng::Component, public IEnvironmentMaster {
public:
    static inline EnvironmentMaster* m_Instance = nullptr;

    EnvironmentEffect* m_ForestEffects = nullptr;
    EnvironmentEffect* m_DesertEffects = nullptr;
    EnvironmentEffect* m_TundraEffects = nullptr;
    EnvironmentEffect* m_CityEffects = nullptr;
    EnvironmentEffect* m_CurrentEffect = nullptr;
    DeathEffects* m_DeathEffects = nullptr;
    ViewShroud* m_ViewShroud = nullptr;
    Door<IGameMaster> m_GameMaster;

    void Awake() override;
    void OnDestroy() override;
    // Follows the run's player: a new one gets the shroud around its light and a fresh death view.
    void LateUpdate() override;

    // CITY, GRAVEYARD: rain; FOREST, SWAMP, VILLAGE: leaves; TEMPLE, TUNDRA: snow; DESERT,
    // HOSPITAL, SEWERS: sand; anything else: none.
    EnvironmentEffect* GetEnvironmentEffect(EnvironmentType t_Type) const;

    void RequestEnvironmentEffects(EnvironmentType t_DesiredEffect) override;
    void ResizeEffects(int t_Columns, int t_Rows) override;
    void PlayEffects() override;
    void StopEffects() override;
    void RequestDeathEffects() override;

private:
    void FollowPlayer();

    const Character* m_Player = nullptr;
    const eng::SpriteMask* m_PlayerLight = nullptr;
};

}  // namespace qm
