/*
 * Turns voices and sequences into samples. VoiceCursor works one sample at a time: Frequency gives
 * the pitch from slide, vibrato and arpeggio, Add shapes the oscillator with the envelope, and
 * Advance moves phase, noise and position on. Frequency must run before each Advance, since it
 * refreshes pitch factors that are held between samples. Rendering a voice runs a fresh cursor for
 * each repeat, while rendering a sequence copies out the blocks of a SequenceStream. A cursor
 * keeps a pointer to its voice, so the voice must outlive it.
 */
#include "engine/audio/AudioSynth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SequenceStream.hpp"
#include "engine/base/Random.hpp"

namespace eng {

namespace {

constexpr double kRate = AudioClip::kSampleRate;

// The correction that smooths a jump of 2 at phase 0 over the samples either side of it (the
// polynomial band-limited step): without it the square's and the saw's edges carry harmonics
// far above half the sample rate, which fold back as a hiss of tones that are not in the note.
double BandLimitedStep(double t_Phase, double t_Step) {
    if (t_Step <= 0.0) return 0.0;
    // Just after the jump the correction climbs from -1 to 0, and just before it from 0 to 1.
    // Added to a rise from -1 to 1, it puts the sample at phase 0 on the midpoint, 0.
    if (t_Phase < t_Step) {
        const double t = t_Phase / t_Step;
        return t + t - t * t - 1.0;
    }
    if (t_Phase > 1.0 - t_Step) {
        const double t = (t_Phase - 1.0) / t_Step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// t_Step: the phase advanced in one sample (the frequency over the sample rate).
float Oscillator(Waveform t_Wave, double t_Phase, double t_Step, float t_Duty, float t_Noise) {
    switch (t_Wave) {
        case Waveform::Square: {
            const double naive = t_Phase < t_Duty ? 1.0 : -1.0;
            // The phase measured from the falling edge: with a duty of 0.25, phase 0.25 becomes 0.
            // That edge jumps down, so its correction is subtracted.
            const double falling = std::fmod(t_Phase + 1.0 - t_Duty, 1.0);
            return static_cast<float>(naive + BandLimitedStep(t_Phase, t_Step) - BandLimitedStep(falling, t_Step));
        }
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back; it has no jump, so it needs no
        // correction.
        case Waveform::Triangle: return static_cast<float>(t_Phase < 0.5 ? 4.0 * t_Phase - 1.0 : 3.0 - 4.0 * t_Phase);
        case Waveform::Saw: return static_cast<float>(2.0 * t_Phase - 1.0 - BandLimitedStep(t_Phase, t_Step));
        case Waveform::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * t_Phase));
        case Waveform::Noise: return t_Noise;
    }
    return 0.0f;
}

}  // namespace

// The arpeggio step is held to at least one sample because Frequency divides by it.
VoiceCursor::VoiceCursor(const SynthVoice& t_Voice, float t_From, float t_To, double t_Seconds, float t_ReleaseAt)
    : m_Voice(&t_Voice),
      m_From(t_From),
      m_To(t_To),
      m_Length(SynthSamples(t_Seconds)),
      m_ReleaseAt(t_ReleaseAt),
      m_ArpeggioSamples(std::max<std::size_t>(1, SynthSamples(t_Voice.arpeggioStep))),
      m_Noise(t_Voice.seed) {
    // Noise holds one random level per period, so its frequency sets how bright it sounds.
    m_Held = m_Noise.Range(-1.0f, 1.0f);
}

// The slide is linear in Hz, while vibrato and arpeggio multiply the result by 2^(semitones / 12).
// A zero m_Length is never divided by, as Add and Skip then run no samples.
double VoiceCursor::Frequency() {
    const SynthVoice& v = *m_Voice;
    double f = m_From + (m_To - m_From) * (static_cast<double>(m_Done) / static_cast<double>(m_Length));
    // The vibrato is worked out every kVibratoHold samples (well under a millisecond) and the
    // arpeggio once a step: the pitch bends the same, for a fraction of the maths.
    if (v.vibratoDepth > 0.0f && v.vibratoRate > 0.0f) {
        if (m_Done % kVibratoHold == 0)
            m_Vibrato = std::exp2(
                v.vibratoDepth *
                std::sin(2.0 * std::numbers::pi * v.vibratoRate * (static_cast<double>(m_Done) / kRate)) / 12.0);
        f *= m_Vibrato;
    }
    if (!v.arpeggio.empty()) {
        // With 2400 samples a step and offsets 0, 4 and 7, sample 5000 falls in step 2 and is
        // raised 7 semitones, a factor of about 1.498. m_ArpeggioAt starts at a value no step has,
        // so the first sample works out its factor too.
        const std::size_t step = (m_Done / m_ArpeggioSamples) % v.arpeggio.size();
        if (step != m_ArpeggioAt) {
            m_ArpeggioAt = step;
            m_Arpeggio = std::exp2(v.arpeggio[step] / 12.0);
        }
        f *= m_Arpeggio;
    }
    return f;
}

void VoiceCursor::Advance(double t_Frequency) {
    m_Phase += t_Frequency / kRate;
    if (m_Phase >= 1.0) {
        // Taking off the whole part, not just 1, keeps the phase below 1 even when the frequency
        // exceeds the sample rate.
        m_Phase -= std::floor(m_Phase);
        m_Held = m_Noise.Range(-1.0f, 1.0f);
    }
    ++m_Done;
}

// Adds to what t_Out already holds, so overlapping notes and repeats sum; the caller must clear
// the buffer first.
void VoiceCursor::Add(float* t_Out, std::size_t t_Count) {
    const SynthVoice& v = *m_Voice;
    const std::size_t n = std::min(t_Count, Remaining());
    for (std::size_t i = 0; i < n; ++i) {
        const double f = Frequency();
        const float t = static_cast<float>(static_cast<double>(m_Done) / kRate);
        t_Out[i] +=
            Oscillator(v.wave, m_Phase, f / kRate, v.duty, m_Held) * AudioSynth::Envelope(v, t, m_ReleaseAt) * v.volume;
        Advance(f);
    }
}

// Steps through each sample instead of jumping, because the phase, the noise draws and the held
// vibrato depend on the samples before.
void VoiceCursor::Skip(std::size_t t_Count) {
    const std::size_t n = std::min(t_Count, Remaining());
    for (std::size_t i = 0; i < n; ++i) Advance(Frequency());
}

namespace {

void ClipAll(std::vector<float>& t_Samples, float t_Gain) {
    for (float& s : t_Samples) s = std::clamp(s * t_Gain, -1.0f, 1.0f);
}

}  // namespace

// The release falls from the level reached when it starts, not from the sustain level: with an
// attack of 0.1 s and a release starting at 0.05 s, it falls from 0.5. An attack or decay of 0
// fails its comparison, so it is never divided by.
float AudioSynth::Envelope(const SynthVoice& t_Voice, float t_Time, float t_Release) {
    const auto held = [&](float t) {
        if (t < t_Voice.attack) return t / t_Voice.attack;
        if (t < t_Voice.attack + t_Voice.decay)
            return 1.0f - (1.0f - t_Voice.sustain) * (t - t_Voice.attack) / t_Voice.decay;
        return t_Voice.sustain;
    };
    if (t_Time < t_Release) return held(t_Time);
    if (t_Voice.release <= 0.0f) return 0.0f;
    return held(t_Release) * std::max(0.0f, 1.0f - (t_Time - t_Release) / t_Voice.release);
}

// The last repeat's start plus one full sound: 3 repeats of 0.25 s, 0.1 s apart, take 2 * 4800 +
// 12000 = 21600 samples.
std::size_t AudioSynth::Frames(const SynthVoice& t_Voice) {
    const std::size_t repeats = static_cast<std::size_t>(std::max(1, t_Voice.repeatCount));
    return (repeats - 1) * SynthSamples(t_Voice.repeatInterval) + SynthSamples(t_Voice.duration);
}

std::vector<float> AudioSynth::Render(const SynthVoice& t_Voice) {
    const std::size_t interval = SynthSamples(t_Voice.repeatInterval);
    const int repeats = std::max(1, t_Voice.repeatCount);
    std::vector<float> out(Frames(t_Voice), 0.0f);
    const float releaseAt = std::max(0.0f, t_Voice.duration - t_Voice.release);
    for (int r = 0; r < repeats; ++r) {
        const std::size_t start = static_cast<std::size_t>(r) * interval;
        // Each repeat starts again from the same seed, so its noise is identical.
        VoiceCursor cursor(t_Voice, t_Voice.frequency, t_Voice.frequencyEnd, t_Voice.duration, releaseAt);
        cursor.Add(out.data() + start, out.size() - start);
    }
    // Clipped only after all repeats are in, since overlapping ones can sum past full scale.
    ClipAll(out, 1.0f);
    return out;
}

std::vector<float> AudioSynth::Render(const SynthSequence& t_Sequence) {
    SequenceStream stream(t_Sequence);
    std::vector<float> out(stream.Frames(), 0.0f);
    for (std::size_t block = 0; block * SequenceStream::kBlock < out.size(); ++block) {
        std::size_t length = 0;
        const float* samples = stream.Block(block, length);
        // Copied at once, because the stream may reuse the block's memory for a later one.
        std::copy(samples, samples + length, out.begin() + static_cast<std::ptrdiff_t>(block * SequenceStream::kBlock));
    }
    return out;
}

bool AudioSynth::NoteFrequency(const std::string& t_Name, float& t_Frequency) {
    // Semitones above C, where the octave number changes.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (t_Name.size() < 2 || t_Name.size() > 3 || t_Name[0] < 'A' || t_Name[0] > 'G') return false;
    int semitone = kSemitone[t_Name[0] - 'A'];
    std::size_t at = 1;
    if (t_Name[at] == '#' || t_Name[at] == 'b') semitone += t_Name[at++] == '#' ? 1 : -1;
    if (at + 1 != t_Name.size() || t_Name[at] < '0' || t_Name[at] > '8') return false;
    // "A4" gives 12 * 5 + 9 = 69, hence 440 Hz; "Db3" gives 12 * 4 + 1 = 49, about 138.6 Hz.
    const int midi = 12 * (t_Name[at] - '0' + 1) + semitone;
    t_Frequency = static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
    return true;
}

}  // namespace eng
