/*
 * Replays a script against a frame counter and records what the engine hands out: pictures, opened
 * addresses, clipboard text and sound. PollEvents advances the counter and NextFrameDelta drains
 * the audio queue, so calling either more than once a frame would put the run out of step. A
 * signal only sets a global flag, which the next PollEvents turns into a Quit event.
 */
#include "engine/platform/headless/HeadlessPlatform.hpp"

#include <cmath>
#include <csignal>

#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/WebAddress.hpp"

namespace eng {

namespace {

// A signal handler may do very little, but writing this type is allowed. The flag is shared by the
// whole process, so the first platform to poll it takes the interrupt.
volatile std::sig_atomic_t g_Interrupted = 0;

extern "C" void OnInterrupt(int t_Signal) {
    g_Interrupted = 1;
    // The next one is not caught: a run that does not stop can still be stopped.
    std::signal(t_Signal, SIG_DFL);
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessSettings t_Settings) : m_Settings(t_Settings) {
    // Passed through the setter so that an unusable step in the settings is replaced as well.
    setFixedDelta(m_Settings.fixedDelta);
    if (m_Settings.quitOnInterrupt) {
        // Cleared before the handlers go in: an interrupt left from an earlier run does not end
        // this one, and one that arrives just after is not lost.
        g_Interrupted = 0;
        m_PreviousInt = std::signal(SIGINT, OnInterrupt);
        m_PreviousTerm = std::signal(SIGTERM, OnInterrupt);
        m_CatchingInterrupts = true;
    }
}

HeadlessPlatform::~HeadlessPlatform() {
    CloseWav();
    if (m_CatchingInterrupts) {
        // SIG_ERR means the handler could not be installed and is not itself a handler, so the
        // default is restored instead.
        std::signal(SIGINT, m_PreviousInt == SIG_ERR ? SIG_DFL : m_PreviousInt);
        std::signal(SIGTERM, m_PreviousTerm == SIG_ERR ? SIG_DFL : m_PreviousTerm);
    }
}

void HeadlessPlatform::setFixedDelta(float t_Delta) {
    // Written as a negated comparison so that NaN, which fails every comparison, is caught too;
    // infinity needs the second test.
    if (!(t_Delta > 0.0f) || !std::isfinite(t_Delta)) {
        Log::Warning("[HeadlessPlatform] A frame step must be a positive number of seconds; using 1/60 s.");
        t_Delta = 1.0f / 60.0f;
    }
    m_Settings.fixedDelta = t_Delta;
}

void HeadlessPlatform::SetScript(InputScript t_Script) {
    m_Script = std::move(t_Script);
    // Script frames count from the platform's first poll, not from this call: set at frame 5, an
    // event for frame 5 is skipped and one for frame 6 lands on the next poll.
    m_NextEvent = 0;
    // Events of frames already run would otherwise all land at once on the next frame.
    const auto& events = m_Script.events();
    while (m_NextEvent < events.size() && events[m_NextEvent].frame <= m_Frame) ++m_NextEvent;
}

bool HeadlessPlatform::OpenWav(const std::string& t_Path) {
    // Opened before m_Wav is replaced, so a failure leaves a recording already under way
    // untouched.
    auto wav = std::make_unique<WavWriter>();
    if (!wav->Open(t_Path, kAudioSampleRate)) return false;
    m_Wav = std::move(wav);
    return true;
}

bool HeadlessPlatform::CloseWav() {
    // With nothing open this counts as success, so the destructor can call it after an explicit
    // close.
    if (!m_Wav) return true;
    const bool ok = m_Wav->Close();
    m_Wav.reset();
    return ok;
}

void HeadlessPlatform::PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) {
    // Raised before the script is read, so the first poll is frame 1.
    ++m_Frame;
    if (m_CatchingInterrupts && g_Interrupted) {
        g_Interrupted = 0;
        t_Events.push_back({AppEventKind::Quit, false});
    }
    const auto& events = m_Script.events();
    // Stops at the first event still to come, so events must be in frame order; one listed after a
    // later frame would wait for that frame.
    while (m_NextEvent < events.size() && events[m_NextEvent].frame <= m_Frame)
        Apply(events[m_NextEvent++], t_Input, t_Events);
}

void HeadlessPlatform::Apply(const ScriptEvent& e, Input& t_Input, std::vector<AppEvent>& t_Events) {
    using Kind = ScriptEvent::Kind;
    switch (e.kind) {
        case Kind::Key: t_Input.SetKey(e.key, e.value); break;
        case Kind::Pad: t_Input.SetPad(e.button, e.value); break;
        case Kind::PadStick: t_Input.SetPadStick(e.position); break;
        case Kind::Pointer:
        case Kind::PointerMove: {
            // A press without a position happens where the pointer already is, and a move leaves
            // the button as it was.
            const Vector2 at = e.hasPosition ? e.position : t_Input.pointerPosition();
            const bool held = e.kind == Kind::PointerMove ? t_Input.pointerHeld() : e.value;
            t_Input.SetPointer(at, held);
            // Without a picture yet, every position counts as on it.
            const bool inside = m_LastPicture.width <= 0 ||
                                (at.x >= 0.0f && at.y >= 0.0f && at.x < static_cast<float>(m_LastPicture.width) &&
                                 at.y < static_cast<float>(m_LastPicture.height));
            t_Input.SetPointerInside(inside);
            break;
        }
        case Kind::Quit: t_Events.push_back({AppEventKind::Quit, false}); break;
        case Kind::Focus: t_Events.push_back({AppEventKind::Focus, e.value}); break;
        case Kind::Pause: t_Events.push_back({AppEventKind::Pause, e.value}); break;
    }
}

void HeadlessPlatform::Present(const Image& t_Picture) {
    // Apply also uses this picture's size to decide whether the pointer is on it.
    m_LastPicture = t_Picture;
    ++m_Presented;
}

float HeadlessPlatform::NextFrameDelta() {
    // Sound drains by the fixed step, not real time: at 1/60 s that is about 800 frames a call.
    m_AudioQueue.Drain(m_Settings.fixedDelta, kAudioSampleRate);
    return m_Settings.fixedDelta;
}

void HeadlessPlatform::SetScreenSize(int t_Width, int t_Height) {
    // A size that is not positive is ignored and the last one stays.
    if (t_Width > 0 && t_Height > 0) m_Settings.screenSize = {t_Width, t_Height};
}

bool HeadlessPlatform::SetClipboardText(const std::string& t_Text) {
    m_Clipboard = t_Text;
    return true;
}

bool HeadlessPlatform::OpenURL(const std::string& t_Address) {
    if (!IsOpenableWebAddress(t_Address)) {
        Log::Warning("[HeadlessPlatform:OpenURL] Refused \"" + PrintableAddress(t_Address) + "\".");
        return false;
    }
    m_Opened.push_back(t_Address);
    Log::Info("[HeadlessPlatform:OpenURL] No browser when headless; would open " + t_Address);
    return true;
}

void HeadlessPlatform::QueueAudio(const float* t_Stereo, int t_Frames) {
    // Returning early keeps a negative count out of the running total; the samples themselves are
    // read only when a WAV is open.
    if (t_Frames <= 0) return;
    m_AudioQueue.Add(t_Frames);
    m_AudioFrames += t_Frames;
    if (m_Wav) m_Wav->Write(t_Stereo, t_Frames);
}

}  // namespace eng
