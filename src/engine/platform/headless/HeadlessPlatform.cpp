/*
 * Runs the game without a window: input comes from a script, time from a fixed step, and pictures,
 * sound, clipboard and opened addresses are only kept or counted. PollEvents starts a frame by
 * counting it, and the script plays by that count. An interrupt signal sets a flag that the next
 * poll turns into a quit event, so the run can end in its normal way.
 */
#include "engine/platform/headless/HeadlessPlatform.hpp"

#include <cmath>
#include <csignal>

#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/WebAddress.hpp"

namespace eng {

namespace {

// The type a signal handler may portably write; volatile makes the poll read it afresh.
volatile std::sig_atomic_t g_Interrupted = 0;

extern "C" void OnInterrupt(int t_Signal) {
    g_Interrupted = 1;
    // The next one is not caught: a run that does not stop can still be stopped.
    std::signal(t_Signal, SIG_DFL);
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessSettings t_Settings) : m_Settings(t_Settings) {
    SetFixedDelta(m_Settings.fixedDelta);
    if (m_Settings.quitOnInterrupt) {
        // Cleared before the handlers go in, so a signal from an earlier run does not end this
        // one.
        g_Interrupted = 0;
        m_PreviousInt = std::signal(SIGINT, OnInterrupt);
        m_PreviousTerm = std::signal(SIGTERM, OnInterrupt);
        m_CatchingInterrupts = true;
    }
}

HeadlessPlatform::~HeadlessPlatform() {
    CloseWav();
    if (m_CatchingInterrupts) {
        // SIG_ERR means the earlier handler is unknown, and it is no handler to install, so the
        // default takes its place.
        std::signal(SIGINT, m_PreviousInt == SIG_ERR ? SIG_DFL : m_PreviousInt);
        std::signal(SIGTERM, m_PreviousTerm == SIG_ERR ? SIG_DFL : m_PreviousTerm);
    }
}

void HeadlessPlatform::SetFixedDelta(float t_Delta) {
    // Written as a negation so that NaN, which fails every comparison, is caught too.
    if (!(t_Delta > 0.0f) || !std::isfinite(t_Delta)) {
        Log::Warning("[HeadlessPlatform] A frame step must be a positive number of seconds; using 1/60 s.");
        t_Delta = 1.0f / 60.0f;
    }
    m_Settings.fixedDelta = t_Delta;
}

void HeadlessPlatform::SetScript(InputScript t_Script) { m_Script.SetScript(std::move(t_Script), m_Frame); }

bool HeadlessPlatform::OpenWav(const std::string& t_Path) {
    auto wav = std::make_unique<WavWriter>();
    // Opened in a local first: a failure leaves a recording already under way untouched.
    if (!wav->Open(t_Path, kAudioSampleRate)) return false;
    m_Wav = std::move(wav);
    return true;
}

bool HeadlessPlatform::CloseWav() {
    if (!m_Wav) return true;
    const bool ok = m_Wav->Close();
    m_Wav.reset();
    return ok;
}

void HeadlessPlatform::PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) {
    ++m_Frame;
    if (m_CatchingInterrupts && g_Interrupted) {
        // Reset so that one signal gives one quit event.
        g_Interrupted = 0;
        t_Events.push_back({AppEventKind::Quit, false});
    }
    m_Script.Play(m_Frame, t_Input, t_Events, m_PictureSize);
    // A script's "delta" sets the frame step from its frame on.
    if (const auto step = m_Script.FrameStep(); step && *step != m_Settings.fixedDelta) SetFixedDelta(*step);
}

void HeadlessPlatform::Present(const Image& t_Picture) {
    // Keeps the address, not a copy, so the picture must outlive any use of this pointer.
    m_LastPicture = &t_Picture;
    m_PictureSize = {t_Picture.width, t_Picture.height};
    ++m_Presented;
}

float HeadlessPlatform::NextFrameDelta() {
    // Takes one step's worth of sound off the queue, as if it had played in that time.
    m_AudioQueue.Drain(m_Settings.fixedDelta, kAudioSampleRate);
    return m_Settings.fixedDelta;
}

void HeadlessPlatform::SetScreenSize(int t_Width, int t_Height) {
    // A size that is not positive is ignored and the old one stays.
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
    if (t_Frames <= 0) return;
    m_AudioQueue.Add(t_Frames);
    m_AudioFrames += t_Frames;
    // The file gets the samples as they are queued, independent of how fast the queue drains.
    if (m_Wav) m_Wav->Write(t_Stereo, t_Frames);
}

}  // namespace eng
