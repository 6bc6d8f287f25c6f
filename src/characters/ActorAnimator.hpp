#pragma once
// The animator front of an actor: it turns requests such as "walk towards (1, 0)" into the name
// of a state of the actor's animator ("Base Layer.Walk_Right") and switches the animator to it.
// It keeps the facing of the last directed request, so a request without a direction faces the
// same way, and a death mark: once the death animation has started, every other request is
// refused, so a body never gets up to idle or walk again until it is hidden or revived.
//
// Every frame it copies the run controller's game time scale into the animator's "TimeScale"
// parameter, so character animation halts while the game is paused and slows with it. A body is
// drawn beneath the living: dying moves the sprite to m_DeadSortOrder, hiding or reviving moves it
// back to m_LivingSortOrder.

#include <memory>
#include <string>
#include <string_view>

#include "core/DrawOrder.hpp"
#include "doors/Door.hpp"
#include "doors/IGameMaster.hpp"
#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

namespace qm {

using eng::Vector2;

class ActorAnimator : public eng::Component {
public:
    static constexpr std::string_view kDeathState = "Base Layer.Die";
    static constexpr std::string_view kDeathShortName = "Die";
    static constexpr std::string_view kHideState = "Base Layer.DISABLED";
    static constexpr std::string_view kFinishedEvent = "AnimationFinishedEvent";

    // The character's state machine player; found on the object when left unset.
    eng::Animator* m_ActorAnimator = nullptr;
    // The sprite the animator draws on; found on the object when left unset.
    eng::SpriteRenderer* m_SpriteRenderer = nullptr;
    // The run whose time scale the state machine follows (its actor hands it over); without a
    // run the time scale is 1.
    Door<IGameMaster> m_GameMaster;
    Vector2 m_CurrentDirection{0.0f, 0.0f};
    bool m_Dead = false;
    int m_LivingSortOrder = DrawOrder::kLivingCharacter;
    int m_DeadSortOrder = DrawOrder::kDeadCharacter;

    ActorAnimator();
    ~ActorAnimator() override;

    void Awake() override;
    void Update() override;

    virtual void RequestDeathAnimation();
    virtual void PlayAnimation(const std::string& t_AnimationName);
    // Raised by the state machine at the end of one-shot clips.
    virtual void AnimationFinishedEvent();
    virtual void RequestHide();

    // Prefix + "Up"/"Down"/"Left"/"Right"; a zero direction keeps the facing, a diagonal is refused.
    void PlayDirectionAnimation(const std::string& t_AnimationName, Vector2 t_Direction);
    // Swaps the state machine for the named one of the animator library; an unknown name keeps
    // the current one (with a warning), an empty one means the data names none.
    void SetRuntimeAnimationController(const std::string& t_AnimationSet);
    void Revive();

protected:
    void ApplySortOrder(int t_Order) const;

private:
    void FindParts();
    void ConnectEvents();

    // Handlers given to the animator hold this token weakly, so an animator that outlives its
    // front (a front removed on its own) never calls into a destroyed component.
    std::shared_ptr<ActorAnimator*> m_Token;
    eng::Animator* m_ConnectedAnimator = nullptr;
};

}  // namespace qm
