#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "InputFixture.hpp"
#include "engine/input/Input.hpp"
#include "input/HardwareInputHandler.hpp"

using namespace qm;
using eng::Key;
using eng::PadButton;
using qm::test::InputWorld;

namespace {

// One frame of the keyboard and pad: what changes before it, and the direction expected after.
struct KeyFrame {
    // Applied before the releases, so a key listed in both would end the frame up.
    std::vector<Key> press;
    std::vector<Key> release;
    Vector2Int expected;
};

// The frames run in order on one handler, because the result depends on which key went down last.
struct KeyCase {
    const char* name;
    std::vector<KeyFrame> frames;
};

}  // namespace

// Gathering alone, on an input state of our own: no player is needed to see the direction.
TEST(HardwareInputGather, KeysBecomeOneCleanDirection) {
    // A frame with empty lists changes nothing: it shows that a direction outlives the edge that
    // chose it.
    const std::vector<KeyCase> cases = {
        {"W and Up together count as one up", {{{Key::W, Key::Up}, {}, {0, 1}}}},
        {"Up held, then Right pressed: right", {{{Key::Up}, {}, {0, 1}}, {{Key::Right}, {}, {1, 0}}, {{}, {}, {1, 0}}}},
        {"Right released again: up", {{{Key::Up}, {}, {0, 1}}, {{Key::Right}, {}, {1, 0}}, {{}, {Key::Right}, {0, 1}}}},
        {"Up and Right down in one frame: right", {{{Key::Up, Key::Right}, {}, {1, 0}}}},
        {"Left and Right held: no move", {{{Key::Left}, {}, {-1, 0}}, {{Key::Right}, {}, {0, 0}}}},
        {"S then A: left, letting A go: down",
         {{{Key::S}, {}, {0, -1}}, {{Key::A}, {}, {-1, 0}}, {{}, {Key::A}, {0, -1}}}},
        {"D held with its arrow, one released: still right",
         {{{Key::D, Key::Right}, {}, {1, 0}}, {{}, {Key::D}, {1, 0}}}},
    };
    for (const KeyCase& c : cases) {
        // A new world, handler and input per case, so no remembered direction leaks into the next
        // one.
        eng::World world;
        HardwareInputHandler& handler = world.CreateObject("Keyboard").AddComponent<HardwareInputHandler>();
        eng::Input input;
        int frame = 0;
        for (const KeyFrame& f : c.frames) {
            for (Key k : f.press) input.SetKey(k, true);
            for (Key k : f.release) input.SetKey(k, false);
            handler.Gather(input);
            // Held keys stay held. Without this, a press from an earlier frame would still look
            // new in the next.
            input.ClearEdges();
            EXPECT_EQ(handler.m_MoveInput, f.expected) << c.name << ", frame " << frame++;
        }
    }
}

TEST(HardwareInputGather, StickCountsAlongItsStrongerAxisPastTheThreshold) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The threshold itself counts: 0.49 gives nothing, 0.5 gives right. With both axes past it the
    // larger wins, and a tie such as (0.6, 0.6) goes to the horizontal. A NaN axis counts as at
    // rest and leaves the other one usable.
    const struct {
        Vector2 stick;
        Vector2Int expected;
    } cases[] = {
        {{0.0f, 0.0f}, {0, 0}},    {{0.3f, 0.2f}, {0, 0}}, {{0.49f, 0.0f}, {0, 0}},  {{0.5f, 0.0f}, {1, 0}},
        {{-0.9f, 0.3f}, {-1, 0}},  {{0.4f, 0.7f}, {0, 1}}, {{0.2f, -0.6f}, {0, -1}}, {{0.6f, 0.6f}, {1, 0}},
        {{-0.7f, -0.7f}, {-1, 0}}, {{nan, 0.9f}, {0, 1}},  {{nan, nan}, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(HardwareInputHandler::StickDirection(c.stick), c.expected) << c.stick;
}

TEST(HardwareInputGather, PadAndStickFeedTheSameRuleAsTheKeys) {
    eng::World world;
    HardwareInputHandler& handler = world.CreateObject("Keyboard").AddComponent<HardwareInputHandler>();
    eng::Input input;
    // One call is one frame, so two calls in a row show what a second frame without changes gives.
    auto frame = [&] {
        handler.Gather(input);
        input.ClearEdges();
        return handler.m_MoveInput;
    };
    input.SetPad(PadButton::DpadUp, true);
    EXPECT_EQ(frame(), Vector2Int(0, 1));
    // The stick leaning right while the d-pad holds up is a new direction going down: it wins.
    input.SetPadStick({0.8f, 0.1f});
    EXPECT_EQ(frame(), Vector2Int(1, 0));
    // Nothing is newly down here: right has to come from the handler's memory, since up is still
    // held too.
    EXPECT_EQ(frame(), Vector2Int(1, 0));
    // Back to rest: the d-pad's up takes over again.
    input.SetPadStick({0.2f, 0.0f});
    // At 0.2 the stick is under the 0.5 threshold, which counts as letting right go.
    EXPECT_EQ(frame(), Vector2Int(0, 1));
    // The stick and the keys on the same direction count once.
    input.SetPad(PadButton::DpadUp, false);
    input.SetKey(Key::Up, true);
    input.SetPadStick({0.0f, 1.0f});
    EXPECT_EQ(frame(), Vector2Int(0, 1));
    // Key and stick both go up in this frame; adding them separately would give (0, 2).
    EXPECT_EQ(handler.m_KeyPressInput, Vector2(0, 1));
}

TEST(HardwareInputHandler, HoldingADirectionWalksTileAfterTile) {
    InputWorld w;
    w.Hold(Key::Right);
    w.Step();
    // The tile changes as soon as the step starts, while the body is still sliding. Settle lets
    // the slide end, so that the key, still held, can start the next step from 4 to 5.
    EXPECT_EQ(w.Tile(), Vector2Int(4, 2));
    w.Settle();
    w.Step();
    EXPECT_EQ(w.Tile(), Vector2Int(5, 2));
}

TEST(HardwareInputHandler, FireAimsWhileHeldTurnsWithArrowsAndFiresOnRelease) {
    InputWorld w;
    w.Hold(Key::Space);
    w.Step();
    EXPECT_TRUE(w.player->IsAiming());
    EXPECT_EQ(w.gun->GetCurrentAmmo(), 4);

    // Arrows while aiming turn the aim and never step.
    w.Hold(Key::Up);
    w.Steps(3);
    w.Let(Key::Up);
    EXPECT_EQ(w.Tile(), InputWorld::kStart);
    EXPECT_EQ(w.Facing(), Vector2::Up());
    w.Hold(Key::Left);
    w.Step();
    w.Let(Key::Left);
    EXPECT_EQ(w.Facing(), Vector2::Left());
    EXPECT_EQ(w.Tile(), InputWorld::kStart);

    w.Let(Key::Space);
    w.Step();
    EXPECT_EQ(w.gun->GetCurrentAmmo(), 3);
}

TEST(HardwareInputHandler, GamepadSouthAimsAndFiresLikeSpace) {
    InputWorld w;
    // Set on the input directly, because Hold and Let take keys, not pad buttons.
    w.input.SetPad(PadButton::South, true);
    w.Step();
    EXPECT_TRUE(w.player->IsAiming());
    w.input.SetPad(PadButton::South, false);
    w.Step();
    EXPECT_EQ(w.gun->GetCurrentAmmo(), 3);
}

TEST(HardwareInputHandler, OptionsToggleOnReleaseOnly) {
    InputWorld w;
    int toggles = 0;
    w.keys->onOptionsToggle.Add([&] { ++toggles; });
    w.Hold(Key::Escape);
    // Covers the press and two frames of holding, neither of which may toggle.
    w.Steps(3);
    EXPECT_EQ(toggles, 0);
    w.Let(Key::Escape);
    w.Step();
    EXPECT_EQ(toggles, 1);
    w.input.SetPad(PadButton::Start, true);
    w.Step();
    w.input.SetPad(PadButton::Start, false);
    w.Step();
    EXPECT_EQ(toggles, 2);
}

// With the on-screen controls steering, the keyboard moves and aims nothing, but its options key
// still pauses the game.
TEST(HardwareInputHandler, InTouchModeOnlyTheOptionsKeyActs) {
    InputWorld w(/*t_TouchMode=*/true);
    int toggles = 0;
    w.keys->onOptionsToggle.Add([&] { ++toggles; });
    w.Hold(Key::Right);
    w.Hold(Key::Space);
    w.Step();
    EXPECT_EQ(w.keys->m_MoveInput, Vector2Int(1, 0));
    EXPECT_TRUE(w.keys->HasMoveInput());
    EXPECT_FALSE(w.player->IsAiming());
    EXPECT_EQ(w.Tile(), InputWorld::kStart);
    w.Tap(Key::Escape);
    EXPECT_EQ(toggles, 1);
}

TEST(HardwareInputHandler, NothingHappensBehindThePausedGameButTheOptionsKey) {
    InputWorld w;
    int toggles = 0;
    w.keys->onOptionsToggle.Add([&] { ++toggles; });
    // A time scale of zero is the pause. It is set before the first key, so no step can already be
    // under way.
    w.master->m_GameTimeScale = 0.0f;
    w.Hold(Key::Right);
    w.Step();
    w.Let(Key::Right);
    w.Tap(Key::Space);
    EXPECT_EQ(w.Tile(), InputWorld::kStart);
    EXPECT_FALSE(w.player->IsAiming());
    w.Tap(Key::Escape);
    EXPECT_EQ(toggles, 1);
}

TEST(HardwareInputHandler, FocusLossCancelsTheAimWithoutFiringOrOpeningOptions) {
    InputWorld w;
    int toggles = 0;
    w.keys->onOptionsToggle.Add([&] { ++toggles; });
    w.Hold(Key::Space);
    w.Step();
    // Without an aim to cancel, the checks below would pass for nothing.
    ASSERT_TRUE(w.player->IsAiming());

    // Letting go of everything brings a release of Space into the next frame.
    w.LoseFocus();
    w.Step();
    EXPECT_FALSE(w.player->IsAiming());
    // A normal release would have brought the ammo to 3.
    EXPECT_EQ(w.gun->GetCurrentAmmo(), 4);

    // The same for the options key held when the focus goes.
    w.Hold(Key::Escape);
    // The handler has to see Escape go down first, or there would be no held key to lose.
    w.Step();
    w.LoseFocus();
    w.Step();
    EXPECT_EQ(toggles, 0);

    // Back in focus, the keys work as before.
    w.Tap(Key::Space);
    // The tap aims in its first frame and fires in its second, taking the ammo from 4 to 3.
    EXPECT_EQ(w.gun->GetCurrentAmmo(), 3);
    w.Tap(Key::Escape);
    EXPECT_EQ(toggles, 1);
}
