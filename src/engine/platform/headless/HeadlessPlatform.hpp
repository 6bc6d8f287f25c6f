#pragma once
// The platform without a window, for tests, benchmarks and scripted runs. Every frame advances
// by the same fixed delta and nothing ever sleeps, so a run goes as fast as the machine allows
// and the same seed and script give the same frames. Input comes from an InputScript; the
// presented picture is kept for tests to look at, by reference and not as a copy (a copy of
// every drawn frame was a sizeable part of a drawn frame's cost); sound drains as if played, or
// goes into a WAV.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Image.hpp"
#include "engine/platform/AudioQueueClock.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/headless/InputScript.hpp"
#include "engine/platform/headless/ScriptPlayer.hpp"
#include "engine/platform/headless/WavWriter.hpp"

namespace eng {

struct HeadlessSettings {
    float fixedDelta = 1.0f / 60.0f;
    Vector2Int screenSize{1152, 648};  // what the game reads as the screen
    bool fullscreen = false;
    bool touchDevice = false;  // lets a test play the touch path
    int refreshRate = 0;       // the display's, as a window would report it; 0 is unknown
    // Ctrl+C (or a SIGTERM) ends the run like a closed window: OnApplicationQuit runs and the
    // WAV is finished. A second Ctrl+C stops at once. Off for tests, which own their signals.
    bool quitOnInterrupt = false;
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(HeadlessSettings t_Settings = {});
    ~HeadlessPlatform() override;

    void SetScript(InputScript t_Script);
    // Starts writing the sound into a WAV file; false (logged) when the file cannot be made.
    bool OpenWav(const std::string& t_Path);
    // Finishes the WAV; false if writing failed.
    bool CloseWav();

    void SetFixedDelta(float t_Delta);
    float FixedDelta() const { return m_Settings.fixedDelta; }
    // Frames polled so far (the frame the script is at).
    long GetFrame() const { return m_Frame; }
    // The picture last presented, as its owner (the renderer) holds it now: valid while the
    // world that drew it lives. An empty picture before the first frame.
    const Image& LastPicture() const { return m_LastPicture ? *m_LastPicture : m_NoPicture; }
    long PresentedFrames() const { return m_Presented; }
    const std::vector<std::string>& OpenedAddresses() const { return m_Opened; }
    const std::string& Clipboard() const { return m_Clipboard; }
    long long AudioFramesReceived() const { return m_AudioFrames; }

    std::string_view Name() const override { return "headless"; }
    bool Headless() const override { return true; }
    void PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) override;
    void Present(const Image& t_Picture) override;
    float NextFrameDelta() override;
    void WaitForNextFrame(int) override {}
    Vector2Int ScreenSize() const override { return m_Settings.screenSize; }
    int RefreshRate() const override { return m_Settings.refreshRate; }
    void SetScreenSize(int t_Width, int t_Height) override;
    bool Fullscreen() const override { return m_Settings.fullscreen; }
    void SetFullscreen(bool t_Fullscreen) override { m_Settings.fullscreen = t_Fullscreen; }
    bool SetClipboardText(const std::string& t_Text) override;
    bool OpenURL(const std::string& t_Address) override;
    bool TouchDevice() const override { return m_Settings.touchDevice; }
    void QueueAudio(const float* t_Stereo, int t_Frames) override;
    int QueuedAudioFrames() const override { return m_AudioQueue.Queued(); }

private:
    HeadlessSettings m_Settings;
    ScriptPlayer m_Script;
    long m_Frame = 0;
    const Image* m_LastPicture = nullptr;
    Image m_NoPicture;
    Vector2Int m_PictureSize{0, 0};  // the last picture's size, which the script maps touches into
    long m_Presented = 0;
    std::vector<std::string> m_Opened;
    std::string m_Clipboard;
    AudioQueueClock m_AudioQueue;
    long long m_AudioFrames = 0;
    std::unique_ptr<WavWriter> m_Wav;
    bool m_CatchingInterrupts = false;
    void (*m_PreviousInt)(int) = nullptr;
    void (*m_PreviousTerm)(int) = nullptr;
};

}  // namespace eng
