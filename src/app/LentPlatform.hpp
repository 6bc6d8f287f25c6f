#pragma once
// A platform lent to one application by the launcher, which keeps the real one (the window, or
// the headless platform) for the whole session: a replay asked for from inside the game runs in
// an application of its own and the title then opens in another, all on the same window. Every
// call is handed on; destroying the loan leaves the real platform open. It notes whether the
// real platform reported a quit (a closed window), so that the session ends there instead of
// opening the title again.

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.hpp"

namespace qm {

class LentPlatform : public eng::Platform {
public:
    explicit LentPlatform(eng::Platform& t_Owner) : m_Owner(t_Owner) {}

    std::string_view Name() const override { return m_Owner.Name(); }
    bool Headless() const override { return m_Owner.Headless(); }
    void PollEvents(eng::Input& t_Input, std::vector<eng::AppEvent>& t_Events) override {
        const std::size_t before = t_Events.size();
        m_Owner.PollEvents(t_Input, t_Events);
        for (std::size_t i = before; i < t_Events.size(); ++i)
            if (t_Events[i].kind == eng::AppEventKind::Quit) m_QuitSeen = true;
    }
    bool QuitSeen() const { return m_QuitSeen; }
    void Present(const eng::Image& t_Picture) override { m_Owner.Present(t_Picture); }
    float NextFrameDelta() override { return m_Owner.NextFrameDelta(); }
    void WaitForNextFrame(int t_FrameRate) override { m_Owner.WaitForNextFrame(t_FrameRate); }
    eng::Vector2Int ScreenSize() const override { return m_Owner.ScreenSize(); }
    int RefreshRate() const override { return m_Owner.RefreshRate(); }
    void SetScreenSize(int t_Width, int t_Height) override { m_Owner.SetScreenSize(t_Width, t_Height); }
    bool Fullscreen() const override { return m_Owner.Fullscreen(); }
    void SetFullscreen(bool t_Fullscreen) override { m_Owner.SetFullscreen(t_Fullscreen); }
    bool SetClipboardText(const std::string& t_Text) override { return m_Owner.SetClipboardText(t_Text); }
    bool OpenURL(const std::string& t_Address) override { return m_Owner.OpenURL(t_Address); }
    bool TouchDevice() const override { return m_Owner.TouchDevice(); }
    bool ClosesOnQuit() const override { return m_Owner.ClosesOnQuit(); }
    bool DeliverScreenshot(const eng::Image& t_Picture, const std::string& t_Path) override {
        return m_Owner.DeliverScreenshot(t_Picture, t_Path);
    }
    float PixelsPerPoint() const override { return m_Owner.PixelsPerPoint(); }
    void Vibrate(float t_Strength, int t_Milliseconds) override { m_Owner.Vibrate(t_Strength, t_Milliseconds); }
    void QueueAudio(const float* t_Stereo, int t_Frames) override { m_Owner.QueueAudio(t_Stereo, t_Frames); }
    int QueuedAudioFrames() const override { return m_Owner.QueuedAudioFrames(); }

private:
    eng::Platform& m_Owner;
    bool m_QuitSeen = false;
};

}  // namespace qm
