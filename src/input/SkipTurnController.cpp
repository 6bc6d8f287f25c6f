#include "input/SkipTurnController.hpp"

#include "characters/PlayerCharacter.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/scene/World.hpp"

namespace qm {

void SkipTurnController::Awake() {
    m_SkipDown = false;
    if (m_SkipAnimator) SetSkipAnimator(m_SkipAnimator);
}

void SkipTurnController::OnDisable() {
    m_SkipDown = false;
    m_SkipPending = false;
}

void SkipTurnController::SetSkipAnimator(eng::Animator* t_Animator) {
    if (m_SkipAnimator && m_SkipAnimator != t_Animator) m_SkipAnimator->RemoveEventHandlers(kSkipEvent);
    m_SkipAnimator = t_Animator;
    if (!m_SkipAnimator) return;
    // The indicator lives on this object or below it, so it never outlives the controller.
    m_SkipAnimator->RemoveEventHandlers(kSkipEvent);
    m_SkipAnimator->AddEventHandler(kSkipEvent, [this] { RequestSkipTurn(); });
}

float SkipTurnController::GameTimeScale() const {
    // The run controller, through the door the player was given; 1 without a run.
    return m_TargetPlayer ? m_TargetPlayer->Doors().m_GameMaster->GetGameTimeScale() : 1.0f;
}

bool SkipTurnController::PlayerCanSkip() const {
    if (!m_TargetPlayer || GameTimeScale() <= 0.0f) return false;
    return m_TargetPlayer->CanTakeAction();
}

void SkipTurnController::RequestSkipDown() {
    if (m_SkipDown) return;
    m_SkipDown = true;
    m_HeldSeconds = 0.0f;
    m_SkipPending = false;
    m_Skipped = false;
    m_AnimatedHold = m_SkipAnimator && m_SkipAnimator->Play(kSkipState);
}

void SkipTurnController::RequestSkipUp() {
    if (!m_SkipDown) return;
    if (m_SkipAnimator) m_SkipAnimator->Play(kIdleState);
    m_SkipDown = false;
    m_SkipPending = false;
}

void SkipTurnController::RequestSkipTurn() {
    if (!m_SkipDown || m_Skipped || !m_TargetPlayer) return;
    if (!PlayerCanSkip()) {
        m_SkipPending = true;
        return;
    }
    m_SkipPending = false;
    m_Skipped = true;
    m_TargetPlayer->SkipTurn();
}

void SkipTurnController::Update() {
    // The indicator follows the game's own clock, so it stands still while the game is paused.
    if (m_SkipAnimator) m_SkipAnimator->SetFloat(eng::AnimatorController::kTimeScale, GameTimeScale());
    if (!m_SkipDown || m_Skipped) return;
    if (m_SkipPending) {
        RequestSkipTurn();
        return;
    }
    if (m_AnimatedHold) return;
    m_HeldSeconds += GetWorld().GetTime().DeltaTime() * GameTimeScale();
    if (m_HeldSeconds >= kHoldSeconds) RequestSkipTurn();
}

}  // namespace qm
