#pragma once
// The enemies' animator front. An enemy's resting loop is its walk, so a one-shot clip (an attack,
// a hurt) returns to the walk of the last facing. A body is drawn darkened beneath the living
// (the death clip's "RequestDeathSort" event). Hiding works on a body as on the living, so an
// enemy taken out of play is drawn nowhere; it also restores the living order and tint, ready for
// the pool entry's next spawn.

#include <memory>

#include "characters/CharacterAnimator.hpp"
#include "engine/base/Vector.hpp"

namespace qm {

class EnemyAnimator : public CharacterAnimator {
public:
    static constexpr const char* kDeathSortEvent = "RequestDeathSort";

    eng::Color m_DeadColor{64, 64, 64, 255};

    void Awake() override;
    void AnimationFinishedEvent() override;
    void RequestHide() override;

    ~EnemyAnimator() override { *m_SortToken = nullptr; }

    void RequestDeathSort();
    // A reused pool entry: the death mark, order and tint of a body go.
    void ReviveFront();

private:
    // Held weakly by the animator's event handler, so it never calls a destroyed front.
    std::shared_ptr<EnemyAnimator*> m_SortToken = std::make_shared<EnemyAnimator*>(this);
    eng::Animator* m_SortConnected = nullptr;
};

}  // namespace qm
