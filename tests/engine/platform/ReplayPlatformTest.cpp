#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Image.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/ReplayPlate.hpp"
#include "engine/platform/ReplayPlatform.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"

using namespace eng;

namespace {

// A window whose viewer input comes from a script: a phone's screen when t_Touch, keeping the
// pictures it was shown.
class Window : public HeadlessPlatform {
public:
    Window(const std::string& t_Script, bool t_Touch, std::vector<Image>& t_Shown)
        : HeadlessPlatform(Settings(t_Touch)), m_Shown(t_Shown) {
        SetScript(InputScript::Parse(t_Script, "viewer"));
    }
    bool Headless() const override { return false; }
    float PixelsPerPoint() const override { return TouchDevice() ? 2.0f : 1.0f; }
    void Present(const Image& t_Picture) override { m_Shown.push_back(t_Picture); }

private:
    static HeadlessSettings Settings(bool t_Touch) {
        HeadlessSettings settings;
        settings.touchDevice = t_Touch;
        settings.screenSize = t_Touch ? Vector2Int{1688, 780} : Vector2Int{1152, 648};
        return settings;
    }
    std::vector<Image>& m_Shown;
};

// The game's picture: paper with a stripe of ink, so the plate has two colours to draw in.
Image Picture() {
    Image picture(384, 216);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.Set(x, y, x < 8 ? Color::White() : Color{20, 20, 20, 255});
    return picture;
}

// The application's loop over the viewer, with a game whose round counter moves on every ten of
// its steps: counts the steps the game ran.
struct Loop {
    std::vector<Image> shown;
    std::unique_ptr<ReplayPlatform> viewer;
    long steps = 0;
    bool quit = false;

    Loop(const std::string& t_Window, const std::string& t_Recording, bool t_Touch = false) {
        viewer = std::make_unique<ReplayPlatform>(std::make_unique<Window>(t_Window, t_Touch, shown),
                                                  InputScript::Parse(t_Recording, "recording"));
        viewer->SetRoundCounter([this] { return steps / 10 + 1; });
    }
    void Run(int t_Frames) {
        Input input;
        const Image picture = Picture();
        for (int f = 0; f < t_Frames && !quit; ++f) {
            std::vector<AppEvent> events;
            viewer->PollEvents(input, events);
            for (const AppEvent& e : events) quit = quit || e.kind == AppEventKind::Quit;
            if (quit) break;
            if (!viewer->FrameHeld()) ++steps;
            viewer->Present(picture);
            input.ClearEdges();
            viewer->WaitForNextFrame(60);
        }
    }
};

const std::string kLongRecording = "1 delta 0.0166667\n5000 quit\n";

}  // namespace

// A pause holds the game without waiting inside the platform; a frame step runs one step, and a
// round step runs on until the round counter has moved, then holds again.
TEST(ReplayPlatform, APauseHoldsAFrameStepRunsOneAndARoundStepStopsAtTheNextRound) {
    Loop loop(
        "3 key down Space\n4 key up Space\n"
        "6 key down Right\n7 key up Right\n"
        "9 key down Down\n10 key up Down\n"
        "40 key down LeftShift\n40 key down Right\n41 key up Right\n41 key up LeftShift\n"
        "70 key down Down\n71 key up Down\n",
        kLongRecording);
    loop.Run(5);
    EXPECT_EQ(loop.steps, 2) << "two steps, then the pause holds";
    EXPECT_TRUE(loop.viewer->FrameHeld());
    loop.Run(3);
    EXPECT_EQ(loop.steps, 3) << "Right stepped one frame";
    loop.Run(30);
    EXPECT_EQ(loop.steps, 10) << "Down ran to the step where the round counter moved on";
    EXPECT_TRUE(loop.viewer->FrameHeld()) << "and holds the new round";
    loop.Run(30);
    EXPECT_EQ(loop.steps, 20) << "Shift+Right is a round step too";
    loop.Run(30);
    EXPECT_EQ(loop.steps, 30);
    EXPECT_FALSE(loop.quit);
}

// Held frames are shown again only when the plate changes: a long pause presents nothing new.
TEST(ReplayPlatform, AHeldFrameIsPresentedOnlyWhenItsPlateChanges) {
    Loop loop("3 key down Space\n4 key up Space\n300 key down Num2\n301 key up Num2\n", kLongRecording);
    loop.Run(10);
    const std::size_t paused = loop.shown.size();
    loop.Run(280);
    EXPECT_EQ(loop.shown.size(), paused) << "nothing changed while paused";
    loop.Run(20);
    EXPECT_EQ(loop.shown.size(), paused + 1) << "the speed changed on the plate";
}

// The end of the recording holds the last picture, whatever is pressed, until Escape leaves.
TEST(ReplayPlatform, TheEndHoldsUntilItIsLeft) {
    Loop loop("40 key down Escape\n41 key up Escape\n", "1 delta 0.0166667\n20 quit\n");
    bool ended = false;
    loop.viewer->SetOnEnd([&ended] { ended = true; });
    loop.Run(30);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(loop.viewer->Ended());
    EXPECT_EQ(loop.steps, 19) << "the frame of the end runs no step";
    EXPECT_FALSE(loop.quit);
    loop.Run(20);
    EXPECT_TRUE(loop.quit) << "Escape left the end";
}

// On a touch screen the plate is a row of buttons a thumb can hit (44 points: 30 pixels of a
// picture shown at 3x on a screen of 2 pixels a point), and a tap works them as the keys do.
TEST(ReplayPlatform, OnATouchScreenThePlatesButtonsAreTappable) {
    EXPECT_EQ(ThumbPixels({384, 216}, {1688, 780}, 2.0f), 30);
    EXPECT_EQ(ThumbPixels({384, 216}, {1152, 648}, 1.0f), 15);
    const BitmapFont font = BitmapFont::Placeholder();
    const std::vector<PlateBox> boxes = LayOutPlateButtons({384, 216}, font, {"PLAY", "STEP", "ROUND", "16x"}, 30);
    ASSERT_EQ(boxes.size(), 4u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].width, 30);
        EXPECT_EQ(boxes[i].height, 30);
        EXPECT_EQ(boxes[i].y + boxes[i].height, 214) << "along the bottom";
        if (i > 0) {
            EXPECT_GT(boxes[i].x, boxes[i - 1].x + boxes[i - 1].width) << "no two overlap";
        }
    }

    // PAUSE is the first button (bottom left); paused, STEP is the second.
    Loop loop("3 pointer down 10 200\n4 pointer up\n8 pointer down 50 200\n9 pointer up\n", kLongRecording, true);
    EXPECT_FALSE(loop.viewer->TouchDevice()) << "the game sees the recording's keyboard, not the phone";
    loop.Run(6);
    EXPECT_TRUE(loop.viewer->Controls().Paused());
    const long held = loop.steps;
    loop.Run(6);
    EXPECT_EQ(loop.steps, held + 1) << "the step button stepped one frame";
    ASSERT_FALSE(loop.shown.empty());
    const Image& last = loop.shown.back();
    EXPECT_NE(last.At(2, 213), last.At(100, 100)) << "the button's frame, in ink";
}
