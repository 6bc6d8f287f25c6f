/*
 * Runs the game's desktop window on SDL: it turns queued SDL events into engine input and
 * application events, and puts finished pictures on the screen. OpenSdlPlatform is the way in, and
 * Open has to succeed first because the later calls use the window and screen it makes. Present
 * keeps the letterbox and picture size it drew with, and MovePointer reads them back to place the
 * pointer, so pointer positions follow the last picture shown. Window events and Present meet in
 * the present gate, which decides whether a picture is drawn again. NextFrameDelta measures the
 * time between frames and WaitForNextFrame sleeps off what is left of one.
 */
#include "engine/platform/sdl/SdlPlatform.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/base/Image.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/FramePacer.hpp"
#include "engine/platform/Letterbox.hpp"
#include "engine/platform/PresentGate.hpp"
#include "engine/platform/PresentTally.hpp"
#include "engine/platform/WebAddress.hpp"
#include "engine/platform/sdl/SdlAudio.hpp"
#include "engine/platform/sdl/SdlGamepads.hpp"
#include "engine/platform/sdl/SdlInputMap.hpp"
#include "engine/platform/sdl/SdlScreen.hpp"

namespace eng {

namespace {

// A variable set to nothing counts as unset, so an empty DISPLAY is treated like a missing one.
bool EnvironmentSet(const char* t_Name) {
    const char* v = std::getenv(t_Name);
    return v && *v;
}

// When no display can be opened, SDL falls back to drivers that draw into memory: the game
// would then run at full speed in a window nobody can see. They are used only when asked for.
bool ShowsAWindow(const char* t_Driver) {
    // SDL names no driver when video has not started, which counts as showing nothing.
    if (t_Driver == nullptr) return false;
    const std::string_view name(t_Driver);
    return name != "offscreen" && name != "dummy" && name != "evdev";
}

// Lists the displays that were asked for, for the error message: ":0" and "wayland-0" give
// "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0". The second getenv cannot give null, as EnvironmentSet
// has just checked the variable.
std::string DisplayNamed() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!EnvironmentSet(variable)) continue;
        if (!named.empty()) named += ", ";
        named += std::string(variable) + "=" + std::getenv(variable);
    }
    return named;
}

// The desktop window: one SDL window showing the picture whole-number scaled into its middle,
// through the screen chosen as it opens (a renderer's texture, or the window's own pixels where
// the renderer draws in software).
class SdlPlatform : public Platform {
public:
    ~SdlPlatform() override;

    // After false the object is fit only for destruction, which releases whatever had been opened
    // by then.
    bool Open(const WindowOptions& t_Options, std::string& t_Error);

    std::string_view Name() const override { return "sdl"; }
    void PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) override;
    void Present(const Image& t_Picture) override;
    float NextFrameDelta() override;
    void WaitForNextFrame(int t_FrameRate) override;
    Vector2Int ScreenSize() const override;
    int RefreshRate() const override;
    void SetScreenSize(int t_Width, int t_Height) override;
    bool Fullscreen() const override;
    void SetFullscreen(bool t_Fullscreen) override;
    bool SetClipboardText(const std::string& t_Text) override;
    bool OpenURL(const std::string& t_Address) override;
    void QueueAudio(const float* t_Stereo, int t_Frames) override { m_Audio.Queue(t_Stereo, t_Frames); }
    int QueuedAudioFrames() const override { return m_Audio.QueuedFrames(); }
    // A desktop has no motor of its own: only the playing pad rumbles.
    void Vibrate(float t_Strength, int t_Milliseconds) override { m_Pads.Rumble(t_Strength, t_Milliseconds); }

private:
    using Clock = std::chrono::steady_clock;

    void HandleKey(const SDL_KeyboardEvent& t_Key, Input& t_Input);
    void HandleWindow(const SDL_WindowEvent& t_Window, std::vector<AppEvent>& t_Events);
    // A window position (SDL's window coordinates) to the primary pointer.
    void MovePointer(Input& t_Input, float t_WindowX, float t_WindowY, bool t_Held);
    int InitialScale(const WindowOptions& t_Options) const;

    // Owned here, and destroyed only after m_Screen, which draws into it.
    SDL_Window* m_Window = nullptr;
    std::unique_ptr<SdlScreen> m_Screen;
    int m_PictureWidth = 0;  // of the last picture shown
    int m_PictureHeight = 0;
    // Where the last picture was placed, in drawable pixels; written by Present and read by
    // MovePointer.
    Letterbox m_Box;
    PresentGate m_Gate;
    // True once SDL_Init has succeeded, so the destructor quits only what was started.
    bool m_SdlStarted = false;
    SdlAudio m_Audio;
    SdlGamepads m_Pads;
    FramePacer m_Pacer;
    // The start of the interval NextFrameDelta measures, moved forward at each call; m_Opened
    // stays fixed for the tally.
    Clock::time_point m_LastFrame{};
    Clock::time_point m_Opened{};
    std::optional<PresentTally> m_Tally;  // only when QM_PRESENT_TALLY asks for one
    bool m_FirstFrame = true;
    // This and m_Minimised hold the state last reported, so HandleWindow can drop repeated events.
    bool m_Focused = true;
    bool m_Minimised = false;
    bool m_SwallowReturnUp = false;  // the Return of an Alt+Enter is the window's, not the game's
    // Means something only while m_FingerDown is true; the id of a lifted finger is left in place.
    SDL_FingerID m_Finger = 0;
    bool m_FingerDown = false;
};

// Releases in reverse order of dependence: the screen goes before the window it draws into, and
// SDL_Quit comes last because everything else needs SDL running. It also cleans up after an Open
// that stopped halfway, hence the checks.
SdlPlatform::~SdlPlatform() {
    m_Pads.Close();
    m_Audio.Close();
    m_Screen.reset();
    if (m_Window) SDL_DestroyWindow(m_Window);
    if (m_SdlStarted) SDL_Quit();
}

int SdlPlatform::InitialScale(const WindowOptions& t_Options) const {
    // Without a choice, the largest whole scale that leaves room for the desktop's panels and
    // the window frame; a chosen scale is lowered until the window fits on the screen.
    SDL_Rect usable{};
    // Display 0 is also the one SDL_WINDOWPOS_CENTERED refers to. If the query fails, WindowScale
    // is given a usable area of 0x0.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
    const int scale = WindowScale(t_Options.scale, t_Options.pictureWidth, t_Options.pictureHeight, usable.w, usable.h);
    // Only a scale the caller chose is worth a warning when lowered. Asking for scale 8 of a
    // 320x180 picture, for example, is reported as 2560x1440.
    if (t_Options.scale > 0 && scale < t_Options.scale)
        Log::Warning("[SdlPlatform] A window at scale " + std::to_string(t_Options.scale) + " (" +
                     std::to_string(t_Options.pictureWidth * t_Options.scale) + "x" +
                     std::to_string(t_Options.pictureHeight * t_Options.scale) +
                     ") would not fit the screen's usable area of " + std::to_string(usable.w) + "x" +
                     std::to_string(usable.h) + "; opening at scale " + std::to_string(scale) + ".");
    return scale;
}

// Goes from the cheapest check to the costliest step: environment, video, window, screen, then
// audio. Each failure fills t_Error and returns at once, leaving the cleanup to the destructor.
bool SdlPlatform::Open(const WindowOptions& t_Options, std::string& t_Error) {
    const std::string hint = "; run with --headless to play without a window";
    // SDL would otherwise try (and fail) at length, or pick a driver that shows nothing.
    if (!EnvironmentSet("DISPLAY") && !EnvironmentSet("WAYLAND_DISPLAY") && !EnvironmentSet("SDL_VIDEODRIVER")) {
        t_Error = "no display found ($DISPLAY and $WAYLAND_DISPLAY are not set)" + hint;
        return false;
    }
    // Has to be set before the screen makes its texture, because SDL reads this hint when a
    // texture is created.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour: pixels stay sharp
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        t_Error = std::string("no display found (SDL: ") + SDL_GetError() + ")" + hint;
        return false;
    }
    // Set straight after SDL_Init, so that the failures below still lead to SDL_Quit.
    m_SdlStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver named in SDL_VIDEODRIVER is accepted even if it shows nothing; only SDL's own
    // fallback is turned down.
    if (!EnvironmentSet("SDL_VIDEODRIVER") && !ShowsAWindow(driver)) {
        t_Error = "cannot open the display " + DisplayNamed() + " (SDL could only offer its \"" +
                  std::string(driver ? driver : "none") + "\" driver, which shows nothing)" + hint;
        return false;
    }
    // Started apart from the video so that a failure here costs the gamepads and not the whole
    // window.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("Gamepads are not available (SDL: ") + SDL_GetError() + ").");

    // An explicit window size wins over any scale, but only if both sides are given. Otherwise a
    // 320x180 picture at scale 3 opens at 960x540.
    const bool sized = t_Options.windowWidth > 0 && t_Options.windowHeight > 0;
    const int scale = sized ? 1 : InitialScale(t_Options);
    const int width = sized ? t_Options.windowWidth : t_Options.pictureWidth * scale;
    const int height = sized ? t_Options.windowHeight : t_Options.pictureHeight * scale;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    // The desktop kind of full screen covers the display at its current resolution, without
    // switching the display mode.
    if (t_Options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_Window = SDL_CreateWindow("Quellmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_Window) {
        t_Error = std::string("cannot open a window (SDL: ") + SDL_GetError() + ")" + hint;
        return false;
    }
    // The picture turns with the window (upright or wide), so the window may be as narrow as
    // the picture's short side in either direction.
    const int shortSide = std::min(t_Options.pictureWidth, t_Options.pictureHeight);
    // A 320x180 picture gives a minimum of 180x180.
    SDL_SetWindowMinimumSize(m_Window, shortSide, shortSide);
    m_Screen = OpenSdlScreen(m_Window, t_Error);
    if (!m_Screen) {
        t_Error += hint;
        return false;
    }
    Log::Info(std::string("[SdlPlatform] Drawing with ") + SDL_GetCurrentVideoDriver() + " and " +
              m_Screen->Describe() + ".");
    m_Audio.Open(kAudioSampleRate);
    // Both clocks start after the slow opening steps, so neither counts them.
    m_LastFrame = m_Opened = Clock::now();
    if (EnvironmentSet("QM_PRESENT_TALLY")) m_Tally.emplace();
    return true;
}

// Empties SDL's queue in one call, so a single call may report several changes in the order they
// happened.
void SdlPlatform::PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The gamepads see each event first, and one they claim goes no further.
        if (m_Pads.Handle(e, t_Input)) continue;
        switch (e.type) {
            case SDL_QUIT: t_Events.push_back({AppEventKind::Quit, false}); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: HandleKey(e.key, t_Input); break;
            // UTF-8 from the keyboard's layout or an input method; the input keeps the printable
            // ASCII of it.
            case SDL_TEXTINPUT: t_Input.AddTypedText(e.text.text); break;
            case SDL_WINDOWEVENT: HandleWindow(e.window, t_Events); break;
            case SDL_MOUSEMOTION:
                // SDL also sends touches as mouse events; these are dropped because the finger
                // cases below handle them, and each touch would otherwise count twice. A motion
                // says nothing about the button, so the held state is passed on unchanged.
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    MovePointer(t_Input, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                t_Input.PointerHeld());
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    MovePointer(t_Input, static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only the first finger down is the pointer; others are ignored until it lifts.
                if (e.type == SDL_FINGERDOWN && !m_FingerDown) {
                    m_FingerDown = true;
                    m_Finger = e.tfinger.fingerId;
                } else if (!m_FingerDown || e.tfinger.fingerId != m_Finger) {
                    // Leaves the switch, not the loop. A second finger going down ends up here
                    // too, since its id differs from the first one's.
                    break;
                }
                // Lifting the finger still moves the pointer, so the release happens where the
                // finger left the glass.
                const bool held = e.type != SDL_FINGERUP;
                if (!held) m_FingerDown = false;
                int w = 0, h = 0;
                // SDL gives touches as fractions of the window: 0.5 across a window 800 wide
                // becomes 400.
                SDL_GetWindowSize(m_Window, &w, &h);
                MovePointer(t_Input, e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h), held);
                break;
            }
            case SDL_APP_WILLENTERBACKGROUND: t_Events.push_back({AppEventKind::Pause, true}); break;
            case SDL_APP_DIDENTERFOREGROUND: t_Events.push_back({AppEventKind::Pause, false}); break;
            default: break;
        }
    }
}

void SdlPlatform::HandleKey(const SDL_KeyboardEvent& t_Key, Input& t_Input) {
    // Dropping repeats makes a held key one press, and keeps a held Alt+Enter from flipping full
    // screen over and over.
    if (t_Key.repeat) return;
    const bool down = t_Key.type == SDL_KEYDOWN;
    const SDL_Scancode code = t_Key.keysym.scancode;
    const bool isReturn = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    // Returns before SetKey, so the game never sees this press.
    if (down && isReturn && (t_Key.keysym.mod & KMOD_ALT)) {
        SetFullscreen(!Fullscreen());
        m_SwallowReturnUp = true;
        return;
    }
    // Alt may already be up when Return is released, so the flag is tested and not the modifier.
    // Without this the game would get a release with no press before it.
    if (!down && isReturn && m_SwallowReturnUp) {
        m_SwallowReturnUp = false;
        return;
    }
    // Unlike Alt+Enter, F11 is also passed on to the game.
    if (down && code == SDL_SCANCODE_F11) SetFullscreen(!Fullscreen());
    t_Input.SetKey(KeyFromScancode(code), down);
}

void SdlPlatform::HandleWindow(const SDL_WindowEvent& t_Window, std::vector<AppEvent>& t_Events) {
    switch (t_Window.event) {
        // The window needs drawing again here even when the picture has not changed, so the gate
        // has to be told.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: m_Gate.RequestRedraw(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (m_Focused) t_Events.push_back({AppEventKind::Focus, false});
            m_Focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!m_Focused) t_Events.push_back({AppEventKind::Focus, true});
            m_Focused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!m_Minimised) t_Events.push_back({AppEventKind::Pause, true});
            m_Minimised = true;
            break;
        // SDL may send several of these as a window comes back. After a minimise, RESTORED
        // followed by SHOWN gives one Pause with false, because the first clears m_Minimised.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            m_Gate.RequestRedraw();
            if (m_Minimised) t_Events.push_back({AppEventKind::Pause, false});
            m_Minimised = false;
            break;
        default: break;
    }
}

// Scales window coordinates to drawable pixels, then maps those through the letterbox into the
// picture. In a window 800 wide with 1600 drawable pixels, kx is 2 and x 100 becomes 200.
void SdlPlatform::MovePointer(Input& t_Input, float t_WindowX, float t_WindowY, bool t_Held) {
    // Window coordinates and drawable pixels differ on high-density screens.
    int winW = 0, winH = 0;
    SDL_GetWindowSize(m_Window, &winW, &winH);
    const Vector2Int out = m_Screen->OutputSize();
    // A window of zero size would divide by zero, so the factor falls back to 1.
    const float kx = winW > 0 ? static_cast<float>(out.x) / static_cast<float>(winW) : 1.0f;
    const float ky = winH > 0 ? static_cast<float>(out.y) / static_cast<float>(winH) : 1.0f;
    const PicturePoint p = WindowToPicture(m_Box, m_PictureWidth, m_PictureHeight, {t_WindowX * kx, t_WindowY * ky});
    t_Input.SetPointer(p.position, t_Held);
    t_Input.SetPointerInside(p.inside);
}

// The gate is asked first, so a picture it turns down costs no drawing and is not counted by the
// tally.
void SdlPlatform::Present(const Image& t_Picture) {
    if (t_Picture.width <= 0 || t_Picture.height <= 0) return;
    if (!m_Gate.ShouldPresent(t_Picture)) return;
    if (m_Tally) m_Tally->CountPresent();
    // Asked for at every drawing, so a resized window gets a fresh letterbox.
    const Vector2Int out = m_Screen->OutputSize();
    m_Box = FitPicture(out.x, out.y, t_Picture.width, t_Picture.height);
    m_PictureWidth = t_Picture.width;
    m_PictureHeight = t_Picture.height;
    m_Screen->Show(t_Picture, m_Box, m_Gate.WholeChanged(), m_Gate.ChangedAreas());
}

// Gives the seconds since the last call, except that the first call returns a fixed 1/60. The
// audio is told the measured time in either case.
float SdlPlatform::NextFrameDelta() {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - m_LastFrame).count();
    m_LastFrame = now;
    m_Audio.PassTime(seconds);
    if (m_FirstFrame) {
        // Opening the window is not game time.
        m_FirstFrame = false;
        return 1.0f / 60.0f;
    }
    return static_cast<float>(seconds);
}

void SdlPlatform::WaitForNextFrame(int t_FrameRate) {
    // Frames are counted here whether or not a picture was presented, so the tally can set the two
    // side by side.
    if (m_Tally) {
        m_Tally->CountFrame();
        if (const auto line = m_Tally->Report(std::chrono::duration<double>(Clock::now() - m_Opened).count()))
            Log::Info(*line);
    }
    const Clock::duration wait = m_Pacer.Wait(Clock::now(), t_FrameRate);
    // A frame that is already late has nothing left to wait for and goes straight on.
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

Vector2Int SdlPlatform::ScreenSize() const { return m_Screen->OutputSize(); }

// Asks about the display the window is on now, so the answer can change as it is moved. Zero means
// the rate is unknown.
int SdlPlatform::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = m_Window ? SDL_GetWindowDisplayIndex(m_Window) : 0;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlPlatform::SetScreenSize(int t_Width, int t_Height) {
    if (t_Width <= 0 || t_Height <= 0) return;
    SDL_SetWindowSize(m_Window, t_Width, t_Height);
}

// Read from SDL each time and not remembered, so it stays right when a switch fails.
bool SdlPlatform::Fullscreen() const { return (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlPlatform::SetFullscreen(bool t_Fullscreen) {
    if (SDL_SetWindowFullscreen(m_Window, t_Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("[SdlPlatform:SetFullscreen] Could not switch full screen (SDL: ") + SDL_GetError() +
                     ").");
}

bool SdlPlatform::SetClipboardText(const std::string& t_Text) {
    if (SDL_SetClipboardText(t_Text.c_str()) == 0) return true;
    Log::Warning(std::string("[SdlPlatform:SetClipboardText] The clipboard refused the text (SDL: ") + SDL_GetError() +
                 ").");
    return false;
}

bool SdlPlatform::OpenURL(const std::string& t_Address) {
    // SDL_OpenURL hands the address to the desktop, which may open other kinds than web pages, so
    // the check has to come before it.
    if (!IsOpenableWebAddress(t_Address)) {
        Log::Warning("[SdlPlatform:OpenURL] Refused to open \"" + PrintableAddress(t_Address) +
                     "\": only http:// and https:// addresses are opened.");
        return false;
    }
    if (SDL_OpenURL(t_Address.c_str()) == 0) return true;
    Log::Warning(std::string("[SdlPlatform:OpenURL] Could not open the browser (SDL: ") + SDL_GetError() + ").");
    return false;
}

}  // namespace

std::unique_ptr<Platform> OpenSdlPlatform(const WindowOptions& t_Options, std::string& t_Error) {
    auto platform = std::make_unique<SdlPlatform>();
    // On failure the half-opened platform is destroyed on return, which releases its window and
    // SDL.
    if (!platform->Open(t_Options, t_Error)) return nullptr;
    return platform;
}

}  // namespace eng
