/*
 * Answers the game's questions about screen, frame rate, clipboard and web pages by forwarding
 * them to the attached Platform, or from values held in memory when there is none. Arguments are
 * checked or clamped before that choice where a rule applies, so both cases follow the same
 * limits. Screenshots are only queued here, until TakeScreenshotRequests collects them.
 */
#include "engine/platform/Device.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/WebAddress.hpp"

namespace eng {

int Device::ClampFrameRate(int t_FrameRate) {
    // Uncapped must be handled before the clamp, which would turn 0 into 30. Otherwise 10 becomes
    // 30 and 144 becomes 120.
    if (t_FrameRate <= 0) return 0;
    return std::clamp(t_FrameRate, kMinimumFrameRate, kMaximumFrameRate);
}

int Device::DefaultFrameRate() const {
    const int display = m_Platform ? m_Platform->RefreshRate() : 0;
    // An unknown rate is caught here because ClampFrameRate would pass 0 on as uncapped.
    return display > 0 ? ClampFrameRate(display) : kUnknownDisplayFrameRate;
}

// A negative request is stored as 0, so it cannot be mistaken for the -1 that means no rate was
// asked for.
void Device::SetTargetFrameRate(int t_FrameRate) { m_TargetFrameRate = ClampFrameRate(t_FrameRate); }

int Device::ScreenWidth() const { return m_Platform ? m_Platform->ScreenSize().x : m_Screen.x; }
int Device::ScreenHeight() const { return m_Platform ? m_Platform->ScreenSize().y : m_Screen.y; }

void Device::SetResolution(int t_Width, int t_Height) {
    if (t_Width <= 0 || t_Height <= 0) {
        Log::Warning("[Device:SetResolution] Ignored a resolution of " + std::to_string(t_Width) + " x " +
                     std::to_string(t_Height) + ".");
        return;
    }
    if (m_Platform)
        m_Platform->SetScreenSize(t_Width, t_Height);
    else
        m_Screen = {t_Width, t_Height};
}

bool Device::FullScreen() const { return m_Platform ? m_Platform->Fullscreen() : m_FullScreen; }

void Device::SetFullScreen(bool t_FullScreen) {
    if (m_Platform)
        m_Platform->SetFullscreen(t_FullScreen);
    else
        m_FullScreen = t_FullScreen;
}

bool Device::TouchDevice() const { return m_Platform && m_Platform->TouchDevice(); }
void Device::Vibrate(float t_Strength, int t_Milliseconds) {
    if (t_Milliseconds <= 0) return;
    const float strength = std::clamp(t_Strength, 0.0f, 1.0f);
    if (m_Platform) {
        m_Platform->Vibrate(strength, t_Milliseconds);
        return;
    }
    // Records what a motor would have been given: a strength of 1.5 is kept as 1.
    m_Vibrations.push_back({strength, t_Milliseconds});
}

float Device::PixelsPerPoint() const {
    const float pixels = m_Platform ? m_Platform->PixelsPerPoint() : m_PixelsPerPoint;
    // A zero, negative or NaN value falls back to 1, so callers get a positive scale.
    return pixels > 0.0f ? pixels : 1.0f;
}
bool Device::Headless() const { return !m_Platform || m_Platform->Headless(); }
bool Device::ClosesOnQuit() const { return m_Platform ? m_Platform->ClosesOnQuit() : m_ClosesOnQuit; }

bool Device::SetClipboardText(const std::string& t_Text) {
    // Kept before the platform is asked, so ClipboardText returns this text even if the platform's
    // copy fails.
    m_Clipboard = t_Text;
    if (!m_Platform) return true;
    return m_Platform->SetClipboardText(t_Text);
}

bool Device::OffersTextPrompt() const { return m_Platform != nullptr && m_Platform->OffersTextPrompt(); }

std::optional<std::string> Device::PromptText(const std::string& t_Question, const std::string& t_Current) {
    if (!OffersTextPrompt()) return std::nullopt;
    return m_Platform->PromptText(t_Question, t_Current);
}

bool Device::OpenURL(const std::string& t_Address) {
    // Comes before the platform check, so an address is refused alike with or without a browser.
    if (!IsOpenableWebAddress(t_Address)) {
        Log::Warning("[Device:OpenURL] Refused to open \"" + PrintableAddress(t_Address) +
                     "\": only http:// and https:// addresses are opened.");
        return false;
    }
    if (!m_Platform) {
        Log::Info("[Device:OpenURL] No browser here; would open " + t_Address);
        return true;
    }
    return m_Platform->OpenURL(t_Address);
}

void Device::CaptureScreenshot(const std::string& t_FileName) {
    if (t_FileName.empty()) {
        Log::Warning("[Device:CaptureScreenshot] No file name given; no screenshot taken.");
        return;
    }
    const std::filesystem::path name(t_FileName);
    // With the folder "shots", "a.png" becomes shots/a.png; an absolute name, or any name while no
    // folder is set, stays as given.
    const std::filesystem::path path =
        name.is_absolute() || m_ScreenshotFolder.empty() ? name : std::filesystem::path(m_ScreenshotFolder) / name;
    m_ScreenshotRequests.push_back(path.string());
}

std::vector<std::string> Device::TakeScreenshotRequests() {
    std::vector<std::string> out;
    // Swapping empties the member, so each request is handed out once.
    out.swap(m_ScreenshotRequests);
    return out;
}

}  // namespace eng
