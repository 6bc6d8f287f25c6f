#include "engine/audio/AudioSynth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.hpp"
#include "engine/base/Random.hpp"

namespace eng {

namespace {

constexpr double kRate = AudioClip::kSampleRate;

std::size_t Samples(double t_Seconds) { return t_Seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(t_Seconds * kRate)); }

float Oscillator(Waveform t_Wave, double t_Phase, float t_Duty, float t_Noise) {
    switch (t_Wave) {
        case Waveform::Square: return t_Phase < t_Duty ? 1.0f : -1.0f;
        case Waveform::Triangle: return static_cast<float>(t_Phase < 0.5 ? 4.0 * t_Phase - 1.0 : 3.0 - 4.0 * t_Phase);
        case Waveform::Saw: return static_cast<float>(2.0 * t_Phase - 1.0);
        case Waveform::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * t_Phase));
        case Waveform::Noise: return t_Noise;
    }
    return 0.0f;
}

// Adds one sound of t_Seconds to t_Out from sample t_Start, sliding from t_From to t_To Hz, its
// release starting at t_ReleaseAt. With t_Wrap, samples past the end land at the start again.
void AddSound(std::vector<float>& t_Out, std::size_t t_Start, const SynthVoice& t_Voice, float t_From, float t_To,
              double t_Seconds, float t_ReleaseAt, bool t_Wrap) {
    if (t_Out.empty()) return;
    const std::size_t n = Samples(t_Seconds);
    const std::size_t arpeggioSamples = std::max<std::size_t>(1, Samples(t_Voice.arpeggioStep));
    // Noise holds one random level per period, so its frequency sets how bright it sounds.
    RandomStream noise(t_Voice.seed);
    float held = noise.Range(-1.0f, 1.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = t_From + (t_To - t_From) * (static_cast<double>(i) / static_cast<double>(n));
        if (t_Voice.vibratoDepth > 0.0f && t_Voice.vibratoRate > 0.0f)
            f *= std::exp2(t_Voice.vibratoDepth * std::sin(2.0 * std::numbers::pi * t_Voice.vibratoRate * t) / 12.0);
        if (!t_Voice.arpeggio.empty())
            f *= std::exp2(t_Voice.arpeggio[(i / arpeggioSamples) % t_Voice.arpeggio.size()] / 12.0);
        const float level = AudioSynth::Envelope(t_Voice, static_cast<float>(t), t_ReleaseAt) * t_Voice.volume;
        std::size_t at = t_Start + i;
        if (at >= t_Out.size()) {
            if (!t_Wrap) break;
            at %= t_Out.size();
        }
        t_Out[at] += Oscillator(t_Voice.wave, phase, t_Voice.duty, held) * level;
        phase += f / kRate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held = noise.Range(-1.0f, 1.0f);
        }
    }
}

void ClipAll(std::vector<float>& t_Samples, float t_Gain) {
    for (float& s : t_Samples) s = std::clamp(s * t_Gain, -1.0f, 1.0f);
}

}  // namespace

float AudioSynth::Envelope(const SynthVoice& t_Voice, float t_Time, float t_Release) {
    const auto held = [&](float t) {
        if (t < t_Voice.attack) return t / t_Voice.attack;
        if (t < t_Voice.attack + t_Voice.decay) return 1.0f - (1.0f - t_Voice.sustain) * (t - t_Voice.attack) / t_Voice.decay;
        return t_Voice.sustain;
    };
    if (t_Time < t_Release) return held(t_Time);
    if (t_Voice.release <= 0.0f) return 0.0f;
    return held(t_Release) * std::max(0.0f, 1.0f - (t_Time - t_Release) / t_Voice.release);
}

std::vector<float> AudioSynth::Render(const SynthVoice& t_Voice) {
    const std::size_t voice = Samples(t_Voice.duration);
    const std::size_t interval = Samples(t_Voice.repeatInterval);
    const int repeats = std::max(1, t_Voice.repeatCount);
    std::vector<float> out(static_cast<std::size_t>(repeats - 1) * interval + voice, 0.0f);
    const float releaseAt = std::max(0.0f, t_Voice.duration - t_Voice.release);
    for (int r = 0; r < repeats; ++r)
        AddSound(out, static_cast<std::size_t>(r) * interval, t_Voice, t_Voice.frequency, t_Voice.frequencyEnd,
                 t_Voice.duration, releaseAt, false);
    ClipAll(out, 1.0f);
    return out;
}

std::vector<float> AudioSynth::Render(const SynthSequence& t_Sequence) {
    const double step = t_Sequence.stepSeconds();
    std::vector<float> out(Samples(step * t_Sequence.steps), 0.0f);
    for (const SynthTrack& track : t_Sequence.tracks) {
        const double slide = std::exp2(track.slide / 12.0);
        for (const SynthNote& note : track.notes) {
            const double held = step * note.length;
            AddSound(out, Samples(step * note.step), track.instrument, note.frequency,
                     static_cast<float>(note.frequency * slide), held + track.instrument.release,
                     static_cast<float>(held), true);
        }
    }
    ClipAll(out, t_Sequence.volume);
    return out;
}

bool AudioSynth::NoteFrequency(const std::string& t_Name, float& t_Frequency) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (t_Name.size() < 2 || t_Name.size() > 3 || t_Name[0] < 'A' || t_Name[0] > 'G') return false;
    int semitone = kSemitone[t_Name[0] - 'A'];
    std::size_t at = 1;
    if (t_Name[at] == '#' || t_Name[at] == 'b') semitone += t_Name[at++] == '#' ? 1 : -1;
    if (at + 1 != t_Name.size() || t_Name[at] < '0' || t_Name[at] > '8') return false;
    const int midi = 12 * (t_Name[at] - '0' + 1) + semitone;
    t_Frequency = static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
    return true;
}

}  // namespace eng
