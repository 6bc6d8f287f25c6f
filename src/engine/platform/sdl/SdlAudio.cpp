/*
 * Pushes the mixed sound into SDL's audio queue, or into a clock that only counts frames when
 * there is no device. m_Device decides: while it is 0, Queue, QueuedFrames and PassTime all work
 * on m_Silent, so the caller need not know which case it is in.
 */
#include "engine/platform/sdl/SdlAudio.hpp"

#include <algorithm>
#include <string>

#include "engine/base/Log.hpp"

namespace eng {

void SdlAudio::Open(int t_SampleRate) {
    m_SampleRate = t_SampleRate;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device (SDL: ") + SDL_GetError() + "); the game runs silent.");
        return;
    }
    // Kept apart from m_Device because the device can fail to open after the subsystem has
    // started, and Close must still quit it.
    m_SubsystemStarted = true;
    SDL_AudioSpec want{};
    want.freq = t_SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = nullptr;  // queued from the game thread
    // No changes allowed: SDL converts to whatever the card wants, so the mixer's format holds.
    m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (m_Device == 0) {
        Log::Warning(std::string("No audio device (SDL: ") + SDL_GetError() + "); the game runs silent.");
        return;
    }
    // SDL opens a device paused; nothing plays until this call.
    SDL_PauseAudioDevice(m_Device, 0);
}

void SdlAudio::Close() {
    if (m_Device != 0) {
        SDL_CloseAudioDevice(m_Device);
        m_Device = 0;
    }
    if (m_SubsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_SubsystemStarted = false;
    }
}

void SdlAudio::Queue(const float* t_Stereo, int t_Frames) {
    if (t_Frames <= 0) return;
    if (m_Device == 0) {
        m_Silent.Add(t_Frames);
        return;
    }
    const float* data = t_Stereo;
    if (SDL_GetQueuedAudioSize(m_Device) == 0) {
        // The card has played everything: start again from silence, not with a step.
        m_FadeIn.assign(t_Stereo, t_Stereo + static_cast<std::size_t>(t_Frames) * 2);
        const int fade = std::min(t_Frames, kFadeInFrames);
        for (int i = 0; i < fade; ++i) {
            // Frame 0 gets gain 0, frame 120 gets 0.5 and frame 239 just under 1, the same for
            // left and right.
            const float gain = static_cast<float>(i) / static_cast<float>(kFadeInFrames);
            m_FadeIn[2 * static_cast<std::size_t>(i)] *= gain;
            m_FadeIn[2 * static_cast<std::size_t>(i) + 1] *= gain;
        }
        data = m_FadeIn.data();
    }
    const auto bytes = static_cast<Uint32>(t_Frames) * 2u * static_cast<Uint32>(sizeof(float));
    if (SDL_QueueAudio(m_Device, data, bytes) != 0) {
        Log::Warning(std::string("[SdlAudio] Lost the audio device (SDL: ") + SDL_GetError() +
                     "); the game runs silent.");
        // With m_Device at 0 the next calls go to m_Silent, so the warning comes once.
        SDL_CloseAudioDevice(m_Device);
        m_Device = 0;
    }
}

int SdlAudio::QueuedFrames() const {
    if (m_Device == 0) return m_Silent.Queued();
    // A stereo frame is 8 bytes: 24000 bytes are 3000 frames, reported as 600 after the reserve.
    // Below 2400 frames the result is 0, not negative.
    const int queued = static_cast<int>(SDL_GetQueuedAudioSize(m_Device) / (2u * sizeof(float)));
    return std::max(0, queued - kReserveFrames);
}

void SdlAudio::PassTime(double t_Seconds) {
    if (m_Device == 0) m_Silent.Drain(t_Seconds, m_SampleRate);
}

}  // namespace eng
