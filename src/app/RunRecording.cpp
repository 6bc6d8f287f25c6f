/*
 * Turns the facts a run depends on into header lines and reads them back, and cuts a recording
 * into the parts that separate processes played. RecordingHeader::Lines and RecordingHeader::Read
 * mirror each other, so a key added to one needs the other, while a resumed segment's keys are
 * parsed apart in ReadSegmentLine. SettingKeys is the one list of settings that may pass, used
 * both to collect them and to check what a file brings in. Parsing stops at the first bad value
 * with an error, so a caller gets a whole result or none.
 */
#include "app/RunRecording.hpp"

#include <algorithm>
#include <charconv>

#include "app/CommandLine.hpp"
#include "core/ControlBindings.hpp"
#include "core/PreferenceKeys.hpp"
#include "core/SaveVersions.hpp"
#include "doors/GameTypes.hpp"
#include "engine/store/PreferenceStore.hpp"
#include "services/LocalDate.hpp"

namespace qm {

namespace {

constexpr std::string_view kMarker = "quellmoor recording";

// The result is a view into t_Text, so it lives no longer than that text. The '\r' is stripped at
// the back so that files with CRLF line ends read like those with LF.
std::string_view Trim(std::string_view t_Text) {
    while (!t_Text.empty() && (t_Text.front() == ' ' || t_Text.front() == '\t')) t_Text.remove_prefix(1);
    while (!t_Text.empty() && (t_Text.back() == ' ' || t_Text.back() == '\t' || t_Text.back() == '\r'))
        t_Text.remove_suffix(1);
    return t_Text;
}

// The number must fill the whole text: "12x", "+5", " 5" and an empty text fail, and so does "-1"
// for the unsigned seed. After a failure t_Out may still have changed ("12x" leaves 12 in it), so
// callers must drop it.
template <class T>
bool Number(std::string_view t_Text, T& t_Out) {
    const auto [end, ec] = std::from_chars(t_Text.data(), t_Text.data() + t_Text.size(), t_Out);
    return ec == std::errc() && end == t_Text.data() + t_Text.size();
}

// Matches the exact lower-case words that RecordingHeader::Lines writes; "1" or "True" is a bad
// value.
bool Flag(std::string_view t_Text, bool& t_Out) {
    if (t_Text != "true" && t_Text != "false") return false;
    t_Out = t_Text == "true";
    return true;
}

// The settings keys of the keys of every action, then the other recorded settings.
std::vector<std::string> SettingKeys() {
    // The order here is the order in which RecordedSettings writes the lines. Slots count from 1,
    // so the first key of the action named Fire gives the "Key_Fire_1" of the header's example.
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < ControlBindings::kActions; ++i) {
        const std::string name(ControlBindings::ActionName(static_cast<ControlAction>(i)));
        for (int slot = 1; slot <= ControlBindings::kKeySlots; ++slot)
            keys.push_back(std::string(PreferenceKeys::kKeyBindingPrefix) + name + "_" + std::to_string(slot));
    }
    keys.emplace_back(PreferenceKeys::kFireButton);
    keys.emplace_back(PreferenceKeys::kFollowMode);
    return keys;
}

// These two are stored as integers and the key bindings as strings; reading, checking and writing
// back must agree on that.
bool IsNumberSetting(std::string_view t_Key) {
    return t_Key == PreferenceKeys::kFireButton || t_Key == PreferenceKeys::kFollowMode;
}

// "setting KEY VALUE": a recorded setting's key, and for a number setting a number.
bool ReadSetting(std::string_view t_Value, std::vector<std::pair<std::string, std::string>>& t_Out) {
    // Splits at the first space, so a value may hold spaces itself. A key without a value gets an
    // empty one, which passes for a key binding but fails for a number setting. A key outside the
    // list makes the line bad and so refuses the recording.
    const std::size_t space = t_Value.find(' ');
    const std::string_view key = t_Value.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? "" : Trim(t_Value.substr(space + 1));
    if (!IsRecordedSetting(key)) return false;
    int number = 0;
    if (IsNumberSetting(key) && !Number(value, number)) return false;
    t_Out.emplace_back(std::string(key), std::string(value));
    return true;
}

// "screen WxH", a size a screen may have.
bool ReadScreen(std::string_view t_Value, int& t_Width, int& t_Height) {
    // "1152x648" splits at index 4 into 1152 and 648; a second 'x' makes the height fail as a
    // number. The outputs are set after both sides pass the range check, 16 to 16384 inclusive, so
    // a bad line leaves them as they were.
    const std::size_t x = t_Value.find('x');
    if (x == std::string_view::npos) return false;
    int width = 0, height = 0;
    if (!Number(t_Value.substr(0, x), width) || !Number(t_Value.substr(x + 1), height)) return false;
    if (width < 16 || height < 16 || width > 16384 || height > 16384) return false;
    t_Width = width;
    t_Height = height;
    return true;
}

// A resumed segment's start line; false for a bad value (other lines are notes).
bool ReadSegmentLine(std::string_view t_Key, std::string_view t_Value, RecordingSegment& t_Segment) {
    if (t_Key == "scene") {
        t_Segment.scene = std::string(t_Value);
        return !t_Value.empty();
    }
    if (t_Key == "touch") return Flag(t_Value, t_Segment.touch);
    if (t_Key == "screen") return ReadScreen(t_Value, t_Segment.screenWidth, t_Segment.screenHeight);
    if (t_Key == "autoplay") return Flag(t_Value, t_Segment.autoplay);
    if (t_Key == "setting") return ReadSetting(t_Value, t_Segment.settings);
    // An unknown key is no error, since a player's own note may stand among the start lines.
    return true;
}

}  // namespace

bool IsRecordedSetting(std::string_view t_Key) {
    for (const std::string& key : SettingKeys())
        if (key == t_Key) return true;
    return false;
}

std::vector<std::pair<std::string, std::string>> RecordedSettings(const eng::PreferenceStore& t_Preferences) {
    std::vector<std::pair<std::string, std::string>> settings;
    for (const std::string& key : SettingKeys()) {
        // A setting the player never stored gets no line, so the recording does not pass off a
        // default as a stored choice.
        if (!t_Preferences.HasKey(key)) continue;
        const std::string value =
            IsNumberSetting(key) ? std::to_string(t_Preferences.GetInt(key)) : t_Preferences.GetString(key);
        settings.emplace_back(key, value);
    }
    return settings;
}

void ApplyRecordedSettings(eng::PreferenceStore& t_Preferences,
                           const std::vector<std::pair<std::string, std::string>>& t_Settings) {
    // Settings not named in t_Settings keep what the store already holds. An unlisted key or an
    // unreadable number is skipped without an error, and of two entries for one key the later
    // wins.
    for (const auto& [key, value] : t_Settings) {
        if (!IsRecordedSetting(key)) continue;
        int number = 0;
        if (!IsNumberSetting(key))
            t_Preferences.SetString(key, value);
        else if (Number(std::string_view(value), number))
            t_Preferences.SetInt(key, number);
    }
}

std::optional<std::vector<RecordingSegment>> SplitRecording(std::string_view t_Text, std::string& t_Error) {
    // The first segment exists before anything is read, so even an empty text gives one segment
    // and segments.back() is valid throughout.
    std::vector<RecordingSegment> segments(1);
    bool inStart = false;  // within a resumed segment's start lines
    std::size_t pos = 0;
    int lineNumber = 0;
    while (pos < t_Text.size()) {
        // A last line without a newline makes find return npos, which min turns into the text's
        // size; pos then lands one past the end and the loop stops.
        const std::size_t end = std::min(t_Text.find('\n', pos), t_Text.size());
        const std::string_view raw = t_Text.substr(pos, end - pos);
        const std::string_view line = Trim(raw);
        pos = end + 1;
        ++lineNumber;
        const bool comment = !line.empty() && line.front() == '#';
        const std::string_view body = comment ? Trim(line.substr(1)) : std::string_view();
        const std::size_t space = body.find(' ');
        const std::string_view key = body.substr(0, space);
        const std::string_view value = space == std::string_view::npos ? "" : Trim(body.substr(space + 1));
        // The "# resume" line goes into no segment's text; it is kept as the new segment's resume
        // flag.
        if (comment && body == "resume") {
            segments.emplace_back().resume = true;
            inStart = true;
            continue;
        }
        // Taken afresh for each line, after the branch above, because emplace_back may move the
        // segments and leave an older reference dangling.
        RecordingSegment& segment = segments.back();
        if (comment && key == "frame") {
            long frame = 0;
            if (!Number(value, frame) || frame < 0) {
                t_Error = "line " + std::to_string(lineNumber) + " has a bad frame \"" + std::string(value) + "\"";
                return std::nullopt;
            }
            // Each note overwrites the one before, so after "# frame 300" and "# frame 600" the
            // segment holds 600. Notes are read in the first segment too.
            segment.lastFrame = frame;
        } else if (comment && key == "result") {
            // The first segment's header lines are not checked here, as inStart is still false for
            // them; RecordingHeader::Read does that. They just stay in the segment's text.
            segment.result = std::string(value);
        } else if (comment && inStart && !ReadSegmentLine(key, value, segment)) {
            t_Error = "line " + std::to_string(lineNumber) + " has a bad " + std::string(key) + " \"" +
                      std::string(value) + "\"";
            return std::nullopt;
        }
        // The first input line ends the start lines; blank lines and comments do not. A later "#
        // touch maybe" is then a plain note instead of an error.
        if (!comment && !line.empty()) inStart = false;
        // The untrimmed line is kept, comments included, and gets a newline even when the text's
        // last line had none.
        segment.text.append(raw);
        segment.text += '\n';
    }
    return segments;
}

std::string RecordingHeader::CurrentVersion() {
    // A game version of 0.1.0 with run save version 6 gives "0.1.0+6", so a change to either one
    // changes the whole string.
    return std::string(VersionNumber()) + "+" + std::to_string(static_cast<int>(kCurrentRunSave));
}

std::vector<std::string> RecordingHeader::Lines() const {
    // The marker has to come first, since Read gives up when the first comment is anything else.
    // Values that are not known get no line at all: a bare "scene", for one, would be refused on
    // reading.
    std::vector<std::string> lines{std::string(kMarker), "version " + version, "seed " + std::to_string(seed)};
    if (!playerClass.empty()) lines.push_back("class " + playerClass);
    if (!scene.empty()) lines.push_back("scene " + scene);
    lines.push_back("start-day " + std::to_string(startDay));
    lines.push_back(std::string("touch ") + (touch ? "true" : "false"));
    if (screenWidth > 0 && screenHeight > 0)
        lines.push_back("screen " + std::to_string(screenWidth) + "x" + std::to_string(screenHeight));
    lines.push_back(std::string("autoplay ") + (autoplay ? "true" : "false"));
    if (!dailyDate.empty()) {
        lines.push_back("daily " + dailyDate);
        lines.push_back(std::string("practice ") + (dailyPractice ? "true" : "false"));
    }
    for (const auto& [key, value] : settings) lines.push_back("setting " + key + " " + value);
    return lines;
}

// Checks that a version is there but does not compare it with CurrentVersion; that is left to the
// caller.
std::optional<RecordingHeader> RecordingHeader::Read(std::string_view t_Text, std::string& t_Error) {
    RecordingHeader header;
    bool marked = false, hasVersion = false, hasSeed = false;
    std::size_t pos = 0;
    int lineNumber = 0;
    // The header is the block of comment lines at the top.
    while (pos < t_Text.size()) {
        const std::size_t end = std::min(t_Text.find('\n', pos), t_Text.size());
        const std::string_view line = Trim(t_Text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        if (line.empty()) continue;
        // Blank lines are skipped, even above the marker, so the header ends at the first input
        // line and not at a gap.
        if (line.front() != '#') break;
        const std::string_view body = Trim(line.substr(1));
        if (marked && body == "resume") break;  // the header of the first segment only
        // The first comment decides whether this is a recording at all; any other text leaves
        // marked false and gives the error after the loop.
        if (!marked) {
            if (body != kMarker) break;
            marked = true;
            continue;
        }
        const std::size_t space = body.find(' ');
        const std::string_view key = body.substr(0, space);
        const std::string_view value = space == std::string_view::npos ? "" : Trim(body.substr(space + 1));
        bool ok = true;
        if (key == "version") {
            header.version = std::string(value);
            // Sets both flags at once; an empty version fails through ok right below, so
            // hasVersion matters later just for a header without the line.
            hasVersion = ok = !value.empty();
        } else if (key == "seed") {
            hasSeed = ok = Number(value, header.seed);
        } else if (key == "class") {
            // The name must be known and the class playable, but the header keeps the text as
            // written.
            const auto chosen = ParsePlayerClass(value);
            ok = chosen && IsPlayableClass(*chosen);
            header.playerClass = std::string(value);
        } else if (key == "scene") {
            header.scene = std::string(value);
            ok = !value.empty();
        } else if (key == "start-day") {
            // The range is tested after the number has parsed, because && stops at a failed
            // Number.
            ok = Number(value, header.startDay) && header.startDay >= 1 && header.startDay <= 28;
        } else if (key == "touch") {
            ok = Flag(value, header.touch);
        } else if (key == "screen") {
            ok = ReadScreen(value, header.screenWidth, header.screenHeight);
        } else if (key == "autoplay") {
            ok = Flag(value, header.autoplay);
        } else if (key == "daily") {
            const auto date = LocalDate::Parse(std::string(value));
            ok = date.has_value();
            // Stored in the date's own written form, not as the file's text.
            if (date) header.dailyDate = date->ToString();
        } else if (key == "practice") {
            ok = Flag(value, header.dailyPractice);
        } else if (key == "setting") {
            ok = ReadSetting(value, header.settings);
        }  // other comments are the player's own notes
        if (!ok) {
            t_Error = "line " + std::to_string(lineNumber) + " has a bad " + std::string(key) + " \"" +
                      std::string(value) + "\"";
            return std::nullopt;
        }
    }
    if (!marked) {
        t_Error = "it does not begin with \"# " + std::string(kMarker) + "\"";
        return std::nullopt;
    }
    // With both lines absent the error names the version.
    if (!hasVersion || !hasSeed) {
        t_Error = std::string("its header names no ") + (hasVersion ? "seed" : "version");
        return std::nullopt;
    }
    return header;
}

}  // namespace qm
