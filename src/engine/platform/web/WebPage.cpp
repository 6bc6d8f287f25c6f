// The browser platform (see WebPlatform.hpp). Built only by emscripten.
//
// The page's event handlers run between frames, in the browser's own event dispatch: they only
// record what happened (WebEvent) and, because browsers allow it only there, unlock the sound
// and switch full screen. The frame drains the records into Input through WebInput, exactly as
// the desktop platform drains its queue, so every rule of the input stays testable natively.
//
// Time: the browser calls the loop once per display refresh; a frame is skipped when the game
// asked for a lower rate. A hidden tab gets no calls at all, so the first frame after it
// advances by one sixtieth of a second, never by the hours the tab slept.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/app/Application.hpp"
#include "engine/base/Image.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/DeadZone.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AudioQueueClock.hpp"
#include "engine/platform/ForwardingPlatform.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/platform/Letterbox.hpp"
#include "engine/platform/PresentGate.hpp"
#include "engine/platform/WebAddress.hpp"
#include "engine/platform/web/PageQuery.hpp"
#include "engine/platform/web/WebInput.hpp"
#include "engine/platform/web/WebPlatform.hpp"
#include "engine/store/Storage.hpp"

// The page's side, in WebLibrary.js.
extern "C" {
int qm_web_has_canvas();
void qm_web_canvas_size(int* t_Width, int* t_Height);
void qm_web_present(const std::uint8_t* t_Rgba, int t_Width, int t_Height, int t_X, int t_Y, int t_BoxWidth,
                    int t_BoxHeight);
int qm_web_touch_device();
double qm_web_pixels_per_point();
void qm_web_vibrate(double t_Strength, int t_Milliseconds);
void qm_web_audio_unlock();
int qm_web_audio_running();
int qm_web_audio_queued(int t_SampleRate);
void qm_web_audio_queue(const float* t_Stereo, int t_Frames, int t_SampleRate);
void qm_web_flush_saves();
int qm_web_fullscreen();
void qm_web_set_fullscreen(int t_On);
int qm_web_copy_text(const char* t_Text);
int qm_web_open_page(const char* t_Address);
int qm_web_download_file(const char* t_Path, const char* t_Name, const char* t_Type);
void qm_web_frame_done(double t_Milliseconds);
char* qm_web_query();
int qm_web_replay_waiting();
void qm_web_note(const char* t_Text);
int qm_web_page_control_focused();
void qm_web_focus_canvas();
int qm_web_leave_replay();
int qm_web_watch_recording(const char* t_Text);
char* qm_web_prompt(const char* t_Question, const char* t_Current);
void qm_web_scene(const char* t_Name);
}

namespace eng {

namespace {

constexpr const char* kCanvas = "#canvas";
// Where the page's saves and settings live: a folder the page mirrors into IndexedDB.
constexpr const char* kDataFolder = "/quellmoor";
// An autoplayed or replayed run's saves: in memory only, never copied to the browser's storage.
constexpr const char* kAutoplayFolder = "/autoplay";
// Where the page leaves the recording it fetched or was given (WebPreamble.js): one fixed name,
// whatever the address or the file was called.
constexpr const char* kRecordingFile = "/replay/recording.txt";
// Beyond what the game asks for, so that a late animation callback plays on from the reserve.
constexpr int kAudioReserveFrames = 2400;
constexpr float kStickDeadZone = 0.25f;

// The platform of one page: opened by the launcher through OpenWebPlatform, stepped by the page
// loop below. It owns the records its event handlers make between frames, the finger and focus
// bookkeeping (WebInput), the canvas's measured size and where the picture sits on it, and the
// stand-in sound clock used until the browser lets sound start.
class WebPlatform : public Platform {
public:
    WebPlatform();
    ~WebPlatform() override;

    std::string_view Name() const override { return "web"; }
    void PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) override;
    void Present(const Image& t_Picture) override;
    float NextFrameDelta() override;
    void WaitForNextFrame(int t_FrameRate) override {
        m_FrameRate = t_FrameRate;
        ++m_Paced;
    }
    Vector2Int ScreenSize() const override { return m_Canvas; }
    void SetScreenSize(int, int) override {}  // the page decides the canvas's size
    bool Fullscreen() const override { return qm_web_fullscreen() != 0; }
    void SetFullscreen(bool t_Fullscreen) override { qm_web_set_fullscreen(t_Fullscreen ? 1 : 0); }
    bool SetClipboardText(const std::string& t_Text) override;
    bool OpenURL(const std::string& t_Address) override;
    bool TouchDevice() const override { return m_Touch; }
    bool ClosesOnQuit() const override { return false; }
    // A browser's screenshot goes to the player's downloads, not into the page's storage.
    bool DeliverScreenshot(const Image& t_Picture, const std::string& t_Path) override;
    float PixelsPerPoint() const override { return static_cast<float>(qm_web_pixels_per_point()); }
    void Vibrate(float t_Strength, int t_Milliseconds) override { qm_web_vibrate(t_Strength, t_Milliseconds); }
    // A touch screen has no keys to type a name or an address with: the browser's own prompt,
    // which brings up the screen's keyboard, takes the line.
    bool OffersTextPrompt() const override { return m_Touch; }
    std::optional<std::string> PromptText(const std::string& t_Question, const std::string& t_Current) override;
    void QueueAudio(const float* t_Stereo, int t_Frames) override;
    int QueuedAudioFrames() const override;

    // Whether the frame due at t_Now (ms) should run at the game's frame rate.
    bool FrameDue(double t_Now);
    // How many frames have asked to be paced: a step that did not ask (a fast replay's unshown
    // steps) runs on within the same animation frame.
    long Paced() const { return m_Paced; }
    // t_Hidden runs when the tab is hidden, before the browser stops calling the loop, so the
    // game hears of the pause at once; t_Closing when the page is closed or reloaded.
    void SetLifecycle(std::function<void()> t_Hidden, std::function<void()> t_Closing) {
        m_OnHidden = std::move(t_Hidden);
        m_OnClosing = std::move(t_Closing);
    }

private:
    static EM_BOOL OnKey(int t_Type, const EmscriptenKeyboardEvent* t_Event, void* t_Self);
    static EM_BOOL OnMouse(int t_Type, const EmscriptenMouseEvent* t_Event, void* t_Self);
    static EM_BOOL OnTouch(int t_Type, const EmscriptenTouchEvent* t_Event, void* t_Self);
    static EM_BOOL OnFocus(int t_Type, const EmscriptenFocusEvent* t_Event, void* t_Self);
    static EM_BOOL OnVisibility(int t_Type, const EmscriptenVisibilityChangeEvent* t_Event, void* t_Self);
    static const char* OnClosing(int t_Type, const void* t_Event, void* t_Self);

    // CSS pixels of the canvas element to its own pixels.
    Vector2 CanvasPoint(long t_X, long t_Y) const;
    void MeasureCanvas();
    void PollGamepad(Input& t_Input);

    std::vector<WebEvent> m_Pending;
    WebInput m_Input;
    Vector2Int m_Canvas{1, 1};
    Vector2 m_CssToCanvas{1.0f, 1.0f};
    Vector2Int m_Picture{0, 0};
    Letterbox m_Box;
    PresentGate m_Gate;
    AudioQueueClock m_Silent;
    double m_LastFrame = 0.0;
    double m_LastRun = 0.0;
    bool m_FirstFrame = true;
    int m_FrameRate = 0;
    long m_Paced = 0;
    bool m_Touch = false;
    bool m_SwallowReturnUp = false;
    long m_Pad = -1;
    std::array<bool, 16> m_PadButtons{};
    std::function<void()> m_OnHidden;
    std::function<void()> m_OnClosing;
};

WebPlatform::WebPlatform() : m_Touch(qm_web_touch_device() != 0) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
    emscripten_set_mousedown_callback(kCanvas, this, true, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, true, OnMouse);
    emscripten_set_touchstart_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, OnTouch);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnFocus);
    emscripten_set_visibilitychange_callback(this, true, OnVisibility);
    emscripten_set_beforeunload_callback(this, OnClosing);
    MeasureCanvas();
    m_LastFrame = emscripten_get_now();
    Log::Info(std::string("[WebPlatform] Drawing into the page's canvas, ") + std::to_string(m_Canvas.x) + " x " +
              std::to_string(m_Canvas.y) + " pixels" +
              (m_Touch ? ", with the on-screen controls (touch screen)." : "."));
}

WebPlatform::~WebPlatform() { emscripten_html5_remove_all_event_listeners(); }

EM_BOOL WebPlatform::OnKey(int t_Type, const EmscriptenKeyboardEvent* t_Event, void* t_Self) {
    auto& self = *static_cast<WebPlatform*>(t_Self);
    const bool down = t_Type == EMSCRIPTEN_EVENT_KEYDOWN;
    const std::string_view code(t_Event->code);
    // The browser's own shortcuts (reload, close the tab, copy) stay the browser's.
    if (IsBrowserShortcut(code, down, t_Event->ctrlKey, t_Event->metaKey)) return EM_FALSE;
    // A page control (the "Watch a recording" button) with the focus takes Return and Space; any
    // other key hands the focus back to the game, which plays it. A key let go always reaches the
    // game, so none stays held.
    const bool activates = code == "Enter" || code == "NumpadEnter" || code == "Space";
    if (down && qm_web_page_control_focused()) {
        if (activates) return EM_FALSE;
        if (code != "Tab") qm_web_focus_canvas();
    }
    qm_web_audio_unlock();
    const bool isReturn = code == "Enter" || code == "NumpadEnter";
    if (down && isReturn && t_Event->altKey) {
        if (!t_Event->repeat) qm_web_set_fullscreen(qm_web_fullscreen() ? 0 : 1);
        self.m_SwallowReturnUp = true;
        return EM_TRUE;
    }
    if (!down && isReturn && self.m_SwallowReturnUp) {
        self.m_SwallowReturnUp = false;
        return EM_TRUE;
    }
    // The character typed goes to a text field; a held key types again as it repeats.
    if (down) {
        std::string typed = TypedCharacter(t_Event->key, t_Event->ctrlKey, t_Event->metaKey);
        if (!typed.empty()) self.m_Pending.push_back({WebEvent::Kind::Text, true, Key::None, 0, {}, std::move(typed)});
    }
    const Key key = KeyFromCode(code);
    if (key == Key::None) return EM_FALSE;
    if (down && code == "F11" && !t_Event->repeat) qm_web_set_fullscreen(qm_web_fullscreen() ? 0 : 1);
    if (!t_Event->repeat) self.m_Pending.push_back({WebEvent::Kind::Key, down, key, 0, {}});
    // The game's keys must not scroll the page or move the browser's focus; F12 still opens the
    // browser's tools, and a shortcut's keys let go stay the browser's too.
    // Tab is the window's, never a screen's: the browser moves the focus to the page's controls.
    return code == "F12" || code == "Tab" || t_Event->ctrlKey || t_Event->metaKey ? EM_FALSE : EM_TRUE;
}

Vector2 WebPlatform::CanvasPoint(long t_X, long t_Y) const {
    return {static_cast<float>(t_X) * m_CssToCanvas.x, static_cast<float>(t_Y) * m_CssToCanvas.y};
}

EM_BOOL WebPlatform::OnMouse(int t_Type, const EmscriptenMouseEvent* t_Event, void* t_Self) {
    auto& self = *static_cast<WebPlatform*>(t_Self);
    if (t_Type != EMSCRIPTEN_EVENT_MOUSEMOVE && t_Event->button != 0) return EM_FALSE;
    if (t_Type == EMSCRIPTEN_EVENT_MOUSEDOWN) qm_web_audio_unlock();
    const bool held =
        t_Type == EMSCRIPTEN_EVENT_MOUSEMOVE ? (t_Event->buttons & 1) != 0 : t_Type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    self.m_Pending.push_back(
        {WebEvent::Kind::Mouse, held, Key::None, 0, self.CanvasPoint(t_Event->targetX, t_Event->targetY)});
    return t_Type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebPlatform::OnTouch(int t_Type, const EmscriptenTouchEvent* t_Event, void* t_Self) {
    auto& self = *static_cast<WebPlatform*>(t_Self);
    // Browsers let sound start on a lifted finger, not on a finger put down.
    if (t_Type == EMSCRIPTEN_EVENT_TOUCHEND) qm_web_audio_unlock();
    WebEvent::Kind kind = WebEvent::Kind::TouchMove;
    if (t_Type == EMSCRIPTEN_EVENT_TOUCHSTART) kind = WebEvent::Kind::TouchDown;
    if (t_Type == EMSCRIPTEN_EVENT_TOUCHEND || t_Type == EMSCRIPTEN_EVENT_TOUCHCANCEL) kind = WebEvent::Kind::TouchUp;
    for (int i = 0; i < t_Event->numTouches; ++i) {
        const EmscriptenTouchPoint& p = t_Event->touches[i];
        if (!p.isChanged) continue;
        self.m_Pending.push_back(
            {kind, kind != WebEvent::Kind::TouchUp, Key::None, p.identifier, self.CanvasPoint(p.targetX, p.targetY)});
    }
    // No scrolling, zooming or emulated mouse clicks on the game's canvas.
    return EM_TRUE;
}

EM_BOOL WebPlatform::OnFocus(int t_Type, const EmscriptenFocusEvent*, void* t_Self) {
    auto& self = *static_cast<WebPlatform*>(t_Self);
    self.m_Pending.push_back({WebEvent::Kind::Focus, t_Type == EMSCRIPTEN_EVENT_FOCUS, Key::None, 0, {}});
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* t_Event, void* t_Self) {
    auto& self = *static_cast<WebPlatform*>(t_Self);
    self.m_Pending.push_back({WebEvent::Kind::Hidden, t_Event->hidden != 0, Key::None, 0, {}});
    if (t_Event->hidden && self.m_OnHidden) self.m_OnHidden();
    return EM_FALSE;
}

const char* WebPlatform::OnClosing(int, const void*, void* t_Self) {
    auto& self = *static_cast<WebPlatform*>(t_Self);
    if (self.m_OnClosing) self.m_OnClosing();
    return nullptr;  // no question to the player: the last save point is kept
}

void WebPlatform::MeasureCanvas() {
    int w = 0, h = 0;
    qm_web_canvas_size(&w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    m_CssToCanvas = {cssW > 0 ? static_cast<float>(w / cssW) : 1.0f, cssH > 0 ? static_cast<float>(h / cssH) : 1.0f};
    if (w == m_Canvas.x && h == m_Canvas.y) return;
    m_Canvas = {w, h};
    m_Gate.RequestRedraw();
}

void WebPlatform::PollGamepad(Input& t_Input) {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    EmscriptenGamepadEvent pad{};
    const bool stillThere = m_Pad >= 0 && m_Pad < count &&
                            emscripten_get_gamepad_status(static_cast<int>(m_Pad), &pad) == EMSCRIPTEN_RESULT_SUCCESS &&
                            pad.connected;
    if (m_Pad >= 0 && !stillThere) {
        Log::Info("Gamepad disconnected.");
        m_Pad = -1;
        for (int b = 1; b < static_cast<int>(PadButton::Count); ++b) t_Input.SetPad(static_cast<PadButton>(b), false);
        t_Input.SetPadStick({});
        m_PadButtons.fill(false);
    }
    if (m_Pad < 0) {
        // The first pad with the browser's standard layout plays; others have unknown buttons.
        for (int i = 0; i < count && m_Pad < 0; ++i) {
            if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
            if (std::string_view(pad.mapping) != "standard") continue;
            m_Pad = i;
            Log::Info(std::string("Gamepad connected: ") + pad.id);
        }
        if (m_Pad < 0) return;
    }
    for (int b = 0; b < static_cast<int>(m_PadButtons.size()) && b < pad.numButtons; ++b) {
        const bool held = pad.digitalButton[b] != 0;
        if (held == m_PadButtons[static_cast<std::size_t>(b)]) continue;
        m_PadButtons[static_cast<std::size_t>(b)] = held;
        t_Input.SetPad(PadButtonFromStandardIndex(b), held);
        if (held) qm_web_audio_unlock();
    }
    if (pad.numAxes >= 2) {
        // The pad's y grows downwards; the game's up is positive.
        const Vector2 raw{static_cast<float>(pad.axis[0]), -static_cast<float>(pad.axis[1])};
        t_Input.SetPadStick(ApplyRadialDeadZone(raw, kStickDeadZone));
    }
}

void WebPlatform::PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) {
    MeasureCanvas();
    m_Input.Apply(m_Pending, t_Input, t_Events, m_Box, m_Picture);
    m_Pending.clear();
    PollGamepad(t_Input);
}

void WebPlatform::Present(const Image& t_Picture) {
    if (t_Picture.width <= 0 || t_Picture.height <= 0) return;
    if (!m_Gate.ShouldPresent(t_Picture)) return;
    m_Picture = {t_Picture.width, t_Picture.height};
    m_Box = FitPicture(m_Canvas.x, m_Canvas.y, t_Picture.width, t_Picture.height);
    qm_web_present(t_Picture.rgba.data(), t_Picture.width, t_Picture.height, m_Box.x, m_Box.y, m_Box.width,
                   m_Box.height);
}

float WebPlatform::NextFrameDelta() {
    const double now = emscripten_get_now();
    const double seconds = (now - m_LastFrame) / 1000.0;
    m_LastFrame = now;
    if (!qm_web_audio_running()) m_Silent.Drain(seconds, kAudioSampleRate);
    // The page's start-up, or a tab that slept, is not game time.
    if (m_FirstFrame || seconds > 0.25) {
        m_FirstFrame = false;
        return 1.0f / 60.0f;
    }
    return static_cast<float>(seconds);
}

bool WebPlatform::FrameDue(double t_Now) {
    if (m_FrameRate <= 0) return true;
    // Half a refresh of slack, so a 60 Hz display runs a 60 fps game on every call.
    const double period = 1000.0 / m_FrameRate;
    if (t_Now - m_LastRun < period - 4.0) return false;
    m_LastRun = t_Now;
    return true;
}

std::optional<std::string> WebPlatform::PromptText(const std::string& t_Question, const std::string& t_Current) {
    char* answer = qm_web_prompt(t_Question.c_str(), t_Current.c_str());
    if (answer == nullptr) return std::nullopt;
    std::string line(answer);
    std::free(answer);
    return line;
}

bool WebPlatform::SetClipboardText(const std::string& t_Text) {
    if (qm_web_copy_text(t_Text.c_str())) return true;
    Log::Warning("[WebPlatform:SetClipboardText] The browser offers no clipboard to this page.");
    return false;
}

bool WebPlatform::DeliverScreenshot(const Image& t_Picture, const std::string& t_Path) {
    // Written to the page's scratch memory first (the PNG writer wants a file), then handed to
    // the browser as a download and removed.
    const std::string scratch = "/tmp/quellmoor-screenshot.png";
    const std::string name = std::filesystem::path(t_Path).filename().string();
    if (!WritePng(t_Picture, scratch)) {
        Log::Warning("[WebPlatform:DeliverScreenshot] Could not encode the screenshot " + name + ".");
        return true;
    }
    const bool downloaded = qm_web_download_file(scratch.c_str(), name.c_str(), "image/png") != 0;
    std::remove(scratch.c_str());
    if (downloaded)
        Log::Info("[WebPlatform:DeliverScreenshot] Downloaded the screenshot " + name);
    else
        Log::Warning("[WebPlatform:DeliverScreenshot] The browser refused the download of " + name + ".");
    return true;
}

bool WebPlatform::OpenURL(const std::string& t_Address) {
    if (!IsOpenableWebAddress(t_Address)) {
        Log::Warning("[WebPlatform:OpenURL] Refused to open \"" + PrintableAddress(t_Address) +
                     "\": only http:// and https:// addresses are opened.");
        return false;
    }
    if (qm_web_open_page(t_Address.c_str())) return true;
    Log::Warning("[WebPlatform:OpenURL] The browser blocked the new tab for \"" + PrintableAddress(t_Address) + "\".");
    return false;
}

void WebPlatform::QueueAudio(const float* t_Stereo, int t_Frames) {
    if (t_Frames <= 0) return;
    if (!qm_web_audio_running()) {
        m_Silent.Add(t_Frames);
        return;
    }
    qm_web_audio_queue(t_Stereo, t_Frames, kAudioSampleRate);
}

int WebPlatform::QueuedAudioFrames() const {
    if (!qm_web_audio_running()) return m_Silent.Queued();
    return std::max(0, qm_web_audio_queued(kAudioSampleRate) - kAudioReserveFrames);
}

// The application the page runs, kept from RunWebLoop until the page closes, or until its loop
// has ended and it went to the one it is handed back to.
struct PageLoop {
    std::unique_ptr<Application> app;
    std::function<void(std::unique_ptr<Application>, int)> handBack;
    WebPlatform* platform = nullptr;
    bool ended = false;
    int status = 0;
    std::string scene;  // the scene the page was last told of
};

// How many loops the page has started: tells whether a handed back application had a successor.
long g_LoopsStarted = 0;

void EndPage(PageLoop& t_Loop) {
    if (t_Loop.ended) return;
    t_Loop.ended = true;
    // The quit the game hears on a desktop too: the play time reaches the run's file.
    t_Loop.status = t_Loop.app->Finish();
    qm_web_flush_saves();
    emscripten_cancel_main_loop();
}

// The game the page played has ended and nothing goes on after it.
void EndOfGame() {
    // A replay left at its end opens the page's title again; a game quit stays stopped.
    if (qm_web_leave_replay()) return;
    Log::Info("[WebPlatform] The game has ended; reload the page to play again.");
}

// Called on its own, after the animation callback in which the loop ended: the loop is gone when
// the application is handed back, so a loop started there is the page's only one.
void HandBack(void* t_Loop) {
    auto* loop = static_cast<PageLoop*>(t_Loop);
    loop->platform->SetLifecycle({}, {});
    std::unique_ptr<Application> app = std::move(loop->app);
    auto handBack = std::move(loop->handBack);
    const int status = loop->status;
    delete loop;
    const long started = g_LoopsStarted;
    handBack(std::move(app), status);
    if (g_LoopsStarted == started) EndOfGame();
}

// The most steps of the game one animation frame runs: a 16x replay shows every 16th.
constexpr int kStepsPerAnimationFrame = 16;

void RunFrame(PageLoop& t_Loop) {
    if (t_Loop.ended) return;
    const double start = emscripten_get_now();
    bool running = true;
    for (int i = 0; running && i < kStepsPerAnimationFrame; ++i) {
        const long paced = t_Loop.platform->Paced();
        running = t_Loop.app->Step();
        if (t_Loop.platform->Paced() != paced) break;
    }
    if (running) {
        qm_web_frame_done(emscripten_get_now() - start);
        // The page shows its own controls only where they cover nothing being played (the title).
        const std::string& scene = t_Loop.app->GetWorld().ActiveSceneName();
        if (scene != t_Loop.scene) {
            t_Loop.scene = scene;
            qm_web_scene(scene.c_str());
        }
        return;
    }
    EndPage(t_Loop);
    if (t_Loop.handBack) {
        emscripten_async_call(HandBack, &t_Loop, 0);
        return;
    }
    EndOfGame();
}

void StepPage(void* t_Loop) {
    auto& loop = *static_cast<PageLoop*>(t_Loop);
    if (!loop.ended && loop.platform->FrameDue(emscripten_get_now())) RunFrame(loop);
}

}  // namespace

std::unique_ptr<Platform> OpenWebPlatform(const WindowOptions&, std::string& t_Error) {
    if (!qm_web_has_canvas()) {
        t_Error = "the page has no <canvas id=\"canvas\"> to draw the game in";
        return nullptr;
    }
    return std::make_unique<WebPlatform>();
}

int RunWebLoop(std::unique_ptr<Application> t_Application,
               std::function<void(std::unique_ptr<Application>, int)> t_Ended) {
    auto* loop = new PageLoop{std::move(t_Application), std::move(t_Ended)};
    // The page's platform may sit under wrappers (the recorder of every run, the replay viewer)
    // that hand calls on to it.
    Platform* platform = loop->app->GetPlatform();
    while (auto* wrapper = dynamic_cast<ForwardingPlatform*>(platform)) platform = &wrapper->Inner();
    loop->platform = dynamic_cast<WebPlatform*>(platform);
    if (!loop->platform) {
        // Headless in a page (a test build): run to the end in place.
        const int status = loop->app->Run();
        if (loop->handBack) loop->handBack(std::move(loop->app), status);
        delete loop;
        return status;
    }
    ++g_LoopsStarted;
    // Every save point and every changed setting reaches the browser's storage; what the first
    // scene wrote before this hook existed goes now.
    loop->app->GetWorld().GetService<Storage>().SetOnWritten(qm_web_flush_saves);
    qm_web_flush_saves();
    loop->platform->SetLifecycle([loop] { RunFrame(*loop); }, [loop] { EndPage(*loop); });
    emscripten_set_main_loop_arg(StepPage, loop, 0, 0);
    return 0;
}

std::vector<std::string> WebPageArguments(bool t_PlayRecording) {
    char* query = qm_web_query();
    std::vector<std::string> args = ArgumentsFromPageQuery(query ? query : "");
    std::free(query);
    const bool replay = t_PlayRecording && qm_web_replay_waiting() != 0;
    if (replay) args = WithReplay(args, kRecordingFile);
    // A run the machine plays, or a replay, keeps its saves in memory, never over the player's
    // stored run.
    const bool autoplay = std::find(args.begin(), args.end(), "--autoplay") != args.end();
    args.push_back("--data-dir");
    args.push_back(autoplay || replay ? kAutoplayFolder : kDataFolder);
    return args;
}

bool WatchInWebPage(const std::string& t_Recording) { return qm_web_watch_recording(t_Recording.c_str()) != 0; }

void RefuseWebReplay(const std::string& t_Why) {
    // The game names the scratch file; the player knows it as the recording they asked for.
    std::string why = t_Why;
    if (why.starts_with("quellmoor: ")) why.erase(0, 11);
    for (const std::string name :
         {std::string("the recording \"") + kRecordingFile + "\"", std::string("\"") + kRecordingFile + "\""})
        for (std::size_t at = why.find(name); at != std::string::npos; at = why.find(name))
            why.replace(at, name.size(), "it");
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    qm_web_note(("Not playing the recording: " + why).c_str());
}

}  // namespace eng
