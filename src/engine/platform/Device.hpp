#pragma once
// The running device as the game sees it: target frame rate, screen size and full screen, the
// clipboard, web pages, screenshots, and whether it is a touch device. Game code reaches it with
// world.GetService<eng::Device>() and never learns which platform runs underneath. Without a
// platform attached (a test world) it keeps the values in memory, so screen-shape logic can be
// tested by setting a resolution.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vector.hpp"
#include "engine/scene/World.hpp"

namespace eng {

class Platform;

class Device : public Service {
public:
    static constexpr int kUnknownDisplayFrameRate = 60;  // the default where the display's rate is unknown
    static constexpr int kMinimumFrameRate = 30;
    static constexpr int kMaximumFrameRate = 120;

    // The frame rate the game asked for; 0 means as fast as possible. Until it asks, the
    // default: no faster than the display can show.
    int TargetFrameRate() const { return m_TargetFrameRate >= 0 ? m_TargetFrameRate : DefaultFrameRate(); }
    // The display's refresh rate, clamped to 30..120; 60 where the platform does not know it.
    int DefaultFrameRate() const;
    // Clamped to 30..120; 0 (or less) uncaps.
    void SetTargetFrameRate(int t_FrameRate);
    static int ClampFrameRate(int t_FrameRate);

    int ScreenWidth() const;
    int ScreenHeight() const;
    // Changes the window's size and keeps the full-screen state.
    void SetResolution(int t_Width, int t_Height);
    bool FullScreen() const;
    void SetFullScreen(bool t_FullScreen);

    bool TouchDevice() const;
    // Screen pixels per point (a browser's CSS pixel): what a control needs to be big enough
    // for a finger. Without a platform it is the value last set, 1 at first.
    float PixelsPerPoint() const;
    void SetPixelsPerPoint(float t_Pixels) { m_PixelsPerPoint = t_Pixels; }

    // A buzz of t_Strength (0..1, clamped) for t_Milliseconds (0 or less: none) on the phone's
    // motor or the playing gamepad. Without a platform the requests are kept for a test to read.
    struct Vibration {
        float strength = 0.0f;
        int milliseconds = 0;
        bool operator==(const Vibration&) const = default;
    };
    void Vibrate(float t_Strength, int t_Milliseconds);
    const std::vector<Vibration>& Vibrations() const { return m_Vibrations; }
    bool Headless() const;
    // Whether quitting closes what the player sees (false in a browser's page). Without a
    // platform it is what SetClosesOnQuit last said (true at first).
    bool ClosesOnQuit() const;
    void SetClosesOnQuit(bool t_Closes) { m_ClosesOnQuit = t_Closes; }

    bool SetClipboardText(const std::string& t_Text);
    // The last text the game copied (what a paste would give).
    const std::string& ClipboardText() const { return m_Clipboard; }
    // Only http:// and https:// addresses are opened; anything else is refused with a log line.
    bool OpenURL(const std::string& t_Address);
    // The platform's own prompt for a line of text (Platform::PromptText); none without a platform.
    bool OffersTextPrompt() const;
    std::optional<std::string> PromptText(const std::string& t_Question, const std::string& t_Current);

    // Saves the current frame's picture, once it has been drawn, as a PNG. A relative file name
    // lands in the screenshot folder.
    void CaptureScreenshot(const std::string& t_FileName);
    const std::string& ScreenshotFolder() const { return m_ScreenshotFolder; }
    void SetScreenshotFolder(std::string t_Folder) { m_ScreenshotFolder = std::move(t_Folder); }

    // Engine side: the application attaches its platform and collects screenshot requests.
    void Attach(Platform* t_Platform) { m_Platform = t_Platform; }
    std::vector<std::string> TakeScreenshotRequests();
    // A frame rate fixed from the command line wins over the game's own setting, so a tester's
    // --fps is not undone by the stored preference; the game still reads back what it set.
    void SetFrameRateOverride(int t_FrameRate) { m_Override = t_FrameRate; }
    void ClearFrameRateOverride() { m_Override = -1; }
    int PacingFrameRate() const { return m_Override >= 0 ? m_Override : TargetFrameRate(); }

private:
    Platform* m_Platform = nullptr;
    int m_TargetFrameRate = -1;  // not asked for yet
    int m_Override = -1;
    Vector2Int m_Screen{1152, 648};
    bool m_FullScreen = false;
    bool m_ClosesOnQuit = true;
    float m_PixelsPerPoint = 1.0f;
    std::vector<Vibration> m_Vibrations;
    std::string m_Clipboard;
    std::string m_ScreenshotFolder;
    std::vector<std::string> m_ScreenshotRequests;
};

}  // namespace eng
