#pragma once
// The tiny synthesizer behind every clip: one oscillator with a pitch slide, an attack-decay-
// sustain-release envelope, optional vibrato and arpeggio, optional repeats; and a step sequencer
// that plays such voices as notes on a grid, for music loops and ambience. Everything is a pure
// function of the parameters (noise comes from its own seeded stream), so a clip is the same on
// every run and every machine with the same maths library.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Random.hpp"

namespace eng {

enum class Waveform { Square, Triangle, Saw, Sine, Noise };

// One sounding voice. Times in seconds, frequencies in Hz, pitch offsets in semitones.
struct SynthVoice {
    Waveform wave = Waveform::Square;
    float frequency = 440.0f;     // at the start
    float frequencyEnd = 440.0f;  // at the end: a linear slide across the sound
    float duration = 0.1f;        // the whole sound, release included
    float attack = 0.0f;          // 0 to full level
    float decay = 0.0f;           // full level to the sustain level
    float sustain = 1.0f;         // level held until the release starts
    float release = 0.0f;         // to silence, ending at `duration`
    float volume = 0.5f;
    float duty = 0.5f;            // square waves: the part of a period spent high
    float vibratoDepth = 0.0f;    // semitones up and down
    float vibratoRate = 0.0f;     // Hz
    std::vector<float> arpeggio;  // semitone offsets cycled through, one per arpeggioStep
    float arpeggioStep = 0.05f;
    int repeatCount = 1;          // how many times the whole sound plays
    float repeatInterval = 0.0f;  // from one start to the next
    std::uint32_t seed = 1;       // noise only
};

// A loop of notes on a step grid. A track's pattern repeats until the loop is full; notes
// sounding past the loop's end wrap round to its start, so the loop joins seamlessly.
struct SynthNote {
    int step = 0;    // first step
    int length = 1;  // steps the note is held (its release follows)
    float frequency = 440.0f;
};

struct SynthTrack {
    SynthVoice instrument;  // frequency, duration and repeats are set per note
    float slide = 0.0f;     // semitones each note slides over its sound (a falling kick: -12)
    std::vector<SynthNote> notes;
};

struct SynthSequence {
    float tempo = 120.0f;  // beats a minute
    int stepsPerBeat = 4;
    int steps = 16;  // length of the loop
    float volume = 1.0f;
    std::vector<SynthTrack> tracks;

    float StepSeconds() const { return 60.0f / (tempo * static_cast<float>(stepsPerBeat)); }
};

// Samples in t_Seconds at the engine's sample rate (48000 Hz), rounded; none for no time.
inline std::size_t SynthSamples(double t_Seconds) {
    return t_Seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(t_Seconds * 48000.0));
}

// One voice sounding from its first sample on: the oscillator's phase, the noise it holds and
// how far it has got. Effects are rendered by one cursor from start to end; the sequencer keeps
// one per sounding note between blocks, so a note carries on exactly where the last block left
// it, and Skip winds a cursor forward without sound when playback starts in the middle.
class VoiceCursor {
public:
    // t_Seconds of sound sliding from t_From to t_To Hz, its release starting at t_ReleaseAt.
    VoiceCursor(const SynthVoice& t_Voice, float t_From, float t_To, double t_Seconds, float t_ReleaseAt);

    // Adds the next samples (at most t_Count, fewer when the sound ends) into t_Out.
    void Add(float* t_Out, std::size_t t_Count);
    void Skip(std::size_t t_Count);
    std::size_t Remaining() const { return m_Length - m_Done; }
    bool Done() const { return m_Done >= m_Length; }

private:
    static constexpr std::size_t kVibratoHold = 32;

    double Frequency();
    void Advance(double t_Frequency);

    const SynthVoice* m_Voice;
    float m_From;
    float m_To;
    std::size_t m_Length;
    float m_ReleaseAt;
    std::size_t m_ArpeggioSamples;
    RandomStream m_Noise;
    float m_Held = 0.0f;
    double m_Phase = 0.0;
    std::size_t m_Done = 0;
    double m_Vibrato = 1.0;
    double m_Arpeggio = 1.0;
    std::size_t m_ArpeggioAt = static_cast<std::size_t>(-1);
};

class AudioSynth {
public:
    // Samples at AudioClip::kSampleRate, clipped to -1..1.
    static std::vector<float> Render(const SynthVoice& t_Voice);
    static std::vector<float> Render(const SynthSequence& t_Sequence);
    // How many samples Render(t_Voice) gives, without rendering.
    static std::size_t Frames(const SynthVoice& t_Voice);

    // The level of the envelope t_Time seconds into a sound whose release starts at t_Release.
    static float Envelope(const SynthVoice& t_Voice, float t_Time, float t_Release);

    // "A4" -> 440, "C#5", "Db3"; false when the text is not a note name (octaves 0 to 8).
    static bool NoteFrequency(const std::string& t_Name, float& t_Frequency);
};

}  // namespace eng
