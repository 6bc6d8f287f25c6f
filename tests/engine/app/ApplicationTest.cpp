/*
 * Runs the application's frame loop on a headless platform and checks what a game would observe:
 * frame counts, input edges, lifecycle callbacks, screenshots, sound and pacing. Most tests build
 * a HeadlessRun, which joins an Application to a HeadlessPlatform and puts a Probe component in
 * its world. A script feeds input in, and the tests read the probe's journal or the platform's
 * counters. Settings and probe fields have to be in place before Run or Step is called.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/TempFolder.hpp"
#include "engine/app/Application.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"

using namespace eng;

namespace {

// Writes what it sees each frame into a journal: "<frame>:<what>".
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>& t_Journal) : m_Journal(t_Journal) {}
    // Gathers the input states of one frame into a single entry, so the expected strings depend on
    // the order of these checks. A key that goes down is also held in that frame, giving "2:input
    // held down"; on its release frame only " up" appears. A frame with none of these states adds
    // nothing.
    void Update() override {
        ++updates;
        const Input& in = GetWorld().GetService<Input>();
        std::string seen;
        if (in.GetKey(Key::Space)) seen += " held";
        if (in.GetKeyDown(Key::Space)) seen += " down";
        if (in.GetKeyUp(Key::Space)) seen += " up";
        if (in.PointerDown()) seen += " pointer-down";
        if (in.PointerUp()) seen += " pointer-up";
        if (in.GetPadDown(PadButton::South)) seen += " pad-down";
        if (!seen.empty()) Note("input" + seen);
        // Zero turns the request off. It is made from inside the update, and the frame that makes
        // it still runs to its end and is counted.
        if (quitAtFrame > 0 && GetWorld().GetTime().FrameCount() == quitAtFrame) GetWorld().RequestQuit();
        if (screenshotAtFrame > 0 && GetWorld().GetTime().FrameCount() == screenshotAtFrame)
            GetWorld().GetService<Device>().CaptureScreenshot(screenshotName);
    }
    void OnApplicationPause(bool t_Paused) override { Note(t_Paused ? "pause" : "resume"); }
    // The extra entry appears if Up is still down while the callback runs, so its absence shows
    // that keys were let go before components heard of the lost focus.
    void OnApplicationFocus(bool t_Focused) override {
        Note(t_Focused ? "focus" : "unfocus");
        if (!t_Focused && GetWorld().GetService<Input>().GetKey(Key::Up)) Note("Up still held");
    }
    void OnApplicationQuit() override { Note("quit"); }

    int updates = 0;
    long quitAtFrame = 0;
    long screenshotAtFrame = 0;
    std::string screenshotName;

private:
    // Events between frames carry the number of the last frame run.
    void Note(const std::string& t_What) {
        m_Journal.push_back(std::to_string(GetWorld().GetTime().FrameCount()) + ":" + t_What);
    }
    std::vector<std::string>& m_Journal;
};

struct HeadlessRun {
    explicit HeadlessRun(ApplicationSettings t_Settings = {}, const std::string& t_Script = "",
                         HeadlessSettings t_Headless = {})
        : app(std::move(t_Settings)) {
        auto platform = std::make_unique<HeadlessPlatform>(t_Headless);
        if (!t_Script.empty()) platform->SetScript(InputScript::Parse(t_Script, "test-script"));
        // Taken before the move, which leaves the unique_ptr empty; the tests read the platform
        // through this pointer while the application owns it.
        headless = platform.get();
        app.AttachPlatform(std::move(platform));
        probe = &app.GetWorld().CreateObject("Probe").AddComponent<Probe>(journal);
    }
    Application app;
    HeadlessPlatform* headless = nullptr;
    Probe* probe = nullptr;
    std::vector<std::string> journal;
};

ApplicationSettings Frames(long n) {
    ApplicationSettings s;
    s.frameLimit = n;
    return s;
}

}  // namespace

TEST(Application, RunsExactlyTheFramesAskedAndPresentsEachOne) {
    HeadlessRun run(Frames(10));
    EXPECT_EQ(run.app.Run(), 0);
    EXPECT_EQ(run.probe->updates, 10);
    EXPECT_EQ(run.app.FramesRun(), 10);
    EXPECT_EQ(run.app.GetWorld().GetTime().FrameCount(), 10);
    EXPECT_EQ(run.headless->PresentedFrames(), 10);
    EXPECT_EQ(run.headless->LastPicture().width, Renderer::kDefaultWidth);
    EXPECT_EQ(&run.headless->LastPicture(), &run.app.GetWorld().GetService<Renderer>().FrameImage())
        << "the platform keeps the renderer's picture, not a copy of it";
    EXPECT_EQ(run.journal.back(), "10:quit");
}

// A platform that holds every frame from the fifth on, as a paused replay does.
class HoldingPlatform : public HeadlessPlatform {
public:
    void PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) override {
        HeadlessPlatform::PollEvents(t_Input, t_Events);
        ++m_Polls;
    }
    // The fifth poll makes the count 5, and from then on every frame is held. The four steps the
    // test expects come out only if the loop polls first and asks afterwards: asked before
    // polling, the fifth frame would still see 4 and run.
    bool FrameHeld() const override { return m_Polls > 4; }

private:
    int m_Polls = 0;
};

// The frame limit counts held frames too: a replay paused, or held at its end, still stops.
TEST(Application, AFrameLimitEndsALoopWhoseFramesAreHeld) {
    // Of the twenty passes allowed, four run a step and sixteen are held. If only stepped frames
    // counted towards the limit, the count would stay at 4 and Run would not return.
    Application app(Frames(20));
    app.AttachPlatform(std::make_unique<HoldingPlatform>());
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FramesRun(), 4) << "a held frame runs no step";
}

TEST(Application, SecondsLimitCountsSteppedTime) {
    ApplicationSettings s;
    s.secondsLimit = 0.5;
    // The default headless step is a sixtieth of a second, so 0.5 s takes 30 frames. At 0.1 s a
    // step, 1.0 s takes 10; 0.1 has no exact binary form, hence the tolerance on the summed time.
    HeadlessRun sixty(s);
    sixty.app.Run();
    EXPECT_EQ(sixty.app.FramesRun(), 30);

    HeadlessSettings slow;
    slow.fixedDelta = 0.1f;
    s.secondsLimit = 1.0;
    HeadlessRun tenth(s, "", slow);
    tenth.app.Run();
    EXPECT_EQ(tenth.app.FramesRun(), 10);
    EXPECT_NEAR(tenth.app.GetWorld().GetTime().GetTime(), 1.0f, 1e-4f);
}

TEST(Application, ScriptedInputArrivesWithEdgesOnTheirFrames) {
    HeadlessRun run(Frames(6),
                    "2 key down Space\n"
                    "4 key up Space\n"
                    "5 pointer down 10 20\n"
                    "5 pad down South\n"
                    "6 pointer up\n");
    run.app.Run();
    const std::vector<std::string> expected{"2:input held down",  "3:input held",
                                            "4:input up",         "5:input pointer-down pad-down",
                                            "6:input pointer-up", "6:quit"};
    EXPECT_EQ(run.journal, expected);
    EXPECT_EQ(run.app.GetWorld().GetService<Input>().PointerPosition(), Vector2(10, 20));
}

TEST(Application, PauseFocusAndQuitReachComponentsInOrderAndQuitComesOnce) {
    HeadlessRun run(Frames(100),
                    "2 focus false\n"
                    "3 focus true\n"
                    "4 pause true\n"
                    "5 pause false\n"
                    "7 quit\n"
                    "9 key down Space\n");
    EXPECT_EQ(run.app.Run(), 0);
    EXPECT_EQ(run.app.Finish(), 0);
    // Lifecycle events arrive before their frame runs, so the one scripted for frame 2 is noted
    // while the count is still 1. In the same way the quit at 7 reads "6:quit", the key at 9 is
    // not reached, and calling Finish after Run adds no second quit.
    const std::vector<std::string> expected{"1:unfocus", "2:focus", "3:pause", "4:resume", "6:quit"};
    EXPECT_EQ(run.journal, expected);
    EXPECT_EQ(run.app.FramesRun(), 6) << "the quit arrives before frame 7 runs";
}

TEST(Application, PointerOffThePictureIsNotInside) {
    HeadlessRun run(Frames(3), "2 pointer down 100 50\n3 pointer move 500 50\n");
    run.app.Step();
    run.app.Step();
    EXPECT_TRUE(run.app.GetWorld().GetService<Input>().PointerInside());
    run.app.Step();
    EXPECT_FALSE(run.app.GetWorld().GetService<Input>().PointerInside()) << "x 500 is past the 384-pixel picture";
    EXPECT_TRUE(run.app.GetWorld().GetService<Input>().PointerHeld());
}

TEST(Application, LosingFocusLetsGoOfHeldKeys) {
    // No script line releases Up, so only the loss of focus before frame 3 can clear it.
    HeadlessRun run(Frames(4), "1 key down Up\n3 focus false\n");
    run.app.Run();
    EXPECT_FALSE(run.app.GetWorld().GetService<Input>().GetKey(Key::Up));
    for (const auto& line : run.journal) EXPECT_EQ(line.find("still held"), std::string::npos) << line;
}

TEST(Application, TheGameCanEndTheLoop) {
    HeadlessRun run(Frames(50));
    run.probe->quitAtFrame = 3;
    run.app.Run();
    EXPECT_EQ(run.app.FramesRun(), 3);
    EXPECT_EQ(run.journal, std::vector<std::string>{"3:quit"});
}

TEST(Application, CtrlCEndsAHeadlessRunLikeAClosedWindow) {
    HeadlessSettings catching;
    catching.quitOnInterrupt = true;
    {
        HeadlessRun run(Frames(100), "", catching);
        EXPECT_TRUE(run.app.Step());
        // With the default action this signal would end the test process. raise returns only after
        // the handler has run, so the next Step already sees the quit and runs no frame.
        std::raise(SIGINT);
        EXPECT_FALSE(run.app.Step());
        run.app.Finish();
        EXPECT_EQ(run.app.FramesRun(), 1);
        EXPECT_EQ(run.journal, std::vector<std::string>{"1:quit"});
    }
    // std::signal returns the handler it replaces. The block above has destroyed the run by now,
    // so SIG_DFL here means the platform removed its own handler.
    EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_DFL) << "the handler goes with the platform";
}

TEST(Application, WritesTheFinalFrameAndNumberedFramesAsPng) {
    TempFolder tmp;
    ApplicationSettings s = Frames(4);
    s.finalScreenshot = tmp.File("shots/last.png");
    // With 4 frames this gives numbers 2 and 4. The files take the final picture's name, with the
    // frame number padded to six digits before the extension.
    s.screenshotEvery = 2;
    HeadlessRun run(s);
    EXPECT_EQ(run.app.Run(), 0);
    for (const char* name : {"shots/last.png", "shots/last-000002.png", "shots/last-000004.png"}) {
        const Image png = ReadPng(tmp.File(name));
        EXPECT_EQ(png.width, Renderer::kDefaultWidth) << name;
        EXPECT_EQ(png.height, Renderer::kDefaultHeight) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(tmp.File("shots/last-000003.png")));
    const Image last = ReadPng(tmp.File("shots/last.png"));
    EXPECT_EQ(last.rgba, run.headless->LastPicture().rgba) << "the file holds the frame a window would show";
}

TEST(Application, AScreenshotThatCannotBeWrittenFailsTheRun) {
    TempFolder tmp;
    // A regular file stands where the path needs a folder, so the write fails whatever rights the
    // user running the test has.
    std::ofstream(tmp.File("a-file")) << "x";
    ApplicationSettings s = Frames(2);
    s.finalScreenshot = tmp.File("a-file/out.png");
    HeadlessRun run(s);
    LogCapture cap;
    EXPECT_EQ(run.app.Run(), 1);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "a-file/out.png"));
}

TEST(Application, GameScreenshotIsWrittenAfterTheFrameIsDrawn) {
    TempFolder tmp;
    HeadlessRun run(Frames(3));
    run.app.GetWorld().GetService<Device>().SetScreenshotFolder(tmp.Path().string());
    run.probe->screenshotAtFrame = 2;
    run.probe->screenshotName = "Screenshot-372024_1459.png";
    run.app.Run();
    EXPECT_EQ(ReadPng(tmp.File("Screenshot-372024_1459.png")).width, Renderer::kDefaultWidth);
}

TEST(Application, SoundIsMixedAtThePaceOfTheFramesAndWrittenToWav) {
    TempFolder tmp;
    HeadlessRun run(Frames(60));
    ASSERT_TRUE(run.headless->OpenWav(tmp.File("out.wav")));
    long long asked = 0;
    run.app.SetAudioFeed([&](float* t_Stereo, int t_Frames) {
        asked += t_Frames;
        for (int i = 0; i < t_Frames * 2; ++i) t_Stereo[i] = 0.5f;
    });
    run.app.Run();
    // One second at 60 frames a second is 48000 frames, plus the three frames kept queued.
    EXPECT_EQ(asked, run.headless->AudioFramesReceived());
    EXPECT_GE(asked, 48000);
    // At 48000 samples a second a sixtieth takes 800, so three queued frames add at most 2400, for
    // 50400 in all.
    EXPECT_LE(asked, 48000 + 3 * 800);
    ASSERT_TRUE(run.headless->CloseWav());
    const auto bytes = std::filesystem::file_size(tmp.File("out.wav"));
    // Each audio frame holds two 16-bit channels, 4 bytes, after a 44-byte header: 48000 frames
    // would make 192044 bytes.
    EXPECT_EQ(bytes, 44u + static_cast<std::uintmax_t>(asked) * 4u);
    std::ifstream wav(tmp.File("out.wav"), std::ios::binary);
    char header[44];
    wav.read(header, 44);
    EXPECT_EQ(std::string(header, 4), "RIFF");
    EXPECT_EQ(std::string(header + 8, 4), "WAVE");
    std::int16_t first = 0;
    wav.read(reinterpret_cast<char*>(&first), 2);
    EXPECT_EQ(first, 16384) << "0.5 as 16-bit";
}

TEST(Application, CommandLineFrameRateWinsOverTheGamesButTheGameReadsItsOwn) {
    ApplicationSettings s;
    // Zero counts as an override, unlike leaving the field unset: pacing becomes 0 while the game
    // still reads back its 60. The second application sets no override, so its pacing follows the
    // game's 90.
    s.frameRateOverride = 0;
    Application app(s);
    Device& device = app.GetWorld().GetService<Device>();
    device.SetTargetFrameRate(60);
    EXPECT_EQ(device.TargetFrameRate(), 60);
    EXPECT_EQ(device.PacingFrameRate(), 0);
    Application plain;
    Device& other = plain.GetWorld().GetService<Device>();
    EXPECT_EQ(other.PacingFrameRate(), 60) << "the display's rate, 60 where unknown, until the game says otherwise";
    other.SetTargetFrameRate(90);
    EXPECT_EQ(other.PacingFrameRate(), 90);
}
