#include "engine/app/Application.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/render/Renderer.hpp"

namespace eng {

namespace {

// Keep roughly three frames of sound queued: enough to ride over a slow frame, little enough
// that a gunshot is heard with its muzzle flash.
constexpr int kMinimumQueuedAudio = 1024;
// A quarter of a second at 48000 Hz, so frames longer than about 83 ms no longer deepen the queue.
constexpr int kMaximumQueuedAudio = 12000;

// Puts the zero-padded frame number before the extension: "shots/end.png" at frame 120 gives
// "shots/end-000120.png", and a path without an extension gets ".png".
std::string NumberedName(const std::string& t_Path, long t_Frame) {
    const std::filesystem::path p(t_Path);
    char number[32];
    std::snprintf(number, sizeof number, "-%06ld", t_Frame);
    std::filesystem::path out = p.parent_path() / (p.stem().string() + number);
    out += p.has_extension() ? p.extension().string() : std::string(".png");
    return out.string();
}

}  // namespace

Application::Application(ApplicationSettings t_Settings)
    : m_Settings(std::move(t_Settings)), m_World(std::make_unique<World>()) {
    // The services every frame needs exist before any scene is built.
    m_World->GetService<Input>();
    m_World->GetService<Renderer>().SetDrawEveryFrame(m_Settings.drawFrames);
    Device& device = m_World->GetService<Device>();
    if (m_Settings.frameRateOverride >= 0)
        device.SetFrameRateOverride(Device::ClampFrameRate(m_Settings.frameRateOverride));
}

Application::~Application() {
    // Components may still reach the platform through the Device while they are destroyed.
    m_World.reset();
    m_Platform.reset();
}

void Application::AttachPlatform(std::unique_ptr<Platform> t_Platform) {
    m_Platform = std::move(t_Platform);
    m_World->GetService<Device>().Attach(m_Platform.get());
}

int Application::Run() {
    if (!m_Platform) {
        Log::Error("[Application:Run] No platform to run on.");
        return 1;
    }
    while (Step()) {}
    return Finish();
}

bool Application::LimitReached() const {
    // A held frame counts too, or a replay paused or held at its end would never reach the limit.
    if (m_Settings.frameLimit > 0 && m_Frames + m_HeldFrames >= m_Settings.frameLimit) return true;
    // A hair of slack so that 60 steps of 1/60 s count as one second despite rounding.
    if (m_Settings.secondsLimit > 0 && m_Seconds >= m_Settings.secondsLimit - 1e-6) return true;
    return false;
}

bool Application::Step() {
    if (m_Finished || m_QuitSeen || !m_Platform) return false;
    if (LimitReached() || m_World->QuitRequested()) return false;

    Input& input = m_World->GetService<Input>();
    m_Events.clear();
    m_Platform->PollEvents(input, m_Events);
    Dispatch(m_Events);
    if (m_QuitSeen) return false;
    if (m_Platform->FrameHeld()) {
        ++m_HeldFrames;
        HoldFrame();
        return true;
    }

    const float delta = m_Platform->NextFrameDelta();
    m_World->Frame(delta);
    ++m_Frames;
    m_Seconds += delta;

    // A picture not drawn anew is not shown again; the first frame always is, so that the
    // platform knows the picture's size.
    const Renderer& renderer = m_World->GetService<Renderer>();
    const Image& picture = renderer.FrameImage();
    if (picture.width > 0 && picture.height > 0 && (renderer.FramesDrawn() != m_PresentedDrawing || m_Frames == 1)) {
        m_Platform->Present(picture);
        m_PresentedDrawing = renderer.FramesDrawn();
    }
    WriteScreenshots();
    PumpAudio(delta);
    input.ClearEdges();

    if (m_World->QuitRequested() || LimitReached()) return false;
    m_Platform->WaitForNextFrame(m_World->GetService<Device>().PacingFrameRate());
    return true;
}

void Application::HoldFrame() {
    // No step of the world and no sound: the picture stays as the last step left it.
    const Image& picture = m_World->GetService<Renderer>().FrameImage();
    if (picture.width > 0 && picture.height > 0) m_Platform->Present(picture);
    m_World->GetService<Input>().ClearEdges();
    m_Platform->WaitForNextFrame(m_World->GetService<Device>().PacingFrameRate());
}

void Application::Dispatch(const std::vector<AppEvent>& t_Events) {
    for (const AppEvent& e : t_Events) {
        switch (e.kind) {
            case AppEventKind::Quit: m_QuitSeen = true; return;
            case AppEventKind::Pause: m_World->SendApplicationPause(e.value); break;
            case AppEventKind::Focus:
                if (!e.value) m_World->GetService<Input>().ReleaseAll();
                m_World->SendApplicationFocus(e.value);
                break;
        }
    }
}

void Application::WriteScreenshots() {
    Renderer& renderer = m_World->GetService<Renderer>();
    std::vector<std::string> requests = m_World->GetService<Device>().TakeScreenshotRequests();
    if (!requests.empty() && !renderer.DrawEveryFrame()) renderer.RenderFrame();
    const Image& picture = renderer.FrameImage();
    for (const std::string& path : requests) {
        if (m_Platform->DeliverScreenshot(picture, path)) continue;
        if (WritePng(picture, path)) Log::Info("[Device:CaptureScreenshot] Saved " + path);
    }
    if (m_Settings.screenshotEvery > 0 && !m_Settings.finalScreenshot.empty() &&
        m_Frames % m_Settings.screenshotEvery == 0) {
        if (!WritePng(picture, NumberedName(m_Settings.finalScreenshot, m_Frames))) m_ScreenshotFailed = true;
    }
}

void Application::PumpAudio(float t_Delta) {
    const int wanted = std::clamp(static_cast<int>(std::lround(3.0 * t_Delta * Platform::kAudioSampleRate)),
                                  kMinimumQueuedAudio, kMaximumQueuedAudio);
    const int frames = wanted - m_Platform->QueuedAudioFrames();
    if (frames <= 0) return;
    m_AudioBuffer.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    if (m_AudioFeed) m_AudioFeed(m_Settings.mixSound ? m_AudioBuffer.data() : nullptr, frames);
    m_Platform->QueueAudio(m_AudioBuffer.data(), frames);
}

int Application::Finish() {
    if (m_Finished) return m_ExitStatus;
    m_Finished = true;
    m_World->SendApplicationQuit();
    if (!m_Settings.finalScreenshot.empty()) {
        Renderer& renderer = m_World->GetService<Renderer>();
        if (!renderer.DrawEveryFrame()) renderer.RenderFrame();
        const Image& picture = renderer.FrameImage();
        if (WritePng(picture, m_Settings.finalScreenshot))
            Log::Info("Screenshot written to " + m_Settings.finalScreenshot);
        else
            m_ScreenshotFailed = true;
    }
    m_ExitStatus = m_ScreenshotFailed ? 1 : 0;
    return m_ExitStatus;
}

}  // namespace eng
