#pragma once
// A sound effect kept as its voice until it is first heard. Synthesizing every effect at start-up
// was most of the cost of a cold start, and a run hears only some of them, so a clip read from
// its file holds one of these and renders its samples the first time a source reads them. The
// length is known from the voice alone, so a clip's length never waits for, or depends on, the
// rendering; the samples are the same whenever they are made. Sources read clips on the thread
// that mixes, so the first read needs no lock.

#include <cstddef>
#include <vector>

#include "engine/audio/AudioSynth.hpp"

namespace eng {

class LazySound {
public:
    explicit LazySound(SynthVoice t_Voice);
    LazySound(const LazySound&) = delete;
    LazySound& operator=(const LazySound&) = delete;

    // Length in samples, without rendering.
    std::size_t Frames() const { return m_Frames; }
    // Renders on the first call; the same samples on every call after.
    const std::vector<float>& Samples();
    bool IsRendered() const { return m_Rendered; }

private:
    SynthVoice m_Voice;
    std::size_t m_Frames = 0;
    std::vector<float> m_Samples;
    bool m_Rendered = false;
};

}  // namespace eng
