#pragma once
// The one seam between the engine and the machine it runs on. A platform turns the operating
// system's events into the world's Input state and into application events, shows the finished
// picture, keeps the real clock, paces frames, and offers the few desktop services the game uses
// (window size and full screen, clipboard, web pages, an audio queue). Three exist: the SDL2
// window, the headless one for tests, and the web page (web/, built by emscripten). The game
// never sees this class; it reaches these services through the Device service, which forwards
// to whichever platform is running.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vector.hpp"

namespace eng {

class Input;
struct Image;

// What happened to the application, besides input, since the last poll.
enum class AppEventKind { Quit, Pause, Focus };

struct AppEvent {
    AppEventKind kind = AppEventKind::Quit;
    bool value = false;  // paused / focused; unused for Quit
    bool operator==(const AppEvent&) const = default;
};

// How the window opens. The picture size is the game's own resolution; the window shows it
// scaled by a whole number.
struct WindowOptions {
    int pictureWidth = 384;
    int pictureHeight = 216;
    int scale = 0;  // 0: the largest that fits the desktop
    // A window of exactly this size instead of the scaled picture (0: from the scale). An upright
    // window (540 x 960) makes the game lay out for a phone held upright.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
};

class Platform {
public:
    static constexpr int kAudioSampleRate = 48000;

    virtual ~Platform() = default;

    // "sdl", "headless", "web": for log lines, never for decisions.
    virtual std::string_view Name() const = 0;
    virtual bool Headless() const { return false; }

    // Feeds this frame's input into t_Input and appends application events in the order they
    // happened. Called once per frame, before the world's frame.
    virtual void PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) = 0;
    // Shows the coloured picture of the frame.
    virtual void Present(const Image& t_Picture) = 0;
    // Whether the frame just polled is held (a paused replay viewer): the loop then runs no step
    // of the world, hands the held picture to Present again (the platform shows it only when
    // something drawn over it changed) and paces the frame as usual. Asked after PollEvents, so a
    // pause never waits inside the platform, where it would freeze a page.
    virtual bool FrameHeld() const { return false; }

    // Seconds of real time the coming frame advances by (measured; fixed when headless).
    virtual float NextFrameDelta() = 0;
    // Waits so that frames come t_FrameRate times a second; 0 means do not wait.
    virtual void WaitForNextFrame(int t_FrameRate) = 0;

    // The screen the game is shown on, in pixels (the window's drawable area).
    virtual Vector2Int ScreenSize() const = 0;
    // How many times a second the display shows a new picture; 0 when it is not known.
    virtual int RefreshRate() const { return 0; }
    // Resizes the window's drawable area (ignored in full screen until it is left).
    virtual void SetScreenSize(int t_Width, int t_Height) = 0;
    virtual bool Fullscreen() const = 0;
    virtual void SetFullscreen(bool t_Fullscreen) = 0;

    virtual bool SetClipboardText(const std::string& t_Text) = 0;
    // Opens an address in the system's browser. Callers pass only checked http(s) addresses,
    // and implementations check again.
    virtual bool OpenURL(const std::string& t_Address) = 0;
    virtual bool TouchDevice() const { return false; }
    // Whether ending the program closes what the player sees: a window does; a browser page
    // cannot close its own tab, it only stops.
    virtual bool ClosesOnQuit() const { return true; }
    // Hands a screenshot to the player the platform's own way (a browser downloads it, named
    // after t_Path's file name) and says whether it did; if not, the picture is written to t_Path.
    virtual bool DeliverScreenshot(const Image& /*t_Picture*/, const std::string& /*t_Path*/) { return false; }
    // Screen pixels per point, the unit a finger is measured in (a browser's CSS pixel, the
    // desktop's unscaled pixel): 3 on a phone with a dense screen, 1 on most desktops.
    virtual float PixelsPerPoint() const { return 1.0f; }
    // A buzz of t_Strength (0..1) for t_Milliseconds: a phone's vibration motor or the rumble of
    // the gamepad that plays. Nothing where there is neither.
    virtual void Vibrate(float /*t_Strength*/, int /*t_Milliseconds*/) {}
    // Whether the platform asks for a line of text its own way (a browser's prompt on a touch
    // screen, which has no keys to type with), and the asking: the line the player gave, or
    // nothing when they cancelled. t_Current is offered to be changed.
    virtual bool OffersTextPrompt() const { return false; }
    virtual std::optional<std::string> PromptText(const std::string& /*t_Question*/, const std::string& /*t_Current*/) {
        return std::nullopt;
    }

    // Audio output: 48000 Hz, interleaved stereo floats, queued from the game thread.
    virtual void QueueAudio(const float* t_Stereo, int t_Frames) = 0;
    // Frames queued and not yet played.
    virtual int QueuedAudioFrames() const = 0;
};

}  // namespace eng
