#include <gtest/gtest.h>

#include "InputFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/base/Log.hpp"
#include "input/SkipTurnController.hpp"

using namespace qm;
using eng::Key;
using qm::test::InputWorld;

namespace {

// Frames of exactly 1/20 s, so that the 0.4 s hold lands on a frame boundary without rounding.
constexpr float kTick = 0.05f;

// A skipped turn hands the turn over; with no enemies the next round starts at once.
int Rounds(const InputWorld& w) { return w.master->m_RoundsTaken; }

}  // namespace

TEST(SkipTurnController, HoldingTheSkipKeySkipsAfterTheHoldAndNotBefore) {
    InputWorld w;
    const int before = Rounds(w);
    w.Hold(Key::Return);
    w.Step(kTick);  // the press: the indicator starts
    ASSERT_NE(w.skipper->m_SkipAnimator, nullptr);
    EXPECT_TRUE(w.skipper->m_SkipAnimator->IsCurrentState(SkipTurnController::kSkipState));
    w.Steps(6, kTick);  // 0.3 s into the hold
    EXPECT_EQ(Rounds(w), before);
    w.Steps(3, kTick);  // past 0.4 s
    EXPECT_EQ(Rounds(w), before + 1);

    // One hold skips one turn, however long it lasts.
    w.Steps(20, kTick);
    EXPECT_EQ(Rounds(w), before + 1);
    w.Let(Key::Return);
    w.Step(kTick);
    EXPECT_TRUE(w.skipper->m_SkipAnimator->IsCurrentState(SkipTurnController::kIdleState));
}

TEST(SkipTurnController, LettingGoEarlySkipsNothingAndIdlesTheIndicator) {
    InputWorld w;
    const int before = Rounds(w);
    w.Hold(Key::KeypadEnter);
    w.Steps(5, kTick);
    w.Let(Key::KeypadEnter);
    w.Step(kTick);
    EXPECT_FALSE(w.skipper->m_SkipDown);
    EXPECT_TRUE(w.skipper->m_SkipAnimator->IsCurrentState(SkipTurnController::kIdleState));
    w.Steps(20, kTick);
    EXPECT_EQ(Rounds(w), before);
    EXPECT_EQ(w.player->m_CurrentActionPoints, 2);
}

TEST(SkipTurnController, HoldEndingOutsideThePlayersTurnWaitsForIt) {
    InputWorld w;
    // The enemies' turn (or the pause after the player's attack): the player has no points.
    w.player->m_CurrentActionPoints = 0;
    w.master->m_RoundInProgress = true;
    const int before = Rounds(w);
    w.Hold(Key::Return);
    w.Steps(12, kTick);
    EXPECT_EQ(Rounds(w), before) << "handing over a turn that is not the player's";

    // The player's turn comes round with the key still held: the skip lands then.
    w.player->StartTurn();
    w.Step(kTick);
    EXPECT_EQ(Rounds(w), before + 1);
}

TEST(SkipTurnController, WithoutIndicatorArtTheHoldIsTimedAllTheSame) {
    eng::LogCapture log;
    InputWorld w(/*t_TouchMode=*/false, /*t_WithArt=*/false);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "skip hold is timed without an indicator"));
    EXPECT_EQ(w.skipper->m_SkipAnimator, nullptr);
    const int before = Rounds(w);
    w.input.SetPad(eng::PadButton::East, true);
    w.Steps(7, kTick);
    EXPECT_EQ(Rounds(w), before);
    w.Steps(2, kTick);
    EXPECT_EQ(Rounds(w), before + 1);
}
