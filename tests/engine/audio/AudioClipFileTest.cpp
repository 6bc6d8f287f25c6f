/*
 * Turns small JSON sound descriptions into samples and checks them by measurement: rising zero
 * crossings give the pitch, peaks give loudness or silence, and a tone level gives the strength of
 * one frequency. Synth renders a description whole, so the synthesis tests can examine any stretch
 * by sample index. Broken descriptions are parsed with the log captured, to check both the silent
 * clip and the message. The library tests load folders and look clips up by relative path without
 * extension.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClipFile.hpp"
#include "engine/audio/AudioLevels.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/AudioSynth.hpp"
#include "engine/base/Log.hpp"

using namespace eng;

namespace {

constexpr int kRate = AudioClip::kSampleRate;

// Returns a clip whose samples are all stored in the clip itself; the stream and sound are dropped
// only after rendering. A failed parse is reported with EXPECT_TRUE because gtest's ASSERT macros
// need a function that returns void.
AudioClip Synth(const std::string& t_Json) {
    AudioClip clip;
    EXPECT_TRUE(AudioClipFile::Parse(t_Json, "test.json", "test", clip)) << t_Json;
    clip.samples = clip.Rendered();  // loops stream; the checks read every sample
    clip.stream.reset();
    clip.sound.reset();
    return clip;
}

// Sign changes from - to +: one per period of a square or sine wave.
int RisingCrossings(const std::vector<float>& t_Samples, std::size_t t_From, std::size_t t_To) {
    int n = 0;
    // Starts one past t_From because each sample is compared with the one before it. A sample of
    // exactly zero counts as risen, so a crossing that lands on zero is counted once. A crossing
    // at the edge of the range can be missed, so callers allow a difference of at least one.
    for (std::size_t i = t_From + 1; i < t_To; ++i)
        if (t_Samples[i - 1] < 0.0f && t_Samples[i] >= 0.0f) ++n;
    return n;
}

// An empty range gives 0, so a check for silence proves something only if its range holds samples.
float Peak(const std::vector<float>& t_Samples, std::size_t t_From, std::size_t t_To) {
    float peak = 0.0f;
    for (std::size_t i = t_From; i < t_To; ++i) peak = std::max(peak, std::fabs(t_Samples[i]));
    return peak;
}

}  // namespace

TEST(AudioClipFile, ASoundIsSynthesizedWhenFirstHeardAndKnowsItsLengthBefore) {
    const std::string sounds[] = {
        R"({"wave": "noise", "frequency": 3000, "duration": 0.25, "seed": 9})",
        R"({"wave": "square", "frequency": 500, "duration": 0.1, "repeat": {"count": 3, "interval": 0.15}})",
        R"({"wave": "saw", "frequency": 200, "duration": 0.05, "repeat": {"count": 4, "interval": 0.01}})",
        R"({"wave": "square", "frequency": 400, "duration": 0.2, "arpeggio": {"steps": [0, 12], "step_time": 0.1}})",
    };
    for (const std::string& json : sounds) {
        AudioClip clip;
        ASSERT_TRUE(AudioClipFile::Parse(json, "test.json", "test", clip)) << json;
        ASSERT_NE(clip.sound, nullptr) << json;
        EXPECT_FALSE(clip.sound->IsRendered()) << json;
        // Read before the samples, with IsRendered checked again afterwards: the length must come
        // from the description alone, and asking for it must not start the synthesis.
        const std::size_t frames = clip.Frames();
        const float length = clip.Length();
        EXPECT_FALSE(clip.sound->IsRendered()) << json;

        const std::vector<float>& heard = clip.Samples();
        EXPECT_TRUE(clip.sound->IsRendered()) << json;
        EXPECT_EQ(heard.size(), frames) << json;
        EXPECT_EQ(clip.Length(), length) << json;
        EXPECT_EQ(&clip.Samples(), &heard) << json;  // rendered once
        EXPECT_EQ(heard, Synth(json).samples) << json;
    }
}

TEST(AudioSynth, SoundsAreDeterministicAndExactlyAsLongAsAsked) {
    const std::string noise = R"({"wave": "noise", "frequency": 3000, "duration": 0.25, "seed": 9})";
    const AudioClip a = Synth(noise);
    const AudioClip b = Synth(noise);
    EXPECT_EQ(a.samples.size(), static_cast<std::size_t>(kRate / 4));
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, Synth(R"({"wave": "noise", "frequency": 3000, "duration": 0.25, "seed": 10})").samples);
    EXPECT_GT(Peak(a.samples, 0, a.samples.size()), 0.1f);

    // Repeats: (count - 1) x interval + duration.
    const AudioClip r = Synth(R"({"wave": "square", "frequency": 500, "duration": 0.1,
                                  "repeat": {"count": 3, "interval": 0.15}})");
    EXPECT_EQ(r.samples.size(), static_cast<std::size_t>(kRate * 0.4));
    // The first sound ends at 0.1 s and the second starts at 0.15 s. Ten samples are left out at
    // each end, so the check does not hang on the exact edges.
    EXPECT_EQ(Peak(r.samples, kRate / 10 + 10, kRate * 15 / 100 - 10), 0.0f);  // the gap between repeats
    EXPECT_GT(Peak(r.samples, kRate * 3 / 10, kRate * 4 / 10), 0.4f);          // the third one
}

TEST(AudioSynth, OscillatorsPlayTheirFrequencyAndSlide) {
    const AudioClip square = Synth(R"({"wave": "square", "frequency": 1000, "duration": 1, "volume": 0.5})");
    EXPECT_NEAR(RisingCrossings(square.samples, 0, square.samples.size()), 1000, 1);
    // Away from its edges (which the band limit rounds off) the square sits at its level.
    const auto atLevel = std::count_if(square.samples.begin(), square.samples.end(),
                                       [](float t_Sample) { return std::fabs(t_Sample) == 0.5f; });
    // At 1000 Hz a period is 48 samples, so the 15 percent allowed off level is about 7 samples a
    // period, or 3 to 4 for each of its two edges.
    EXPECT_GT(static_cast<double>(atLevel), 0.85 * static_cast<double>(square.samples.size()));

    const AudioClip sine = Synth(R"({"wave": "sine", "frequency": 440, "duration": 1, "volume": 1})");
    EXPECT_NEAR(RisingCrossings(sine.samples, 0, sine.samples.size()), 440, 1);
    EXPECT_NEAR(Peak(sine.samples, 0, sine.samples.size()), 1.0f, 1e-4f);

    // A falling slide: many more periods in the first half than in the second.
    const AudioClip slide = Synth(R"({"wave": "saw", "frequency": 2000, "frequency_end": 200, "duration": 1})");
    // The slide is linear in hertz, so it passes 1100 Hz halfway, and the second half averages 650
    // Hz, giving 325 periods in 0.5 s. A slide by equal ratios would be near 632 Hz halfway and
    // fail both checks.
    const std::size_t half = slide.samples.size() / 2;
    EXPECT_NEAR(RisingCrossings(slide.samples, 0, half), 775, 10);  // mean of 2000..1100 over 0.5 s
    EXPECT_NEAR(RisingCrossings(slide.samples, half, slide.samples.size()), 325, 10);

    // An arpeggio an octave up doubles the rate for its second step.
    const AudioClip arp = Synth(R"({"wave": "square", "frequency": 400, "duration": 0.2,
                                    "arpeggio": {"steps": [0, 12], "step_time": 0.1}})");
    EXPECT_NEAR(RisingCrossings(arp.samples, 0, kRate / 10), 40, 1);
    EXPECT_NEAR(RisingCrossings(arp.samples, kRate / 10, kRate / 5), 80, 1);
}

// A bright square or saw folds its harmonics above half the sample rate back down as tones that
// are not in the note; the band-limited edges keep those far below the note's own harmonics.
TEST(AudioSynth, SquareAndSawKeepTheirFoldedHarmonicsFarBelowTheNote) {
    // At 1750 Hz the 17th harmonic (29750 Hz) folds to 18250 Hz, between the true harmonics.
    for (const char* wave : {"square", "saw"}) {
        SCOPED_TRACE(wave);
        const AudioClip clip =
            Synth(std::string(R"({"wave": ")") + wave + R"(", "frequency": 1750, "duration": 1, "volume": 0.5})");
        // Both levels come from the same function over the same samples, so their ratio is what
        // counts. 18250 Hz lies between the 10th harmonic at 17500 and the 11th at 19250.
        const double note = eng::levels::Tone(clip.samples, 1750.0, kRate);
        const double folded = eng::levels::Tone(clip.samples, 18250.0, kRate);
        // Unlimited, the fold would stand about 25 dB below the note (its harmonic's 1/17).
        EXPECT_LT(folded, note * 0.025) << "more than 32 dB below the note";
    }
}

TEST(AudioSynth, EnvelopeRisesDecaysHoldsAndReleases) {
    SynthVoice v;
    v.attack = 0.1f;
    v.decay = 0.2f;
    v.sustain = 0.5f;
    v.release = 0.4f;
    // The attack ends at 0.1 s, the decay reaches 0.5 at 0.3 s, the level holds until 0.6 s and
    // the release ends at 1.0 s. At 0.2 s the decay is half done, giving 0.75; at 0.8 s the
    // release is half done, giving 0.25.
    const float releaseAt = 0.6f;
    struct Point {
        float time, level;
    };
    // The last point lies past the release, where the level must stay at 0 and not go negative.
    // The check after the loop releases at 0.05 s, with the attack at 0.5; 0.2 s into the 0.4 s
    // release leaves 0.25.
    for (const Point p :
         {Point{0.0f, 0.0f}, Point{0.05f, 0.5f}, Point{0.1f, 1.0f}, Point{0.2f, 0.75f}, Point{0.3f, 0.5f},
          Point{0.5f, 0.5f}, Point{0.8f, 0.25f}, Point{1.0f, 0.0f}, Point{1.5f, 0.0f}})
        EXPECT_NEAR(AudioSynth::Envelope(v, p.time, releaseAt), p.level, 1e-5f) << "at " << p.time;

    // A release that comes during the attack falls from where the attack had got to.
    EXPECT_NEAR(AudioSynth::Envelope(v, 0.25f, 0.05f), 0.5f * (1.0f - 0.2f / 0.4f), 1e-5f);

    // The same shape in a rendered clip: a square wave shows the envelope directly.
    const AudioClip clip = Synth(R"({"wave": "square", "frequency": 100, "duration": 1, "volume": 1,
                                     "attack": 0.1, "decay": 0.2, "sustain": 0.5, "release": 0.4})");
    EXPECT_LT(Peak(clip.samples, 0, kRate / 100), 0.11f);
    EXPECT_NEAR(Peak(clip.samples, kRate * 4 / 10, kRate / 2), 0.5f, 1e-3f);
    // In a clip the release lies inside the duration: it starts at 1 - 0.4 = 0.6 s, and by 0.99 s
    // only 0.5 x 0.01 / 0.4 = 0.0125 is left.
    EXPECT_LT(Peak(clip.samples, kRate - kRate / 100, kRate), 0.03f);
}

TEST(AudioSynth, NoteNames) {
    struct Case {
        const char* name;
        float hz;
    };
    // The octave number belongs to the letter, so Cb4 is a semitone below C4 and equals B3, not
    // B4.
    for (const Case c :
         {Case{"A4", 440.0f}, Case{"A0", 27.5f}, Case{"C4", 261.6256f}, Case{"C#4", 277.1826f}, Case{"Db4", 277.1826f},
          Case{"B3", 246.9417f}, Case{"Cb4", 246.9417f}, Case{"C8", 4186.009f}}) {
        float hz = 0.0f;
        ASSERT_TRUE(AudioSynth::NoteFrequency(c.name, hz)) << c.name;
        EXPECT_NEAR(hz, c.hz, 0.01f) << c.name;
    }
    float hz = 0.0f;
    for (const char* bad : {"H4", "C9", "c4", "A", "A#", "A##4", "4", "", "C-1"})
        EXPECT_FALSE(AudioSynth::NoteFrequency(bad, hz)) << bad;
}

TEST(AudioSynth, SequencesPlaceNotesOnTheGridAndWrapTheirTails) {
    // 120 beats a minute, 4 steps a beat: 0.125 s a step; 8 steps = 1 s.
    const AudioClip loop = Synth(R"({"kind": "sequence", "tempo": 120, "steps_per_beat": 4, "steps": 8,
        "tracks": [{"instrument": {"wave": "square", "volume": 0.5, "release": 0.25},
                    "pattern": ". . . . A4 - . C5"}]})");
    // The loop is exactly 8 steps long: the release of the last note is mixed into the start and
    // does not lengthen the clip.
    ASSERT_EQ(loop.samples.size(), static_cast<std::size_t>(kRate));
    const std::size_t step = kRate / 8;
    // The tail of C5 (step 7, held one step, then 0.25 s of release) wraps into steps 0 and 1.
    EXPECT_GT(Peak(loop.samples, 0, step / 2), 0.2f);
    // C5 ends with the loop and its 0.25 s release covers two steps, so all sound must be gone
    // from step 2 until A4 starts at step 4.
    EXPECT_EQ(Peak(loop.samples, 2 * step + 10, 4 * step), 0.0f);
    // A4 sounds for two steps at its own pitch, then releases.
    EXPECT_NEAR(RisingCrossings(loop.samples, 4 * step, 6 * step), 110, 1);
    // The "-" holds A4 through steps 4 and 5, and 0.25 s at 440 Hz makes the 110 crossings. Its
    // release runs from step 6 to step 8, so at 6.5 a quarter of it is done: 0.5 x 0.75 = 0.375.
    EXPECT_EQ(Peak(loop.samples, 4 * step, 6 * step), 0.5f);
    // Halfway through its two-step release (before C5 comes in) it is at three quarters.
    EXPECT_NEAR(Peak(loop.samples, 6 * step + step / 2 - 20, 6 * step + step / 2), 0.375f, 0.01f);

    // A short pattern repeats to fill the loop.
    const AudioClip drums = Synth(R"({"kind": "sequence", "tempo": 120, "steps": 8,
        "tracks": [{"instrument": {"wave": "noise", "decay": 0.05, "sustain": 0}, "pattern": "C6 ."}]})");
    // The two-step pattern plays four times. The noise decays to 0 in 0.05 s, well within a 0.125
    // s step, so each even step sounds at its start and each odd step is silent throughout. No
    // steps_per_beat is given, yet the steps are as long as above, so the default is 4.
    for (std::size_t s = 0; s < 8; s += 2) EXPECT_GT(Peak(drums.samples, s * step, s * step + 500), 0.05f) << s;
    for (std::size_t s = 1; s < 8; s += 2) EXPECT_EQ(Peak(drums.samples, s * step, (s + 1) * step), 0.0f) << s;
}

TEST(AudioClipFile, BrokenFilesGiveSilenceAndOneLineNamingFileAndField) {
    struct Case {
        const char* text;
        const char* field;  // expected in the line
    };
    // Nested fields are named by their path, with tracks counted from 0 but pattern steps from 1:
    // H4, the second entry of "C4 H4", is step 2 of tracks[0]. The hold in "C4 . -" follows a
    // rest, so there is no note for it to extend.
    const std::vector<Case> cases = {
        {"{\"wave\": \"square\", \"frequency\": 440,", "not valid JSON"},
        {"[1, 2]", "must be an object"},
        {R"({"frequency": 440, "duration": 0.1})", "\"wave\" is missing"},
        {R"({"wave": "piano", "frequency": 440, "duration": 0.1})", "\"wave\""},
        {R"({"wave": "sine", "duration": 0.1})", "\"frequency\" is missing"},
        {R"({"wave": "sine", "frequency": -5, "duration": 0.1})", "\"frequency\""},
        {R"({"wave": "sine", "frequency": 30000, "duration": 0.1})", "\"frequency\""},
        {R"({"wave": "sine", "frequency": 440, "duration": "long"})", "\"duration\""},
        {R"({"wave": "sine", "frequency": 440, "duration": 0})", "\"duration\""},
        {R"({"wave": "sine", "frequency": 440, "duration": 900})", "\"duration\""},
        {R"({"wave": "sine", "frequency": 440, "duration": 0.1, "sustain": 2})", "\"sustain\""},
        {R"({"wave": "sine", "frequency": 440, "duration": 0.1, "vibrato": {"depth": 1}})", "\"vibrato.rate\""},
        {R"({"wave": "sine", "frequency": 440, "duration": 0.1, "arpeggio": {"steps": [], "step_time": 0.1}})",
         "\"arpeggio.steps\""},
        {R"({"wave": "sine", "frequency": 440, "duration": 0.1, "repeat": {"count": 1000, "interval": 0.1}})",
         "\"repeat.count\""},
        {R"({"kind": "song"})", "\"kind\""},
        {R"({"kind": "sequence", "tempo": 120, "tracks": []})", "\"tracks\""},
        {R"({"kind": "sequence", "tracks": [{"instrument": {"wave": "sine"}, "pattern": "C4"}]})", "\"tempo\""},
        {R"({"kind": "sequence", "tempo": 120, "tracks": [{"instrument": {"wave": "sine"}, "pattern": "C4 H4"}]})",
         "\"tracks[0].pattern\": step 2 \"H4\""},
        {R"({"kind": "sequence", "tempo": 120, "tracks": [{"instrument": {"wave": "sine"}, "pattern": "C4 . -"}]})",
         "holds no note"},
        {R"({"kind": "sequence", "tempo": 120, "tracks": [{"pattern": "C4"}]})", "\"tracks[0].instrument\" is missing"},
        {R"({"kind": "sequence", "tempo": 120,
             "tracks": [{"instrument": {"wave": "sine"}, "pattern": "C4"}, {"instrument": {"wave": "sine", "volume": 3}, "pattern": "C4"}]})",
         "\"tracks[1].instrument.volume\""},
        {R"({"kind": "sequence", "tempo": 1, "steps": 4096, "tracks": [{"instrument": {"wave": "sine"}, "pattern": "C4"}]})",
         "longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, so the single line expected below belongs to this text
        // alone.
        LogCapture cap;
        AudioClip clip;
        EXPECT_FALSE(AudioClipFile::Parse(c.text, "sfx/broken.json", "sfx/broken", clip));
        // A failed parse leaves the clip empty but named, which lets the library keep it as
        // silence.
        EXPECT_TRUE(clip.empty());
        EXPECT_EQ(clip.name, "sfx/broken");
        ASSERT_EQ(cap.Lines().size(), 1u);
        EXPECT_EQ(cap.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(cap.Lines()[0].text.find("sfx/broken.json"), std::string::npos) << cap.Lines()[0].text;
        EXPECT_NE(cap.Lines()[0].text.find(c.field), std::string::npos) << cap.Lines()[0].text;
    }
}

TEST(AudioClipFile, UnknownFieldsAreWarnedAboutButTheClipStillPlays) {
    LogCapture cap;
    AudioClip clip;
    EXPECT_TRUE(AudioClipFile::Parse(R"({"wave": "sine", "frequency": 440, "duration": 0.1, "atack": 0.1,
                                         "vibrato": {"depth": 1, "rate": 5, "speed": 2}})",
                                     "sfx/typo.json", "sfx/typo", clip));
    EXPECT_FALSE(clip.empty());
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "\"atack\""));
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "\"vibrato.speed\""));
}

TEST(AudioLibrary, LoadsAFolderByRelativeNameAndCoversForMissingClips) {
    // The process id keeps test runs at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("quellmoor-audio-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sfx" / "weapons");
    // Each temporary stream closes at the end of its statement, so the text is written out before
    // the folder is loaded.
    std::ofstream(dir / "sfx" / "step.json") << R"({"wave": "noise", "frequency": 900, "duration": 0.05})";
    std::ofstream(dir / "sfx" / "weapons" / "shot.json") << R"({"wave": "saw", "frequency": 90, "duration": 0.2})";
    std::ofstream(dir / "sfx" / "broken.json") << "{";
    std::ofstream(dir / "notes.md") << "not a clip";

    World world;
    AudioLibrary& library = world.GetService<AudioLibrary>();
    {
        LogCapture cap;
        // The return value counts problems, not clips: broken.json is the one here, and notes.md
        // is passed over.
        EXPECT_EQ(library.LoadFolder(dir), 1);
        EXPECT_EQ(cap.Count("broken.json"), 1u);
    }
    // These are step, shot and broken: a file that fails to parse is still registered under its
    // name.
    EXPECT_EQ(library.size(), 3u);
    ASSERT_NE(library.Find("sfx/step"), nullptr);
    EXPECT_EQ(library.Find("sfx/step")->Frames(), static_cast<std::size_t>(kRate / 20));
    EXPECT_EQ(library.Find("sfx/weapons/shot")->name, "sfx/weapons/shot");
    EXPECT_TRUE(library.Find("sfx/broken")->empty());

    LogCapture cap;
    // For an unknown name Get returns an empty clip, so the caller has something to play, and logs
    // the name the first time. Asking does not register the name, so Find still gives null
    // afterwards.
    const AudioClip* missing = library.Get("sfx/nothing");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->empty());
    library.Get("sfx/nothing");
    EXPECT_EQ(cap.Count("sfx/nothing"), 1u);  // once per name
    EXPECT_EQ(library.Find("sfx/nothing"), nullptr);

    EXPECT_EQ(library.LoadFolder(dir / "absent"), 1);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "absent"));
    std::filesystem::remove_all(dir);
}

TEST(AudioLibrary, TheShippedClipsAreAllValid) {
    World world;
    AudioLibrary& library = world.GetService<AudioLibrary>();
    LogCapture cap;
    EXPECT_EQ(library.LoadFolder(std::string(QM_SOURCE_ASSETS) + "/audio"), 0);
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(cap.Lines().empty()) << cap.Lines().front().text;
    // The checks above cover only the files that were found; looking names up also catches a clip
    // that was deleted or renamed.
    for (const char* name : {"sfx/step", "sfx/gunshot", "sfx/knife_swing", "sfx/pickup", "music/example_loop"}) {
        ASSERT_NE(library.Find(name), nullptr) << name;
        EXPECT_FALSE(library.Find(name)->empty()) << name;
    }
}
