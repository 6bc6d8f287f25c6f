#pragma once
// The short action cut-ins of a day: a close-up panel that plays a reload, an aim, a shot, an
// empty gun, a heal, a knife cut or a pick-up for a moment. The camera effects own it and pass
// the player's requests on; the gun's cut-ins exist once per class ("HUNTER FIRE"), the others
// once for all ("HEAL"). Anything it does not know stops the panel. The panel follows the game's
// time scale, so it freezes while the options menu is open.

#include <string>

#include "doors/Door.hpp"
#include "doors/GameTypes.hpp"
#include "doors/IGameMaster.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class Animator;
}

namespace qm {

class CutscenePlayer : public eng::Component {
public:
    static constexpr const char* kStopState = "STOP";

    eng::Animator* m_CutscenePlayer = nullptr;
    Door<IGameMaster> m_GameMaster;

    void RequestPlayCutscene(AnimatedPlayerAction t_Action, PlayerClass t_PlayerClass);
    // The state a request plays.
    static std::string StateFor(AnimatedPlayerAction t_Action, PlayerClass t_PlayerClass);

    void Update() override;
};

}  // namespace qm
