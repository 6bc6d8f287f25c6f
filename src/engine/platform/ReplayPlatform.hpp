#pragma once
// Plays a recorded run back in a window: the real platform still shows the pictures, plays the
// sound and paces the frames, but the input the game reads comes from the recording alone, and
// the game advances by the recording's frame steps. Only a closed window reaches the game from
// outside (it ends the replay); keys, the pointer and the focus of the window are ignored, or
// they would change the run. Headless, the headless platform plays the script itself.

#include <memory>

#include "engine/input/Input.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/headless/ScriptPlayer.hpp"

namespace eng {

class ReplayPlatform : public Platform {
public:
    ReplayPlatform(std::unique_ptr<Platform> t_Inner, InputScript t_Script);

    std::string_view name() const override { return m_Inner->name(); }
    bool headless() const override { return m_Inner->headless(); }
    void PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) override;
    void Present(const Image& t_Picture) override;
    float NextFrameDelta() override;
    void WaitForNextFrame(int t_FrameRate) override { m_Inner->WaitForNextFrame(t_FrameRate); }
    Vector2Int screenSize() const override { return m_Inner->screenSize(); }
    void SetScreenSize(int t_Width, int t_Height) override { m_Inner->SetScreenSize(t_Width, t_Height); }
    bool fullscreen() const override { return m_Inner->fullscreen(); }
    void SetFullscreen(bool t_Fullscreen) override { m_Inner->SetFullscreen(t_Fullscreen); }
    bool SetClipboardText(const std::string& t_Text) override { return m_Inner->SetClipboardText(t_Text); }
    bool OpenURL(const std::string& t_Address) override { return m_Inner->OpenURL(t_Address); }
    bool touchDevice() const override { return m_Inner->touchDevice(); }
    void QueueAudio(const float* t_Stereo, int t_Frames) override { m_Inner->QueueAudio(t_Stereo, t_Frames); }
    int QueuedAudioFrames() const override { return m_Inner->QueuedAudioFrames(); }

private:
    std::unique_ptr<Platform> m_Inner;
    ScriptPlayer m_Script;
    Input m_WindowInput;  // what the window reports, never read by the game
    long m_Frame = 0;
    Vector2Int m_Picture{0, 0};
};

}  // namespace eng
