#pragma once
// The sound card through SDL's queue: 48000 Hz stereo floats pushed from the game thread, with
// no callback and so no locks. Where no device opens, the game runs silent after one warning,
// and the queue keeps draining in real time so the mixer's pace does not change.

#include <SDL.h>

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
    bool open() const { return m_Device != 0; }

    void Queue(const float* t_Stereo, int t_Frames);
    int queuedFrames() const;
    // Lets the stand-in queue drain while there is no device.
    void PassTime(double t_Seconds);

private:
    SDL_AudioDeviceID m_Device = 0;
    int m_SampleRate = 48000;
    bool m_SubsystemStarted = false;
    AudioQueueClock m_Silent;
};

}  // namespace eng
