#pragma once
// A platform wrapped around another that hands every call on to it. The recorder and the
// replayer each change only a few calls of the platform they wrap (the input, the frame step);
// they derive from this and override those, so a call added to Platform is forwarded once, here.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Platform.hpp"

namespace eng {

class ForwardingPlatform : public Platform {
public:
    explicit ForwardingPlatform(std::unique_ptr<Platform> t_Inner) : m_Inner(std::move(t_Inner)) {}

    Platform& Inner() { return *m_Inner; }

    std::string_view Name() const override { return m_Inner->Name(); }
    bool Headless() const override { return m_Inner->Headless(); }
    void PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) override {
        m_Inner->PollEvents(t_Input, t_Events);
    }
    void Present(const Image& t_Picture) override { m_Inner->Present(t_Picture); }
    float NextFrameDelta() override { return m_Inner->NextFrameDelta(); }
    void WaitForNextFrame(int t_FrameRate) override { m_Inner->WaitForNextFrame(t_FrameRate); }
    Vector2Int ScreenSize() const override { return m_Inner->ScreenSize(); }
    int RefreshRate() const override { return m_Inner->RefreshRate(); }
    void SetScreenSize(int t_Width, int t_Height) override { m_Inner->SetScreenSize(t_Width, t_Height); }
    bool Fullscreen() const override { return m_Inner->Fullscreen(); }
    void SetFullscreen(bool t_Fullscreen) override { m_Inner->SetFullscreen(t_Fullscreen); }
    bool SetClipboardText(const std::string& t_Text) override { return m_Inner->SetClipboardText(t_Text); }
    bool OpenURL(const std::string& t_Address) override { return m_Inner->OpenURL(t_Address); }
    bool TouchDevice() const override { return m_Inner->TouchDevice(); }
    bool ClosesOnQuit() const override { return m_Inner->ClosesOnQuit(); }
    bool DeliverScreenshot(const Image& t_Picture, const std::string& t_Path) override {
        return m_Inner->DeliverScreenshot(t_Picture, t_Path);
    }
    float PixelsPerPoint() const override { return m_Inner->PixelsPerPoint(); }
    void Vibrate(float t_Strength, int t_Milliseconds) override { m_Inner->Vibrate(t_Strength, t_Milliseconds); }
    void QueueAudio(const float* t_Stereo, int t_Frames) override { m_Inner->QueueAudio(t_Stereo, t_Frames); }
    int QueuedAudioFrames() const override { return m_Inner->QueuedAudioFrames(); }

protected:
    std::unique_ptr<Platform> m_Inner;
};

}  // namespace eng
