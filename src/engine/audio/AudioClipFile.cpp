/*
 * Turns the JSON text of a clip into either a lazily rendered sound or a streamed sequence. Parse
 * wraps the root object in a Fields reader, picks ReadSound or ReadSequence by kind, and both hand
 * the shared timbre fields to ReadTimbre. Anything unusable is thrown as a FormatError from
 * wherever it is found and caught in Parse, so the readers in between need no error returns.
 * Nested Fields objects share one list of unknown names, which is logged only once the whole file
 * has been accepted.
 */
#include "engine/audio/AudioClipFile.hpp"

#include <algorithm>
#include <limits>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/FileReader.hpp"
#include "engine/base/JsonReader.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {

using nlohmann::json;

constexpr float kNyquist = AudioClip::kSampleRate / 2.0f;
constexpr float kLongestSound = 30.0f;  // seconds: a sound effect
constexpr float kLongestLoop = 300.0f;  // seconds: a music or ambience loop
constexpr int kLongestPattern = 4096;   // steps

// The first thing wrong with a file; it ends the reading of that file.
struct FormatError {
    std::string message;
};

// A stream prints six significant digits, so a float limit such as 0.99f, which widens to about
// 0.99000001, still reads as 0.99 in the message.
std::string Range(double t_Low, double t_High) {
    std::ostringstream s;
    s << t_Low << " to " << t_High;
    return s.str();
}

// Reads the fields of one JSON object, naming them by their path in the file for messages, and
// remembering which ones were read so that the rest can be reported as unknown.
class Fields {
public:
    // Only references to the object and the unknown list are kept, so both must outlive the
    // reader. The check comes first because contains and items are meant for an object here; when
    // it throws, the destructor does not run for this reader.
    Fields(const json& t_Object, std::string t_Path, std::vector<std::string>& t_Unknown)
        : m_Object(t_Object), m_Path(std::move(t_Path)), m_Unknown(t_Unknown) {
        if (!m_Object.is_object()) throw FormatError{Describe("") + " must be an object"};
    }
    // Reporting unknown keys waits for destruction, when every read has been made. A key counts as
    // known only if Has or Get was called for it, so a new optional field must be asked for even
    // when its value is not needed, or it is listed as unknown.
    ~Fields() {
        for (const auto& [key, value] : m_Object.items())
            if (std::find(m_Used.begin(), m_Used.end(), key) == m_Used.end()) m_Unknown.push_back(Name(key));
    }
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    // Asking marks the key as used whether or not it is there. A key whose value is null counts as
    // present, so it goes on to the type check and is refused instead of taking the default.
    bool Has(const char* t_Key) {
        m_Used.emplace_back(t_Key);
        return m_Object.contains(t_Key);
    }
    const json& Get(const char* t_Key) {
        if (!Has(t_Key)) throw FormatError{Describe(t_Key) + " is missing"};
        // Indexing a const json with a key it lacks is undefined, so the Has test above has to
        // come first.
        return m_Object[t_Key];
    }

    // The default is returned without a range check; only a value from the file is tested.
    float Number(const char* t_Key, float t_Default, float t_Low, float t_High) {
        return Has(t_Key) ? RequiredNumber(t_Key, t_Low, t_High) : t_Default;
    }
    float RequiredNumber(const char* t_Key, float t_Low, float t_High) {
        const json& v = Get(t_Key);
        // The range is tested on the double, before narrowing to float, so a value such as 1e300
        // is refused here and never reaches the conversion.
        if (!v.is_number() || v.get<double>() < t_Low || v.get<double>() > t_High)
            throw FormatError{Describe(t_Key) + " must be a number from " + Range(t_Low, t_High)};
        return v.get<float>();
    }
    // A frequency: above 0 and at most half the sample rate.
    float Frequency(const char* t_Key) {
        const json& v = Get(t_Key);
        if (!v.is_number() || v.get<double>() <= 0.0 || v.get<double>() > kNyquist)
            throw FormatError{Describe(t_Key) + " must be a frequency above 0 and at most " +
                              std::to_string(static_cast<int>(kNyquist))};
        return v.get<float>();
    }
    // The value must be written as an integer: 4.0 is parsed as floating point and is refused.
    // t_High must not be negative, because the unsigned cast below would turn it into a huge
    // limit.
    int Integer(const char* t_Key, int t_Default, int t_Low, int t_High) {
        if (!Has(t_Key)) return t_Default;
        const json& v = m_Object[t_Key];
        // An unsigned number past the signed range (18446744073709551615) would wrap to -1.
        const bool huge = v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(t_High);
        if (!v.is_number_integer() || huge || v.get<std::int64_t>() < t_Low || v.get<std::int64_t>() > t_High)
            throw FormatError{Describe(t_Key) + " must be a whole number from " + Range(t_Low, t_High)};
        return v.get<int>();
    }
    std::string Text(const char* t_Key) {
        const json& v = Get(t_Key);
        if (!v.is_string()) throw FormatError{Describe(t_Key) + " must be a string"};
        return v.get<std::string>();
    }
    std::string Text(const char* t_Key, const std::string& t_Default) { return Has(t_Key) ? Text(t_Key) : t_Default; }

    std::string Name(const std::string& t_Key) const { return m_Path.empty() ? t_Key : m_Path + "." + t_Key; }
    // The root reader has an empty path, so an empty key there gives "the file", while a nested
    // one gives its full path, such as field "tracks[0].instrument".
    std::string Describe(const std::string& t_Key) const {
        const std::string n = t_Key.empty() ? m_Path : Name(t_Key);
        return n.empty() ? "the file" : "field \"" + n + "\"";
    }
    std::vector<std::string>& Unknown() { return m_Unknown; }

private:
    const json& m_Object;
    std::string m_Path;
    std::vector<std::string>& m_Unknown;
    std::vector<std::string> m_Used;
};

Waveform ReadWave(Fields& t_Fields) {
    static const std::pair<const char*, Waveform> kWaves[] = {{"square", Waveform::Square},
                                                              {"triangle", Waveform::Triangle},
                                                              {"saw", Waveform::Saw},
                                                              {"sine", Waveform::Sine},
                                                              {"noise", Waveform::Noise}};
    const std::string name = t_Fields.Text("wave");
    for (const auto& [text, wave] : kWaves)
        if (name == text) return wave;
    throw FormatError{t_Fields.Describe("wave") + " must be square, triangle, saw, sine or noise, not \"" + name +
                      "\""};
}

// The fields a sound effect and a sequence instrument share: the timbre and the envelope.
void ReadTimbre(Fields& t_Fields, SynthVoice& t_Voice) {
    t_Voice.wave = ReadWave(t_Fields);
    t_Voice.attack = t_Fields.Number("attack", 0.0f, 0.0f, kLongestSound);
    t_Voice.decay = t_Fields.Number("decay", 0.0f, 0.0f, kLongestSound);
    t_Voice.sustain = t_Fields.Number("sustain", 1.0f, 0.0f, 1.0f);
    t_Voice.release = t_Fields.Number("release", 0.0f, 0.0f, kLongestSound);
    t_Voice.volume = t_Fields.Number("volume", 0.5f, 0.0f, 1.0f);
    t_Voice.duty = t_Fields.Number("duty", 0.5f, 0.01f, 0.99f);
    // The lower limit of 0 keeps the cast to unsigned from wrapping.
    t_Voice.seed = static_cast<std::uint32_t>(t_Fields.Integer("seed", 1, 0, std::numeric_limits<int>::max()));
    if (t_Fields.Has("vibrato")) {
        Fields vibrato(t_Fields.Get("vibrato"), t_Fields.Name("vibrato"), t_Fields.Unknown());
        t_Voice.vibratoDepth = vibrato.RequiredNumber("depth", 0.0f, 12.0f);
        t_Voice.vibratoRate = vibrato.RequiredNumber("rate", 0.0f, 100.0f);
    }
    if (t_Fields.Has("arpeggio")) {
        Fields arpeggio(t_Fields.Get("arpeggio"), t_Fields.Name("arpeggio"), t_Fields.Unknown());
        const json& steps = arpeggio.Get("steps");
        if (!steps.is_array() || steps.empty() || steps.size() > 64)
            throw FormatError{arpeggio.Describe("steps") + " must be a list of 1 to 64 semitone offsets"};
        for (const json& s : steps) {
            if (!s.is_number() || s.get<double>() < -48.0 || s.get<double>() > 48.0)
                throw FormatError{arpeggio.Describe("steps") + " must hold numbers from -48 to 48"};
            t_Voice.arpeggio.push_back(s.get<float>());
        }
        t_Voice.arpeggioStep = arpeggio.RequiredNumber("step_time", 0.001f, kLongestSound);
    }
}

SynthVoice ReadSound(Fields& t_Fields) {
    SynthVoice voice;
    ReadTimbre(t_Fields, voice);
    voice.frequency = t_Fields.Frequency("frequency");
    // Without an end frequency both ends are equal, so the pitch has nowhere to glide.
    voice.frequencyEnd = t_Fields.Has("frequency_end") ? t_Fields.Frequency("frequency_end") : voice.frequency;
    voice.duration = t_Fields.RequiredNumber("duration", 0.001f, kLongestSound);
    if (t_Fields.Has("repeat")) {
        Fields repeat(t_Fields.Get("repeat"), t_Fields.Name("repeat"), t_Fields.Unknown());
        voice.repeatCount = repeat.Integer("count", 1, 1, 64);
        voice.repeatInterval = repeat.RequiredNumber("interval", 0.0f, 10.0f);
    }
    return voice;
}

// A pattern is one token a step: a note name starts a note, "-" holds the one before, "." rests;
// "|" may separate bars for the reader and counts for nothing.
std::vector<std::string> Tokens(const std::string& t_Pattern, const std::string& t_Field) {
    std::vector<std::string> tokens;
    std::istringstream in(t_Pattern);
    for (std::string token; in >> token;) {
        if (token == "|") continue;
        float ignored = 0.0f;
        // Only the yes or no matters here; Notes asks for the frequency again when it places the
        // note.
        const bool note = AudioSynth::NoteFrequency(token, ignored);
        if (!note && token != "-" && token != ".")
            throw FormatError{t_Field + ": step " + std::to_string(tokens.size() + 1) + " \"" + token +
                              "\" is not a note (like C4 or F#3), \"-\" or \".\""};
        if (token == "-" && (tokens.empty() || tokens.back() == "."))
            throw FormatError{t_Field + ": step " + std::to_string(tokens.size() + 1) + " \"-\" holds no note"};
        tokens.push_back(token);
    }
    if (tokens.empty()) throw FormatError{t_Field + " holds no steps"};
    if (tokens.size() > static_cast<std::size_t>(kLongestPattern))
        throw FormatError{t_Field + " is longer than " + std::to_string(kLongestPattern) + " steps"};
    return tokens;
}

// Lays a pattern over the loop, repeating it until the loop is full.
std::vector<SynthNote> Notes(const std::vector<std::string>& t_Tokens, int t_Steps) {
    std::vector<SynthNote> notes;
    bool holding = false;
    for (int s = 0; s < t_Steps; ++s) {
        const std::string& token = t_Tokens[static_cast<std::size_t>(s) % t_Tokens.size()];
        if (token == "-") {
            if (holding) ++notes.back().length;
        } else if (token == ".") {
            holding = false;
        } else {
            SynthNote note;
            note.step = s;
            AudioSynth::NoteFrequency(token, note.frequency);
            notes.push_back(note);
            holding = true;
        }
    }
    return notes;
}

SynthSequence ReadSequence(Fields& t_Fields) {
    SynthSequence sequence;
    sequence.tempo = t_Fields.RequiredNumber("tempo", 1.0f, 1000.0f);
    sequence.stepsPerBeat = t_Fields.Integer("steps_per_beat", 4, 1, 16);
    sequence.volume = t_Fields.Number("volume", 1.0f, 0.0f, 1.0f);
    const json& tracks = t_Fields.Get("tracks");
    if (!tracks.is_array() || tracks.empty())
        throw FormatError{t_Fields.Describe("tracks") + " must be a list of tracks"};

    // Patterns are kept aside until all tracks are read, because the default loop length is that
    // of the longest one.
    std::vector<std::vector<std::string>> patterns;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // The path is built from the bare word, which is right because ReadSequence is given the
        // root reader, whose own path is empty.
        const std::string path = "tracks[" + std::to_string(i) + "]";
        Fields track(tracks[i], path, t_Fields.Unknown());
        SynthTrack synth;
        Fields instrument(track.Get("instrument"), track.Name("instrument"), t_Fields.Unknown());
        ReadTimbre(instrument, synth.instrument);
        synth.slide = track.Number("slide", 0.0f, -48.0f, 48.0f);
        patterns.push_back(Tokens(track.Text("pattern"), track.Describe("pattern")));
        sequence.tracks.push_back(std::move(synth));
    }
    std::size_t longest = 0;
    for (const auto& p : patterns) longest = std::max(longest, p.size());
    // The default lies within the limits, as Tokens returns between 1 and kLongestPattern steps.
    // With patterns of 16 and 4 steps the loop is 16 steps long and the shorter pattern plays four
    // times.
    sequence.steps = t_Fields.Integer("steps", static_cast<int>(longest), 1, kLongestPattern);
    // The step limit alone does not bound the time, since a slow tempo stretches each step; this
    // check needs tempo, steps per beat and steps to be set already.
    if (sequence.StepSeconds() * static_cast<float>(sequence.steps) > kLongestLoop)
        throw FormatError{"the loop is longer than " + std::to_string(static_cast<int>(kLongestLoop)) + " seconds"};
    for (std::size_t i = 0; i < patterns.size(); ++i) sequence.tracks[i].notes = Notes(patterns[i], sequence.steps);
    return sequence;
}

}  // namespace

bool AudioClipFile::Parse(std::string_view t_Text, const std::string& t_Source, const std::string& t_Name,
                          AudioClip& t_Clip) {
    // Replacing the clip first means each failing return leaves it named but without sound,
    // whatever it held before.
    t_Clip = AudioClip{t_Name, {}};
    std::string error;
    const std::optional<json> parsed = JsonReader::Parse(t_Text, error);
    if (!parsed) {
        Log::Error("[AudioClipFile] " + t_Source + ": " + error + "; the clip is silent");
        return false;
    }
    const json& root = *parsed;
    std::vector<std::string> unknown;
    try {
        // The reader lives inside the try block so that its destructor has added the root's
        // unknown keys before the warnings below go through the list.
        Fields fields(root, "", unknown);
        const std::string kind = fields.Text("kind", "sound");
        if (kind == "sound") {
            t_Clip.sound = std::make_shared<LazySound>(ReadSound(fields));
        } else if (kind == "sequence") {
            t_Clip.stream = std::make_shared<SequenceStream>(ReadSequence(fields));
        } else {
            throw FormatError{"field \"kind\" must be \"sound\" or \"sequence\", not \"" + kind + "\""};
        }
    } catch (const FormatError& e) {
        t_Clip.sound.reset();
        Log::Error("[AudioClipFile] " + t_Source + ": " + e.message + "; the clip is silent");
        return false;
    } catch (const json::exception& e) {
        t_Clip.sound.reset();
        Log::Error("[AudioClipFile] " + t_Source + ": holds a value of the wrong kind (" + e.what() +
                   "); the clip is silent");
        return false;
    }
    for (const std::string& field : unknown)
        Log::Warning("[AudioClipFile] " + t_Source + ": unknown field \"" + field + "\" ignored");
    return true;
}

bool AudioClipFile::Load(const std::filesystem::path& t_Path, const std::string& t_Name, AudioClip& t_Clip) {
    std::string text;
    std::string error;
    if (!FileReader::Read(t_Path, text, error)) {
        t_Clip = AudioClip{t_Name, {}};
        Log::Error("[AudioClipFile] " + t_Path.string() + ": " + error + "; the clip is silent");
        return false;
    }
    return Parse(text, t_Path.string(), t_Name, t_Clip);
}

}  // namespace eng
