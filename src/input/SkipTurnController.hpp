#pragma once
// Hold-to-skip: the player skips a turn by holding the skip control (Return, keypad Enter, the
// pad's East button or the on-screen skip button) for a moment, so that a stray tap never
// throws a turn away. While the hold lasts, the indicator above the player plays its
// "Skip Turn" animation; when that animation has run to its end it raises "RequestSkipTurn",
// and the turn is skipped if the hold is still going on. Letting go earlier returns the
// indicator to idle ("DISABLED") and nothing happens. One hold skips at most one turn.
//
// Without an animated indicator (none built, or its art missing) the controller times the hold
// itself, over the same length, so the skip still works.
//
// A hold that completes while the player cannot act (the enemies' turns, the pause after an
// attack, a level loading, the options menu open) does not hand the turn over there and then:
// doing so would end a turn that is not the player's and let the enemies act out of order. The
// skip waits instead, and lands the moment the player can act, if the control is still held.

#include "engine/scene/Component.hpp"

namespace eng {
class Animator;
}

namespace qm {

class PlayerCharacter;

class SkipTurnController : public eng::Component {
public:
    // How long the skip control must be held. Long enough that a tap, or a key brushed while
    // reaching for the arrows, does not count; short enough not to feel like waiting.
    static constexpr float kHoldSeconds = 0.4f;
    static constexpr const char* kSkipState = "Base Layer.Skip Turn";
    static constexpr const char* kIdleState = "Base Layer.DISABLED";
    // Raised by the indicator when its hold animation ends.
    static constexpr const char* kSkipEvent = "RequestSkipTurn";

    // The player whose turn is skipped.
    PlayerCharacter* m_TargetPlayer = nullptr;
    // The indicator's state machine; may be absent.
    eng::Animator* m_SkipAnimator = nullptr;
    // A hold is in progress.
    bool m_SkipDown = false;

    void Awake() override;
    void Update() override;
    // A player switched off (hidden between levels) holds nothing when it comes back.
    void OnDisable() override;

    // Starts a hold (once: repeated calls while held do nothing).
    void RequestSkipDown();
    // Ends a hold, if one is in progress, without skipping.
    void RequestSkipUp();
    // The hold has lasted long enough: skip the turn if the hold is still in progress.
    void RequestSkipTurn();

    // Hooks the indicator's end event to this controller and makes it the indicator.
    void SetSkipAnimator(eng::Animator* t_Animator);

private:
    bool PlayerCanSkip() const;
    float GameTimeScale() const;

    // Seconds held, counted only when there is no animated indicator.
    float m_HeldSeconds = 0.0f;
    bool m_AnimatedHold = false;
    bool m_SkipPending = false;
    bool m_Skipped = false;
};

}  // namespace qm
