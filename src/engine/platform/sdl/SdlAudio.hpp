#pragma once
// The sound card through SDL's queue: 48000 Hz stereo floats pushed from the game thread, with
// no callback and so no locks. Where no device opens, the game runs silent after one warning,
// and the queue keeps draining in real time so the mixer's pace does not change.
//
// No gaps: the queue holds a reserve of kReserveFrames (50 ms) beyond what the game asks for
// (queuedFrames leaves the reserve out), so a slow frame or a held window plays on from the
// reserve; with the game's own three frames ahead the sound lags well under 100 ms at 60 fps.
// No clicks: if the queue ran dry all the same, the first few milliseconds queued after it fade
// in from silence instead of jumping to full level.

#include <SDL.h>

#include <vector>

#include "engine/platform/AudioQueueClock.hpp"

namespace eng {

class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio() { Close(); }
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Open(int t_SampleRate);
    void Close();
    bool Open() const { return m_Device != 0; }

    void Queue(const float* t_Stereo, int t_Frames);
    int QueuedFrames() const;
    // Lets the stand-in queue drain while there is no device.
    void PassTime(double t_Seconds);

    static constexpr int kReserveFrames = 2400;
    static constexpr int kFadeInFrames = 240;

private:
    SDL_AudioDeviceID m_Device = 0;
    std::vector<float> m_FadeIn;
    int m_SampleRate = 48000;
    bool m_SubsystemStarted = false;
    AudioQueueClock m_Silent;
};

}  // namespace eng
