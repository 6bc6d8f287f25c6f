/*
 * Turns script text into a list of events sorted by frame, and single events back into text. Parse
 * cuts the text into lines, drops what follows a "#", splits the rest into words and reads the
 * frame number; ReadEvent then fills a ScriptEvent from the other words or gives a reason why it
 * cannot. A line with a reason ends up in m_Errors, a good one in m_Events. Load puts a file read
 * in front of Parse. Line goes the other way, so a change to the form of an event in ReadEvent
 * needs the same change there.
 */
#include "engine/platform/headless/InputScript.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/base/Compat.hpp"
#include "engine/base/FileReader.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/KeyNames.hpp"

namespace eng {

namespace {

// The words are views into t_Line, not copies, so they are valid only while the caller's text
// lives. A carriage return counts as a blank, which lets files with Windows line ends parse like
// others.
std::vector<std::string_view> Words(std::string_view t_Line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < t_Line.size()) {
        while (i < t_Line.size() && (t_Line[i] == ' ' || t_Line[i] == '\t' || t_Line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < t_Line.size() && t_Line[i] != ' ' && t_Line[i] != '\t' && t_Line[i] != '\r') ++i;
        // Blanks at the end of a line leave i equal to start; without this test they would add an
        // empty word.
        if (i > start) words.push_back(t_Line.substr(start, i - start));
    }
    return words;
}

// The whole word has to be the number: "12x" stops from_chars at the x, so end falls short and the
// word is refused. A number too big for a long comes back as an error in ec.
std::optional<long> ParseFrame(std::string_view t_Word) {
    long value = 0;
    const auto [end, ec] = std::from_chars(t_Word.data(), t_Word.data() + t_Word.size(), value);
    if (ec != std::errc() || end != t_Word.data() + t_Word.size() || value < 0 || value > ScriptEvent::kLastFrame)
        return std::nullopt;
    return value;
}

// Refusing anything not finite matters to the callers: a nan would pass a range check such as
// abs(x) > 1, as every such comparison with it is false.
std::optional<float> ParseNumber(std::string_view t_Word) {
    float value = 0.0f;
    const auto [end, ec] = FromChars(t_Word.data(), t_Word.data() + t_Word.size(), value);
    if (ec != std::errc() || end != t_Word.data() + t_Word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> ParseFlag(std::string_view t_Word) {
    if (t_Word == "true" || t_Word == "1" || t_Word == "on") return true;
    if (t_Word == "false" || t_Word == "0" || t_Word == "off") return false;
    return std::nullopt;
}

std::optional<bool> ParseDownUp(std::string_view t_Word) {
    if (t_Word == "down") return true;
    if (t_Word == "up") return false;
    return std::nullopt;
}

// "%20" and the like back to their characters; nullopt for a broken escape or a character a
// player cannot type.
std::optional<std::string> Unescape(std::string_view t_Word) {
    std::string text;
    for (std::size_t i = 0; i < t_Word.size(); ++i) {
        char c = t_Word[i];
        if (c == '%') {
            int code = 0;
            // Two digits must follow the "%". In "%2" i is 0 and the size 2, so 2 >= 2 refuses it;
            // in "%20" the size is 3 and it goes on.
            if (i + 2 >= t_Word.size()) return std::nullopt;
            // Reads at most two hex digits: "%41" gives 65, an "A". In "%4g" reading stops after
            // one digit and the test of end refuses it.
            const auto [end, ec] = std::from_chars(t_Word.data() + i + 1, t_Word.data() + i + 3, code, 16);
            if (ec != std::errc() || end != t_Word.data() + i + 3) return std::nullopt;
            c = static_cast<char>(code);
            // Steps to the second digit; the loop's own ++i then moves past it.
            i += 2;
        }
        // Tested after the escape is decoded, so "%0A" cannot bring in a line break. Bytes above
        // 127 fail too: they are below a space where char is signed and above "~" where it is not.
        if (c < ' ' || c > '~') return std::nullopt;
        text.push_back(c);
    }
    return text;
}

// Reads the event after the frame number; returns the reason when the words make no event.
std::string ReadEvent(const std::vector<std::string_view>& w, ScriptEvent& e) {
    using Kind = ScriptEvent::Kind;
    // Parse calls this only with two words or more, so w[1] exists. Later words are read only
    // after n has been checked, and an empty string returned means the event was read.
    const std::string_view what = w[1];
    const std::size_t n = w.size();
    if (what == "quit") {
        if (n != 2) return "\"quit\" takes nothing after it";
        e.kind = Kind::Quit;
        return {};
    }
    if (what == "delta") {
        // A wrong number of words becomes the same nullopt as an unreadable number, so one message
        // serves both. The other events below use the same pattern.
        const auto seconds = n == 3 ? ParseNumber(w[2]) : std::nullopt;
        if (!seconds || !(*seconds > 0.0f) || *seconds > 1.0f)
            return "\"delta\" takes a frame step above 0 and at most 1 second";
        e.kind = Kind::Delta;
        e.seconds = *seconds;
        return {};
    }
    if (what == "text") {
        const auto text = n == 3 ? Unescape(w[2]) : std::nullopt;
        if (!text)
            return "expected \"text CHARACTERS\": printable ASCII, with %20 for a space, %23 for # and %25 for %";
        e.kind = Kind::Text;
        e.text = *text;
        return {};
    }
    if (what == "focus" || what == "pause") {
        const auto flag = n == 3 ? ParseFlag(w[2]) : std::nullopt;
        if (!flag) return "expected \"" + std::string(what) + " true\" or \"" + std::string(what) + " false\"";
        e.kind = what == "focus" ? Kind::Focus : Kind::Pause;
        e.value = *flag;
        return {};
    }
    if (what == "key") {
        const auto held = n == 4 ? ParseDownUp(w[2]) : std::nullopt;
        if (!held) return "expected \"key down NAME\" or \"key up NAME\"";
        const auto key = KeyFromName(w[3]);
        if (!key) return "unknown key \"" + std::string(w[3]) + "\"";
        e.kind = Kind::Key;
        e.key = *key;
        e.value = *held;
        return {};
    }
    if (what == "pad") {
        // The stick form is tried first because it alone has five words. A stick line with another
        // count falls through to the button forms and gets the message that lists all three.
        if (n == 5 && w[2] == "stick") {
            const auto x = ParseNumber(w[3]), y = ParseNumber(w[4]);
            if (!x || !y || std::abs(*x) > 1.0f || std::abs(*y) > 1.0f) return "the stick takes two numbers in -1..1";
            e.kind = Kind::PadStick;
            e.position = {*x, *y};
            return {};
        }
        const auto held = n == 4 ? ParseDownUp(w[2]) : std::nullopt;
        if (!held) return "expected \"pad down BUTTON\", \"pad up BUTTON\" or \"pad stick X Y\"";
        const auto button = PadButtonFromName(w[3]);
        if (!button) return "unknown pad button \"" + std::string(w[3]) + "\"";
        e.kind = Kind::Pad;
        e.button = *button;
        e.value = *held;
        return {};
    }
    if (what == "pointer") {
        if (n < 3) return "expected \"pointer down X Y\", \"pointer move X Y\" or \"pointer up\"";
        const std::string_view action = w[2];
        if (action != "down" && action != "up" && action != "move")
            return "unknown pointer action \"" + std::string(action) + "\"";
        // Only "up" may leave the position out. "pointer up" has n = 3 and passes, "pointer down"
        // has n = 3 and fails, and "pointer up 5" has n = 4, which fails for every action.
        const bool needsPosition = action != "up";
        if (n == 5) {
            const auto x = ParseNumber(w[3]), y = ParseNumber(w[4]);
            if (!x || !y) return "pointer positions are two numbers";
            // Stays false for a bare "pointer up"; ScriptPlayer then lets go at the place where
            // the pointer already is.
            e.hasPosition = true;
            e.position = {*x, *y};
        } else if (n != 3 || needsPosition) {
            return "\"pointer " + std::string(action) + "\" takes " + (needsPosition ? "" : "nothing or ") + "\"X Y\"";
        }
        // A move leaves value false, which does not mean released: ScriptPlayer takes the held
        // state of a move from the Input.
        e.kind = action == "move" ? Kind::PointerMove : Kind::Pointer;
        e.value = action == "down";
        return {};
    }
    return "unknown event \"" + std::string(what) + "\"";
}

}  // namespace

InputScript InputScript::Parse(std::string_view t_Text, std::string_view t_Source) {
    InputScript script;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    // With <= an empty text still makes one pass, as does the empty piece after a final line
    // break. Both give no words and are skipped. The loop ends because pos is set to one past the
    // line's end.
    while (pos <= t_Text.size()) {
        // find gives npos on a last line without a line break; min turns that into the end of the
        // text.
        const std::size_t end = std::min(t_Text.find('\n', pos), t_Text.size());
        const std::string_view line = t_Text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before any continue, so blank, comment and faulty lines count too and the errors
        // name the line an editor shows.
        ++lineNumber;
        const std::size_t hash = line.find('#');
        // Without a "#" hash is npos and substr takes the whole line. The cut also falls inside a
        // word, which is why text events write the character as %23.
        const std::vector<std::string_view> words = Words(line.substr(0, hash));
        if (words.empty()) continue;
        const auto fail = [&](const std::string& t_Reason) {
            script.m_Errors.push_back(std::string(t_Source) + ":" + std::to_string(lineNumber) + ": " + t_Reason);
        };
        const auto frame = ParseFrame(words[0]);
        if (!frame) {
            fail("a line starts with a frame number from 0 to " + std::to_string(ScriptEvent::kLastFrame) + ", not \"" +
                 std::string(words[0]) + "\"");
            continue;
        }
        if (words.size() < 2) {
            fail("no event after the frame number");
            continue;
        }
        ScriptEvent event;
        event.frame = *frame;
        const std::string reason = ReadEvent(words, event);
        if (!reason.empty()) {
            fail(reason);
            continue;
        }
        script.m_Events.push_back(event);
    }
    // Lines may stand in any frame order in the file, but ScriptPlayer walks the events with one
    // index and needs them sorted. The sort must be stable, or a key's down and up in the same
    // frame could swap.
    std::stable_sort(script.m_Events.begin(), script.m_Events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

// Only a failed read gives nullopt and sets t_Error. Lines that cannot be parsed do not fail the
// load; they are in the returned script's Errors().
std::optional<InputScript> InputScript::Load(const std::string& t_Path, std::string& t_Error) {
    std::string text;
    std::string why;
    if (!FileReader::Read(t_Path, text, why)) {
        t_Error = "cannot read input script \"" + t_Path + "\": it " + why;
        return std::nullopt;
    }
    return Parse(text, t_Path);
}

namespace {

// Nine significant digits read back as the same float.
std::string Number(float t_Value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(t_Value));
    return text;
}

const char* DownUp(bool t_Held) { return t_Held ? "down" : "up"; }

// The reverse of Unescape for printable ASCII. A space would split the word, "#" would start a
// comment and "%" would start an escape, so these three are written as codes.
std::string Escape(const std::string& t_Text) {
    std::string word;
    for (const char c : t_Text) {
        if (c == ' ' || c == '#' || c == '%') {
            // Room for "%", two hex digits and the closing zero.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            word += code;
        } else {
            word.push_back(c);
        }
    }
    return word;
}

}  // namespace

std::string InputScript::Line(const ScriptEvent& e) {
    using Kind = ScriptEvent::Kind;
    std::string line = std::to_string(e.frame) + " ";
    switch (e.kind) {
        case Kind::Key: return line + "key " + DownUp(e.value) + " " + std::string(KeyName(e.key));
        case Kind::Pad: return line + "pad " + DownUp(e.value) + " " + std::string(PadButtonName(e.button));
        case Kind::PadStick: return line + "pad stick " + Number(e.position.x) + " " + Number(e.position.y);
        case Kind::Pointer:
        case Kind::PointerMove:
            line += "pointer ";
            line += e.kind == Kind::PointerMove ? "move" : DownUp(e.value);
            // A move has its position written even without hasPosition, since ReadEvent refuses a
            // move that has none.
            if (e.hasPosition || e.kind == Kind::PointerMove)
                line += " " + Number(e.position.x) + " " + Number(e.position.y);
            return line;
        case Kind::Quit: return line + "quit";
        case Kind::Focus: return line + "focus " + (e.value ? "true" : "false");
        case Kind::Pause: return line + "pause " + (e.value ? "true" : "false");
        case Kind::Delta: return line + "delta " + Number(e.seconds);
        case Kind::Text: return line + "text " + Escape(e.text);
    }
    // Reached only with a kind outside the enum, as each case above returns.
    return line + "quit";
}

void InputScript::ReportErrors() const {
    for (const auto& e : m_Errors) Log::Warning("[InputScript] " + e);
}

}  // namespace eng
