/*
 * Resamples clips at the source's pitch and adds them into the mixer's stereo buffer. Play and
 * PlayOneShot only set up voices; the sound is made later, when the mixer calls Mix, which passes
 * each voice through MixVoice and drops those that have ended. ClipReader stands between MixVoice
 * and the clip, so held and streamed clips are read the same way. The mixer keeps a bare pointer
 * to the source from Attach until Detach, so the destructor must detach.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.hpp"
#include "engine/scene/World.hpp"

namespace eng {

namespace {
constexpr float kLoudestOneShot = 16.0f;

// NaN is caught first because it compares false with both bounds, so std::clamp would hand it back
// unchanged.
float Clamp(float t_Value, float t_Low, float t_High) {
    return std::isnan(t_Value) ? t_Low : std::clamp(t_Value, t_Low, t_High);
}

// Reads a clip's samples by index: straight from a held clip, block by block from a stream.
class ClipReader {
public:
    // For a stream the range starts out empty, which makes the first read fetch a block. A held
    // clip's range covers all its samples, so indices below its size never reach Fetch, which
    // needs a stream.
    explicit ClipReader(const AudioClip& t_Clip) : m_Clip(t_Clip) {
        if (!t_Clip.stream) {
            const std::vector<float>& samples = t_Clip.Samples();
            m_Data = samples.data();
            m_End = samples.size();
        }
    }
    float operator[](std::size_t t_Index) {
        if (t_Index < m_Begin || t_Index >= m_End) Fetch(t_Index);
        return m_Data[t_Index - m_Begin];
    }

private:
    void Fetch(std::size_t t_Index) {
        std::size_t length = 0;
        const std::size_t block = t_Index / SequenceStream::kBlock;
        m_Data = m_Clip.stream->Block(block, length);
        m_Begin = block * SequenceStream::kBlock;
        m_End = m_Begin + length;
    }

    const AudioClip& m_Clip;
    const float* m_Data = nullptr;
    std::size_t m_Begin = 0;
    std::size_t m_End = 0;
};
}  // namespace

AudioSource::~AudioSource() { Detach(); }

// Does nothing when already registered, so OnEnable, Play and PlayOneShot can each call it.
void AudioSource::Attach() {
    if (m_Mixer) return;
    m_Mixer = &GetWorld().GetService<AudioMixer>();
    m_Mixer->Register(*this);
}

void AudioSource::Detach() {
    if (!m_Mixer) return;
    m_Mixer->Unregister(*this);
    m_Mixer = nullptr;
}

void AudioSource::OnEnable() {
    Attach();
    if (m_PlayOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Detach();
}

// The voice is reset with the clip, so a position measured in the old clip never carries over to
// the new one.
void AudioSource::SetClip(const AudioClip* t_Clip) {
    if (t_Clip == m_Clip) return;
    m_Clip = t_Clip;
    m_Playing = false;
    m_Main = Voice{};
}

void AudioSource::SetVolume(float t_Volume) { m_Volume = Clamp(t_Volume, 0.0f, 1.0f); }
void AudioSource::SetPitch(float t_Pitch) { m_Pitch = Clamp(t_Pitch, 0.0f, kMaximumPitch); }

void AudioSource::Play() {
    if (!m_Clip || !IsActiveAndEnabled()) return;
    Attach();
    m_Main = Voice{m_Clip, 0.0, 1.0f};
    m_Playing = !m_Clip->empty();
}

void AudioSource::PlayOneShot(const AudioClip* t_Clip, float t_VolumeScale) {
    if (!t_Clip || t_Clip->empty() || !IsActiveAndEnabled()) return;
    Attach();
    // New voices go to the back, so the front one is the oldest.
    if (m_OneShots.size() >= kMaximumOneShots) m_OneShots.erase(m_OneShots.begin());
    m_OneShots.push_back(Voice{t_Clip, 0.0, Clamp(t_VolumeScale, 0.0f, kLoudestOneShot)});
}

void AudioSource::Stop() {
    m_Playing = false;
    m_Main.position = 0.0;
    m_OneShots.clear();
}

float AudioSource::GetTime() const {
    return m_Playing ? static_cast<float>(m_Main.position / AudioClip::kSampleRate) : 0.0f;
}

// Play puts the position back to 0, so a start in mid-clip needs SetTime after Play, not before.
void AudioSource::SetTime(float t_Seconds) {
    if (!m_Clip) return;
    m_Main.position = static_cast<double>(Clamp(t_Seconds, 0.0f, m_Clip->Length())) * AudioClip::kSampleRate;
}

bool AudioSource::MixVoice(Voice& t_Voice, bool t_Loop, float* t_Stereo, int t_Frames, float t_Gain) const {
    const std::size_t frames = t_Voice.clip->Frames();
    const double n = static_cast<double>(frames);
    if (frames == 0) return false;
    const double step = m_Pitch;
    if (!t_Stereo || t_Gain == 0.0f) {
        // Silent: only the position moves, so muted layers stay in step with audible ones.
        t_Voice.position += step * t_Frames;
        if (t_Voice.position < n) return true;
        if (!t_Loop) return false;
        // One call can pass the end of a short looping clip several times: in a clip of 100
        // samples, position 90 plus 250 gives 340, which wraps to 40.
        t_Voice.position = std::fmod(t_Voice.position, n);
        return true;
    }
    ClipReader s(*t_Voice.clip);
    for (int i = 0; i < t_Frames; ++i) {
        // Checked before reading, because SetTime may have left the position exactly at the end.
        if (t_Voice.position >= n) {
            if (!t_Loop) return false;
            t_Voice.position = std::fmod(t_Voice.position, n);
        }
        const auto index = static_cast<std::size_t>(t_Voice.position);
        const float fraction = static_cast<float>(t_Voice.position - static_cast<double>(index));
        const float here = s[index];
        // Linear interpolation: at position 1.5, samples 0.2 and 0.6 give 0.4. The last sample
        // leans towards the first when looping, which keeps the join smooth, and towards silence
        // otherwise.
        const float next = index + 1 < frames ? s[index + 1] : (t_Loop ? s[0] : 0.0f);
        const float v = (here + (next - here) * fraction) * t_Gain;
        t_Stereo[2 * i] += v;
        t_Stereo[2 * i + 1] += v;
        t_Voice.position += step;
    }
    return t_Loop || t_Voice.position < n;
}

void AudioSource::Mix(float* t_Stereo, int t_Frames, float t_Gain) {
    // A null buffer makes MixVoice move the positions without adding sound.
    float* out = m_Mute ? nullptr : t_Stereo;
    if (m_Playing && !MixVoice(m_Main, m_Loop, out, t_Frames, t_Gain * m_Volume)) {
        m_Playing = false;  // the clip ended; one-shots sounding over it go on
        m_Main.position = 0.0;
    }
    // The index moves on only past a voice that is kept, since erasing one shifts the next into
    // its place.
    for (std::size_t i = 0; i < m_OneShots.size();) {
        Voice& v = m_OneShots[i];
        if (MixVoice(v, false, out, t_Frames, t_Gain * m_Volume * v.volumeScale))
            ++i;
        else
            m_OneShots.erase(m_OneShots.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace eng
