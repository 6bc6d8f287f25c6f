/*
 * Works out a voice's length at construction and its samples on the first request, then returns
 * the kept ones.
 */
#include "engine/audio/LazySound.hpp"

namespace eng {

// m_Frames is computed from m_Voice, so m_Voice must stay declared before it.
LazySound::LazySound(SynthVoice t_Voice) : m_Voice(std::move(t_Voice)), m_Frames(AudioSynth::Frames(m_Voice)) {}

const std::vector<float>& LazySound::Samples() {
    if (m_Rendered) return m_Samples;
    m_Samples = AudioSynth::Render(m_Voice);
    m_Rendered = true;
    return m_Samples;
}

}  // namespace eng
