/*
 * Checks the continue prompt's life from its opening to one of its three ends: a retry, giving up,
 * or the countdown running out. Each test starts with the prompt just requested, then moves the
 * world frame by frame while keys, pad buttons or the pointer are set on the input service. What
 * the prompt shows is read as one string, and its outcome as the counts kept by the run door. The
 * timings rest on two quiet seconds followed by six numbers of a second each, eight seconds of
 * game time in all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../items/ItemFixture.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/GUIContinuePrompt.hpp"

namespace qm::test {

namespace {

// The player has just died for the first time: the HUD was asked for the continue prompt, drawn
// into a picture so the pointer can find its buttons. The run controller's door counts the two
// answers.
class ContinuePrompt : public ::testing::Test, public ItemArena {
public:
    void SetUp() override {
        world.GetService<eng::Renderer>().SetResolution(384, 216);
        BuildDay();
        // The touch controls are switched on first, so that finding them off later shows that the
        // prompt hid them.
        hud->SetTouchInputGUI(true);
        hud->RequestContinuePrompt();
    }
    eng::Input& In() { return world.GetService<eng::Input>(); }
    // One frame with the change applied, one with it undone, edges cleared after each.
    void Pulse(const std::function<void(bool)>& t_Set) {
        // The setter is called with true and then false, so one helper serves keys, pad buttons
        // and the pointer. Without the clearing, an edge would still be set in the next frame.
        t_Set(true);
        Frames(1);
        In().ClearEdges();
        t_Set(false);
        Frames(1);
        In().ClearEdges();
    }
    void Key(eng::Key t_Key) {
        Pulse([&](bool t_Held) { In().SetKey(t_Key, t_Held); });
    }
    void Pad(eng::PadButton t_Button) {
        Pulse([&](bool t_Held) { In().SetPad(t_Button, t_Held); });
    }
    eng::Vector2 Middle(const eng::UIButton& t_Button) {
        const eng::PixelRect rect = t_Button.GetGameObject().GetComponent<eng::RectTransform>()->GetPixelRect();
        return {static_cast<float>(rect.x + rect.width / 2), static_cast<float>(rect.y + rect.height / 2)};
    }
    void HoverOver(const eng::UIButton& t_Button) {
        In().SetPointerInside(true);
        // The pointer is placed with its button up, so this can move the focus but presses
        // nothing.
        In().SetPointer(Middle(t_Button), false);
        Frames(1);
        In().ClearEdges();
    }
    void ClickOn(const eng::UIButton& t_Button) {
        // The pointer rests on the button for a frame before it goes down, as a real mouse would.
        HoverOver(t_Button);
        Pulse([&](bool t_Held) { In().SetPointer(Middle(t_Button), t_Held); });
    }
    GUIContinuePrompt& Prompt() { return *hud->m_ContinuePrompt; }
    // The countdown as it reads: the label (while shown) and the number.
    std::string Shown() {
        // An empty result means the number's object is active but has no text yet, and "(hidden)"
        // means that object is off. The two keep the quiet wait apart from the end of the
        // countdown.
        const eng::UIText* label = Prompt().m_CountdownLabel;
        const std::string words = label->GetGameObject().ActiveInHierarchy() ? label->Text() + " " : "";
        return Prompt().m_CountdownText->GetGameObject().ActiveInHierarchy() ? words + Prompt().m_CountdownText->Text()
                                                                             : words + "(hidden)";
    }
    const eng::Selectable* Focus() { return world.GetService<eng::EventSystem>().Selected(); }
};

}  // namespace

TEST_F(ContinuePrompt, OpensWithContinueFocusedAndTheTouchControlsHidden) {
    ASSERT_NE(hud->m_ContinuePrompt, nullptr);
    EXPECT_TRUE(Prompt().Visible());
    EXPECT_FALSE(hud->m_Remembered.touchInput);
    EXPECT_EQ(Focus(), Prompt().m_ContinueButton);
    EXPECT_TRUE(Prompt().m_ContinueButton->GetGameObject().ActiveInHierarchy());
}

// Two quiet seconds, then 5 down to 0 about a second each, then one game-over request.
TEST_F(ContinuePrompt, RunningOutCountsDownFromFiveAndEndsTheRunOnce) {
    eng::LogCapture log;
    std::vector<std::string> seen;
    int gameOverFrame = -1;
    // Twelve seconds run well past the expected end at eight, so a second game-over request would
    // be caught as well. Only changes of the text are kept, which reduces 720 frames to eight
    // entries.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        Frames(1);
        const std::string shown = Shown();
        if (seen.empty() || seen.back() != shown) seen.push_back(shown);
        if (gameOverFrame < 0 && run->gameOverRequests > 0) gameOverFrame = frame;
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"", "The run ends in 5", "The run ends in 4", "The run ends in 3",
                                        "The run ends in 2", "The run ends in 1", "The run ends in 0", "(hidden)"}));
    EXPECT_EQ(run->gameOverRequests, 1);
    EXPECT_EQ(run->retries, 0);
    // Two quiet seconds and six numbers, with 0 holding for a full second too, make 8 s; the
    // tolerance of 0.1 s is six frames.
    EXPECT_NEAR(gameOverFrame / 60.0f, 8.0f, 0.1f);
    EXPECT_TRUE(log.contains("[GUIContinueCanvas:ContinueGameCountdown] Player decided not to Continue Game"));
    EXPECT_FALSE(Prompt().Visible());
    EXPECT_EQ(Focus(), nullptr) << "the focus is let go with the prompt";

    // Shown again after it ran out, it only asks for game over.
    hud->RequestContinuePrompt();
    // The count goes from 1 to 2 at once, with no frame played in between.
    EXPECT_EQ(run->gameOverRequests, 2);
    EXPECT_FALSE(Prompt().Visible());
}

TEST_F(ContinuePrompt, ASlowerTimeScaleStretchesTheQuietWaitAndTheCountdown) {
    // At half speed the eight seconds of game time need sixteen real ones. The checks fall at 3.5,
    // 15 and 17 s, which are 1.75, 7.5 and 8.5 s of game time.
    world.GetTime().SetTimeScale(0.5f);
    Seconds(3.5f);
    EXPECT_EQ(Shown(), "") << "only 1.75 s of game time passed";
    Seconds(11.5f);
    EXPECT_EQ(run->gameOverRequests, 0) << "7.5 s of game time: the last second is still counting";
    Seconds(2.0f);
    EXPECT_EQ(run->gameOverRequests, 1);
}

// One way to answer the prompt and the counts it must leave. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct Answer {
    const char* name;
    std::function<void(ContinuePrompt&)> choose;
    int retries;
    int gameOvers;
};

// Each answer runs as a test of its own with a fresh SetUp, so no countdown or count carries over.
class ContinuePromptAnswers : public ContinuePrompt, public ::testing::WithParamInterface<Answer> {};

TEST_P(ContinuePromptAnswers, AreHeardOnceAndStopTheCountdown) {
    const Answer& answer = GetParam();
    answer.choose(*this);
    EXPECT_EQ(run->retries, answer.retries);
    EXPECT_EQ(run->gameOverRequests, answer.gameOvers);
    EXPECT_FALSE(Prompt().Visible());
    // Ten seconds is longer than the whole countdown, so one left running would have asked for
    // game over by now.
    Seconds(10.0f);
    EXPECT_EQ(run->retries, answer.retries) << "nothing more after the answer";
    EXPECT_EQ(run->gameOverRequests, answer.gameOvers) << "the countdown was stopped";
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardMouseAndPad, ContinuePromptAnswers,
    ::testing::Values(
        Answer{"ReturnOnTheFocusedContinue", [](ContinuePrompt& t) { t.Key(eng::Key::Return); }, 1, 0},
        Answer{"RightThenSpaceGivesUp",
               [](ContinuePrompt& t) {
                   // Right moves the focus from Continue to Give up, and Space then presses
                   // whatever is focused.
                   t.Key(eng::Key::Right);
                   t.Key(eng::Key::Space);
               },
               0, 1},
        Answer{"ThePadsSouthButtonContinues", [](ContinuePrompt& t) { t.Pad(eng::PadButton::South); }, 1, 0},
        Answer{"TheDpadToGiveUpThenSouth",
               [](ContinuePrompt& t) {
                   t.Pad(eng::PadButton::DpadRight);
                   t.Pad(eng::PadButton::South);
               },
               0, 1},
        Answer{"AClickOnContinue", [](ContinuePrompt& t) { t.ClickOn(*t.Prompt().m_ContinueButton); }, 1, 0},
        Answer{"AClickOnGiveUp", [](ContinuePrompt& t) { t.ClickOn(*t.Prompt().m_GiveUpButton); }, 0, 1},
        Answer{"ThePointerMovesTheFocusAndReturnPressesIt",
               [](ContinuePrompt& t) {
                   t.HoverOver(*t.Prompt().m_GiveUpButton);
                   // Hovering alone must move the focus, since the Return that follows presses the
                   // focused button and not the one under the pointer.
                   EXPECT_EQ(t.Focus(), t.Prompt().m_GiveUpButton);
                   t.Key(eng::Key::Return);
               },
               0, 1},
        Answer{"ContinueBeforeAnyNumberShows",
               [](ContinuePrompt& t) {
                   t.Seconds(1.0f);
                   EXPECT_EQ(t.Shown(), "");
                   t.Key(eng::Key::Return);
               },
               1, 0},
        Answer{"ContinueWhileZeroShows",
               [](ContinuePrompt& t) {
                   // The number 0 shows from 7 to 8 s, so 7.5 s falls in the middle of the last
                   // second in which an answer still counts.
                   t.Seconds(7.5f);
                   EXPECT_EQ(t.Shown(), "The run ends in 0");
                   t.Key(eng::Key::Return);
               },
               1, 0}),
    [](const ::testing::TestParamInfo<Answer>& t_Info) { return std::string(t_Info.param.name); });

// The time left is rounded up and then held between 0 and the countdown's length: 4.2 shows 5,
// 0.01 shows 1, 7 is cut to 5, and anything below zero stays at 0.
TEST(ContinuePromptTimer, ShowsWholeSecondsRoundedUpWithinTheCountdown) {
    const struct {
        float left;
        const char* shown;
    } cases[] = {{7.0f, "5"},  {5.0f, "5"}, {4.2f, "5"},  {4.0f, "4"},
                 {0.01f, "1"}, {0.0f, "0"}, {-0.5f, "0"}, {-1.0f, "0"}};
    for (const auto& c : cases) EXPECT_EQ(GUIContinuePrompt::TimerText(c.left, 5.0f), c.shown) << c.left;
}

}  // namespace qm::test
