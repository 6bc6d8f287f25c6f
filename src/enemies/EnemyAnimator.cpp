/*
 * Switches an enemy between its living and its dead look: the death clip's event darkens the body
 * and changes its order, and hiding or reviving undoes that.
 */
#include "enemies/EnemyAnimator.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace qm {

void EnemyAnimator::Awake() {
    CharacterAnimator::Awake();
    // Keeps a repeated Awake() with the same animator from adding the death handler twice.
    if (m_ActorAnimator == nullptr || m_ActorAnimator == m_SortConnected) return;
    m_SortConnected = m_ActorAnimator;
    std::weak_ptr<EnemyAnimator*> token = m_SortToken;
    m_ActorAnimator->AddEventHandler(kDeathSortEvent, [token] {
        if (const auto self = token.lock(); self && *self) (*self)->RequestDeathSort();
    });
}

void EnemyAnimator::AnimationFinishedEvent() {
    // The death clip finishes too, and a body must not start walking again.
    if (!m_Dead) PlayWalkAnimation(m_CurrentDirection);
}

void EnemyAnimator::RequestHide() {
    CharacterAnimator::RequestHide();
    ApplySortOrder(m_LivingSortOrder);
    if (m_SpriteRenderer) m_SpriteRenderer->SetColor(eng::Color::White());
}

void EnemyAnimator::RequestDeathSort() {
    ApplySortOrder(m_DeadSortOrder);
    if (m_SpriteRenderer) m_SpriteRenderer->SetColor(m_DeadColor);
}

void EnemyAnimator::ReviveFront() {
    Revive();
    if (m_SpriteRenderer) m_SpriteRenderer->SetColor(eng::Color::White());
}

}  // namespace qm
