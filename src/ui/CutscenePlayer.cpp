#include "ui/CutscenePlayer.hpp"

#include "engine/anim/Animator.hpp"

namespace qm {

std::string CutscenePlayer::StateFor(AnimatedPlayerAction t_Action, PlayerClass t_PlayerClass) {
    const std::string cls(ToString(t_PlayerClass));
    switch (t_Action) {
        case AnimatedPlayerAction::HEAL: return "HEAL";
        case AnimatedPlayerAction::RELOAD: return cls + " RELOAD";
        case AnimatedPlayerAction::AIM: return cls + " AIM";
        case AnimatedPlayerAction::FIRE: return cls + " FIRE";
        case AnimatedPlayerAction::EMPTY_SHOW: return cls + " EMPTY SHOW";
        case AnimatedPlayerAction::EMPTY_HIDE: return cls + " EMPTY HIDE";
        case AnimatedPlayerAction::KNIFE: return "KNIFE";
        case AnimatedPlayerAction::ITEM: return "ITEM";
        case AnimatedPlayerAction::GAS: return "GAS";
        case AnimatedPlayerAction::UPGRADE: return "UPGRADE";
        default: return kStopState;
    }
}

void CutscenePlayer::RequestPlayCutscene(AnimatedPlayerAction t_Action, PlayerClass t_PlayerClass) {
    if (m_CutscenePlayer == nullptr) return;
    // From its start even when the same cut-in is still playing; a name the panel lacks (a gun
    // cut-in asked for without a class) stops it rather than leaving the last one up.
    if (!m_CutscenePlayer->Play(StateFor(t_Action, t_PlayerClass))) m_CutscenePlayer->Play(kStopState);
}

void CutscenePlayer::Update() {
    if (m_CutscenePlayer) m_CutscenePlayer->SetFloat("TimeScale", m_GameMaster->GetGameTimeScale());
}

}  // namespace qm
