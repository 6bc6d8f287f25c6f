/*
 * Forwards animation requests to an eng::Animator and guards them with the death mark. Awake finds
 * the animator and the sprite renderer, registers the finished-event handler and sets the sort
 * order; without an animator, play requests do nothing. Directed requests become a state name and
 * go through PlayAnimation, as do death and hiding, so the order in which those two touch m_Dead
 * decides whether their own request gets through.
 */
#include "characters/ActorAnimator.hpp"

#include "doors/GameTypes.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/World.hpp"

namespace qm {

ActorAnimator::ActorAnimator() : m_Token(std::make_shared<ActorAnimator*>(this)) {}

// Handlers hold the token weakly; clearing the pointer also stops one that has the token locked
// while this object is destroyed.
ActorAnimator::~ActorAnimator() { *m_Token = nullptr; }

void ActorAnimator::Awake() {
    FindParts();
    ConnectEvents();
    ApplySortOrder(m_Dead ? m_DeadSortOrder : m_LivingSortOrder);
}

void ActorAnimator::FindParts() {
    if (m_ActorAnimator == nullptr) m_ActorAnimator = GetComponent<eng::Animator>();
    if (m_SpriteRenderer == nullptr) m_SpriteRenderer = GetComponent<eng::SpriteRenderer>();
    if (m_ActorAnimator == nullptr)
        eng::Log::Warning("[ActorAnimator] \"" + Name() + "\" has no Animator; its animation requests are ignored.");
}

void ActorAnimator::ConnectEvents() {
    // Connecting the same animator again would call the finished event twice for one clip.
    if (m_ActorAnimator == nullptr || m_ActorAnimator == m_ConnectedAnimator) return;
    m_ConnectedAnimator = m_ActorAnimator;
    std::weak_ptr<ActorAnimator*> token = m_Token;
    m_ActorAnimator->AddEventHandler(std::string(kFinishedEvent), [token] {
        if (const auto self = token.lock(); self && *self) (*self)->AnimationFinishedEvent();
    });
}

void ActorAnimator::Update() {
    if (m_ActorAnimator == nullptr) return;
    m_ActorAnimator->SetFloat(eng::AnimatorController::kTimeScale, m_GameMaster->GetGameTimeScale());
}

void ActorAnimator::PlayAnimation(const std::string& t_AnimationName) {
    if (m_ActorAnimator == nullptr || m_Dead) return;
    // A name the state machine lacks is warned about by the animator itself, once.
    m_ActorAnimator->Play(t_AnimationName);
}

void ActorAnimator::PlayDirectionAnimation(const std::string& t_AnimationName, Vector2 t_Direction) {
    const bool none = t_Direction == Vector2{0.0f, 0.0f};
    if (!none && !Direction::IsFacing(t_Direction)) {
        // Only the four grid directions have art; anything else would store a facing no later
        // request could draw.
        eng::Log::Error("ActorAnimator: Diagonal Direction sent to Animator!");
        return;
    }
    // "Base Layer.Walk_" with (1, 0) gives "Base Layer.Walk_Right", and a following request with
    // (0, 0) gives Right again.
    if (none) t_Direction = m_CurrentDirection;
    const std::string name = t_AnimationName + std::string(Direction::Word(t_Direction));
    // Stored even when PlayAnimation refuses the request of a dead actor, so the facing is current
    // after a revival.
    m_CurrentDirection = t_Direction;
    PlayAnimation(name);
}

void ActorAnimator::RequestDeathAnimation() {
    // A repeated request does not restart the death clip.
    if (m_ActorAnimator == nullptr || m_ActorAnimator->IsCurrentState(kDeathShortName)) return;
    StopAllRoutines();
    PlayAnimation(std::string(kDeathState));
    // Set after the play request, since PlayAnimation refuses everything once the mark is set.
    m_Dead = true;
    ApplySortOrder(m_DeadSortOrder);
}

void ActorAnimator::RequestHide() {
    // Hiding must hide a body too: a dead front that kept its last death frame would leave a
    // corpse drawn wherever the actor is parked between levels.
    m_Dead = false;
    // Gets through only because the mark was cleared just before.
    PlayAnimation(std::string(kHideState));
    ApplySortOrder(m_LivingSortOrder);
}

void ActorAnimator::Revive() {
    m_Dead = false;
    ApplySortOrder(m_LivingSortOrder);
}

void ActorAnimator::AnimationFinishedEvent() {}

void ActorAnimator::SetRuntimeAnimationController(const std::string& t_AnimationSet) {
    if (t_AnimationSet.empty()) return;
    // Covers a call that comes before Awake has looked for the parts.
    if (m_ActorAnimator == nullptr) FindParts();
    if (m_ActorAnimator == nullptr) return;
    const eng::AnimatorLibrary* library = GetWorld().FindService<eng::AnimatorLibrary>();
    const std::shared_ptr<const eng::AnimatorController> controller = library ? library->Find(t_AnimationSet) : nullptr;
    if (controller == nullptr || controller->empty()) {
        eng::Log::Warning("[ActorAnimator:SetRuntimeAnimationController] \"" + Name() + "\" has no animation set \"" +
                          t_AnimationSet + "\"; it keeps the one it has.");
        return;
    }
    if (m_ActorAnimator->Controller() == controller) return;
    m_ActorAnimator->SetController(controller);
    // Does nothing when this animator is already connected; it matters when FindParts has only
    // just found it here.
    ConnectEvents();
}

void ActorAnimator::ApplySortOrder(int t_Order) const {
    if (m_SpriteRenderer) m_SpriteRenderer->SetSortingOrder(t_Order);
}

}  // namespace qm
