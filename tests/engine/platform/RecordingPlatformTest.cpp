#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/platform/RecordingPlatform.hpp"
#include "engine/platform/ReplayPlatform.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"

using namespace eng;

namespace {

// A window as the recorder sees it: input from a script, frames of uneven length.
class Window : public HeadlessPlatform {
public:
    explicit Window(const std::string& t_Script) { SetScript(InputScript::Parse(t_Script, "window")); }
    bool Headless() const override { return false; }
    float NextFrameDelta() override {
        HeadlessPlatform::NextFrameDelta();
        return (m_Frames++ % 3 == 0) ? 0.031f : 0.004f;
    }

private:
    int m_Frames = 0;
};

// Everything the game can read of one frame, as the application loop leaves it.
std::string Describe(const Input& t_Input, const std::vector<AppEvent>& t_Events, float t_Delta) {
    std::ostringstream text;
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const auto key = static_cast<Key>(k);
        if (t_Input.GetKey(key) || t_Input.GetKeyDown(key) || t_Input.GetKeyUp(key))
            text << "k" << k << t_Input.GetKey(key) << t_Input.GetKeyDown(key) << t_Input.GetKeyUp(key) << " ";
    }
    for (int b = 1; b < static_cast<int>(PadButton::Count); ++b) {
        const auto button = static_cast<PadButton>(b);
        if (t_Input.GetPad(button) || t_Input.GetPadDown(button) || t_Input.GetPadUp(button))
            text << "b" << b << t_Input.GetPad(button) << t_Input.GetPadDown(button) << t_Input.GetPadUp(button) << " ";
    }
    text << "stick " << t_Input.PadStick().x << "," << t_Input.PadStick().y << " pointer " << t_Input.PointerHeld()
         << t_Input.PointerDown() << t_Input.PointerUp() << " " << t_Input.PointerPosition().x << ","
         << t_Input.PointerPosition().y << " typed \"" << t_Input.TypedText() << "\" step " << t_Delta;
    for (const AppEvent& e : t_Events) text << " event" << static_cast<int>(e.kind) << e.value;
    return text.str();
}

// The application's loop around a platform: poll, a lost focus lets go of everything, the frame,
// the edges cleared, the pacing.
std::vector<std::string> Drive(Platform& t_Platform, int t_Frames) {
    Input input;
    std::vector<std::string> frames;
    for (int f = 0; f < t_Frames; ++f) {
        std::vector<AppEvent> events;
        t_Platform.PollEvents(input, events);
        for (const AppEvent& e : events)
            if (e.kind == AppEventKind::Focus && !e.value) input.ReleaseAll();
        frames.push_back(Describe(input, events, t_Platform.NextFrameDelta()));
        input.ClearEdges();
        t_Platform.WaitForNextFrame(120);
    }
    return frames;
}

}  // namespace

// Presses within one frame, a held key let go and pressed again, the pad, the pointer and the
// focus: played back, the recording hands the game the same input and the same frame steps.
TEST(RecordingPlatform, ARecordedWindowPlaysBackHeadlessFrameForFrame) {
    const std::string played =
        "2 key down Space\n2 key up Space\n"
        "3 key down Up\n5 key up Up\n5 key down Up\n7 key up Up\n"
        "4 pad down South\n4 pad stick 0.5 -1\n6 pad up South\n6 pad stick 0 0\n"
        "8 pointer down 10 20\n9 pointer move 30.25 40\n10 pointer up\n11 pointer down 5 6\n11 pointer up\n"
        "12 key down Left\n13 focus false\n14 focus true\n15 pause true\n"
        "15 text Ann%20Lee\n15 text %23\n";
    auto text = std::make_unique<std::ostringstream>();
    std::ostringstream& written = *text;
    RecordingPlatform recorder(std::make_unique<Window>(played), std::move(text));
    recorder.WriteHeader({"a test"});
    const std::vector<std::string> live = Drive(recorder, 16);
    ASSERT_TRUE(recorder.Finish());

    const InputScript script = InputScript::Parse(written.str(), "recording");
    ASSERT_TRUE(script.Errors().empty()) << script.Errors().front() << "\n" << written.str();
    HeadlessPlatform replay;
    replay.SetScript(script);
    std::vector<std::string> again = Drive(replay, 17);
    EXPECT_NE(again.back().find(" event0"), std::string::npos) << "it ends where the recording stopped";
    again.pop_back();
    EXPECT_EQ(again, live) << written.str();
    EXPECT_NE(live[0].find("step 0.0166667"), std::string::npos) << "the first frame's step is a 60th";
    for (std::size_t f = 1; f < live.size(); ++f)
        EXPECT_NE(live[f].find("step 0.00833333"), std::string::npos) << "then one frame at the paced rate";
}

// Played back in a window, only the recording moves the game; the window's own keys and its
// focus would make another run. Closing the window still ends the replay.
TEST(RecordingPlatform, AReplayInAWindowHearsOnlyTheRecordingAndTheClosedWindow) {
    ReplayPlatform replay(std::make_unique<Window>("1 key down Down\n2 focus false\n3 quit\n"),
                          InputScript::Parse("1 delta 0.01\n2 key down Up\n"));
    const std::vector<std::string> frames = Drive(replay, 3);
    for (const std::string& frame : frames) EXPECT_EQ(frame.find("k2"), std::string::npos) << frame;
    EXPECT_NE(frames[1].find("k1110"), std::string::npos) << frames[1];
    EXPECT_EQ(frames[1].find("event2"), std::string::npos) << "no focus from the window";
    EXPECT_NE(frames[2].find("event0"), std::string::npos) << "the window was closed";
    EXPECT_NE(frames[0].find("step 0.01"), std::string::npos) << frames[0];
}

namespace {

// A page: a screenshot is handed to the browser, two pixels a point, and a pad that vibrates.
class Page : public HeadlessPlatform {
public:
    bool DeliverScreenshot(const Image&, const std::string& t_Path) override {
        m_Delivered = t_Path;
        return true;
    }
    float PixelsPerPoint() const override { return 2.0f; }
    void Vibrate(float t_Strength, int) override { m_Vibrated = t_Strength; }
    std::string m_Delivered;
    float m_Vibrated = 0.0f;
};

}  // namespace

// The recorder of every run sits around the platform from the program's start: whatever the
// platform does besides input must reach it unchanged (the touch controls' size follows the
// pixels per point, a browser downloads its screenshots).
TEST(RecordingPlatform, ARecorderAroundThePlatformPassesEveryCallOn) {
    auto page = std::make_unique<Page>();
    Page& inner = *page;
    RecordingPlatform recorder(std::move(page), nullptr);
    EXPECT_FLOAT_EQ(recorder.PixelsPerPoint(), 2.0f);
    EXPECT_TRUE(recorder.DeliverScreenshot(Image{}, "shot.png"));
    EXPECT_EQ(inner.m_Delivered, "shot.png");
    recorder.Vibrate(0.5f, 40);
    EXPECT_FLOAT_EQ(inner.m_Vibrated, 0.5f);
}
