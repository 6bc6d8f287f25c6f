/*
 * Turns a text file of header lines and pixel rows into one or more sprites. Parse runs a Parser
 * over the text line by line: header lines set the size, pivot, scale and tones, and each frame
 * then takes exactly as many rows as the height. The settings are copied into a frame when it
 * starts, and names are given only after the last line, when the number of frames is known. The
 * first failure ends the run, is logged with its line number, and leaves the caller with no
 * sprites from that file.
 */
#include "engine/render/SpriteLoader.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/base/Compat.hpp"
#include "engine/base/FileReader.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {

constexpr std::uint8_t kDark = 0;
constexpr std::uint8_t kLight = 255;
// Characters with a fixed meaning in every file: pixels, and the comment and row-end marks.
constexpr std::string_view kReserved = "#. /|";

struct Failure {
    int line = 0;
    std::string message;
};

// Splits at spaces and tabs, and runs of them yield no empty words. The results are views into
// t_Line, so they are valid only as long as the text behind it.
std::vector<std::string_view> Words(std::string_view t_Line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < t_Line.size()) {
        while (i < t_Line.size() && (t_Line[i] == ' ' || t_Line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < t_Line.size() && t_Line[i] != ' ' && t_Line[i] != '\t') ++i;
        if (i > start) out.push_back(t_Line.substr(start, i - start));
    }
    return out;
}

std::optional<int> ToInt(std::string_view t_Word) {
    int v = 0;
    const auto [end, ec] = std::from_chars(t_Word.data(), t_Word.data() + t_Word.size(), v);
    // The whole word must be consumed, so "12px" is refused although from_chars reads 12 from it.
    // It also refuses a leading plus sign, and a number too large for int.
    if (ec != std::errc() || end != t_Word.data() + t_Word.size()) return std::nullopt;
    return v;
}

std::optional<float> ToFloat(std::string_view t_Word) {
    float v = 0;
    const auto [end, ec] = FromChars(t_Word.data(), t_Word.data() + t_Word.size(), v);
    // A word that reads as infinity or not-a-number is refused too, because range checks on a NaN
    // would not catch it: each comparison with it is false.
    if (ec != std::errc() || end != t_Word.data() + t_Word.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string Quoted(std::string_view t_Text) {
    std::string out;
    out.reserve(t_Text.size() + 2);
    out += '\'';
    out += t_Text;
    out += '\'';
    return out;
}

// Letters only; used to tell a misspelt header word from a bad pixel row.
bool IsWord(std::string_view t_Word) {
    if (t_Word.empty()) return false;
    for (const char c : t_Word)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// The parse of one file: a small state machine over its lines.
class Parser {
public:
    // The text is held as a view and must outlive the parser; the name is copied. A tone of -1
    // means the character is not declared, which 0 could not express because it is the dark tone.
    Parser(std::string_view t_Text, const std::string& t_Name) : m_Text(t_Text), m_Name(t_Name) {
        m_Tones.fill(-1);
        m_Tones[static_cast<unsigned char>('#')] = kDark;
        m_Tones[static_cast<unsigned char>('.')] = kLight;
    }

    std::optional<Failure> Run() {
        std::size_t pos = 0;
        int lineNo = 0;
        // The condition is "not above" the size because a last line without a newline sets pos to
        // size + 1 and so ends the loop. For "ab\n" the first pass moves pos to 3, equal to the
        // size; the second finds an empty remainder and breaks without counting a line.
        while (pos <= m_Text.size()) {
            const std::size_t end = m_Text.find('\n', pos);
            std::string_view line =
                m_Text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
            pos = end == std::string_view::npos ? m_Text.size() + 1 : end + 1;
            if (end == std::string_view::npos && line.empty()) break;  // after the final newline
            ++lineNo;
            // Files with Windows line ends leave a '\r' here, which would make each row one
            // character too long.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (auto f = Line(line, lineNo)) return f;
        }
        return Finish(lineNo);
    }

    // Moves the frames out, so call it once, after Run has returned no failure.
    std::vector<Sprite> TakeSprites() { return std::move(m_Frames); }

private:
    // Decides what a line is. The order of the tests matters, since the same characters can be a
    // header word, a comment or pixels.
    std::optional<Failure> Line(std::string_view t_Line, int t_No) {
        // Inside a frame each line is pixels, including blank lines and those that start with
        // "//".
        if (m_InRows) return Row(t_Line, t_No);
        const auto words = Words(t_Line);
        if (words.empty() || words[0].starts_with("//")) return std::nullopt;
        const std::string_view word = words[0];
        if (word == "sprite" || word == "pivot" || word == "tone" || word == "ppu" || word == "frame")
            return Header(word, words, t_No);
        // A finished frame can only be followed by 'frame'; blank lines, comments and header words
        // were dealt with above.
        if (m_SizeKnown && !m_Frames.empty())
            return Failure{t_No, "expected 'frame' or the end of the file after frame " +
                                     std::to_string(m_Frames.size() - 1) + ", got " + Quoted(t_Line)};
        // The first frame may begin without a 'frame' line. This test precedes the word test so
        // that a row of declared letter tones, such as "abba" at width 4, is read as pixels and
        // not as an unknown word.
        if (m_SizeKnown && LooksLikeRow(t_Line)) {
            StartFrame();
            return Row(t_Line, t_No);
        }
        if (IsWord(word)) return Failure{t_No, "unknown header word " + Quoted(word)};
        if (!m_SizeKnown) return Failure{t_No, "the file must begin with 'sprite <width> <height>'"};
        // What is left is neither a row nor a word; starting a frame lets Row give the exact
        // reason, such as a wrong length or an unknown character.
        StartFrame();
        return Row(t_Line, t_No);
    }

    std::optional<Failure> Header(std::string_view t_Word, const std::vector<std::string_view>& t_All, int t_No) {
        // A word starting with '#' ends the line's arguments (a comment); tone's character is
        // taken as written so that the message about a reserved character is the one shown.
        std::vector<std::string_view> args;
        // For "ppu 8 # small" this leaves the single argument 8.
        for (std::size_t i = 1; i < t_All.size(); ++i) {
            if (t_All[i].starts_with("#") && !(t_Word == "tone" && i == 1)) break;
            args.push_back(t_All[i]);
        }
        if (t_Word == "sprite") {
            if (m_SizeKnown) return Failure{t_No, "'sprite' given twice"};
            // The count is tested first, so args is not indexed beyond its end; a wrong count and
            // a bad number end in the same message.
            const auto w = args.size() == 2 ? ToInt(args[0]) : std::nullopt;
            const auto h = args.size() == 2 ? ToInt(args[1]) : std::nullopt;
            if (!w || !h) return Failure{t_No, "'sprite' needs a width and a height, whole numbers"};
            if (*w < 1 || *h < 1 || *w > SpriteLoader::kMaxSize || *h > SpriteLoader::kMaxSize)
                return Failure{t_No, "sprite size " + std::to_string(*w) + "x" + std::to_string(*h) +
                                         " is outside 1.." + std::to_string(SpriteLoader::kMaxSize)};
            m_Width = *w;
            m_Height = *h;
            m_SizeKnown = true;
            // The default pivot is the centre: a 16x24 sprite gets (8, 12). A later 'pivot' line
            // replaces it.
            if (!m_PivotSet) m_Pivot = {static_cast<float>(m_Width) / 2.0f, static_cast<float>(m_Height) / 2.0f};
            return std::nullopt;
        }
        // Applies to all the other header words, so 'sprite' must come first, with only blank
        // lines and comments before it.
        if (!m_SizeKnown) return Failure{t_No, "the file must begin with 'sprite <width> <height>'"};
        if (t_Word == "frame") {
            if (!args.empty()) return Failure{t_No, "'frame' takes no arguments"};
            StartFrame();
            return std::nullopt;
        }
        // Frames already started hold their own copy of these settings, so a later change would
        // make the frames of one sheet differ.
        if (!m_Frames.empty()) return Failure{t_No, Quoted(t_Word) + " must come before the first frame"};
        if (t_Word == "pivot") {
            const auto x = args.size() == 2 ? ToFloat(args[0]) : std::nullopt;
            const auto y = args.size() == 2 ? ToFloat(args[1]) : std::nullopt;
            if (!x || !y) return Failure{t_No, "'pivot' needs two numbers (pixels from the bottom-left corner)"};
            // Negative pivots and pivots outside the picture are allowed, up to twice the largest
            // sprite size in either direction.
            if (std::fabs(*x) > SpriteLoader::kMaxSize * 2.0f || std::fabs(*y) > SpriteLoader::kMaxSize * 2.0f)
                return Failure{t_No, "pivot is too far from the sprite"};
            m_Pivot = {*x, *y};
            m_PivotSet = true;
            return std::nullopt;
        }
        if (t_Word == "ppu") {
            const auto v = args.size() == 1 ? ToFloat(args[0]) : std::nullopt;
            if (!v || *v <= 0.0f || *v > SpriteLoader::kMaxSize) return Failure{t_No, "'ppu' needs one number above 0"};
            m_Ppu = *v;
            return std::nullopt;
        }
        // tone <character> <luminance>
        if (args.size() != 2 || args[0].size() != 1)
            return Failure{t_No, "'tone' needs one character and a luminance 0..255"};
        const char c = args[0][0];
        // The range test also refuses bytes above 127: they are negative where char is signed and
        // above 126 where it is not.
        if (kReserved.find(c) != std::string_view::npos || c < 33 || c > 126)
            return Failure{t_No, "tone character " + Quoted(args[0]) + " is reserved or not printable"};
        const auto lum = ToInt(args[1]);
        if (!lum || *lum < 0 || *lum > 255)
            return Failure{t_No, "tone luminance " + Quoted(args[1]) + " is not 0..255"};
        // '#' and '.' never get this far, being reserved, so a value of 0 or more comes from an
        // earlier 'tone' line.
        if (m_Tones[static_cast<unsigned char>(c)] >= 0)
            return Failure{t_No, "tone " + Quoted(args[0]) + " given twice"};
        m_Tones[static_cast<unsigned char>(c)] = *lum;
        return std::nullopt;
    }

    static std::string_view Trimmed(std::string_view t_Row) {
        // A closing '|' keeps trailing clear pixels safe from editors that strip spaces.
        if (!t_Row.empty() && t_Row.back() == '|') t_Row.remove_suffix(1);
        return t_Row;
    }

    // True only for the exact width, after the closing '|' is dropped, with each character a space
    // or a known tone.
    bool LooksLikeRow(std::string_view t_Line) const {
        const std::string_view row = Trimmed(t_Line);
        if (static_cast<int>(row.size()) != m_Width) return false;
        for (const char c : row)
            if (c != ' ' && m_Tones[static_cast<unsigned char>(c)] < 0) return false;
        return true;
    }

    // Needs the size to be known. It appends a frame that is wholly clear, and the following lines
    // go to Row until m_Row reaches the height.
    void StartFrame() {
        Sprite s;
        s.width = m_Width;
        s.height = m_Height;
        s.pivot = m_Pivot;
        s.pixelsPerUnit = m_Ppu;
        s.luminance.assign(static_cast<std::size_t>(m_Width) * m_Height, 0);
        s.alpha.assign(static_cast<std::size_t>(m_Width) * m_Height, 0);
        m_Frames.push_back(std::move(s));
        m_Row = 0;
        m_InRows = true;
    }

    std::optional<Failure> Row(std::string_view t_Line, int t_No) {
        const std::string frame = "frame " + std::to_string(m_Frames.size() - 1);
        const auto words = Words(t_Line);
        // A bare "frame" is taken as the header word even where its letters are declared tones;
        // closed by '|' it reads as a row.
        if (words.size() == 1 && words[0] == "frame")
            return Failure{t_No,
                           frame + " has only " + std::to_string(m_Row) + " of " + std::to_string(m_Height) + " rows"};
        const std::string_view row = Trimmed(t_Line);
        // Both a blank line and a lone '|' end up empty here.
        if (row.empty())
            return Failure{t_No, "row " + std::to_string(m_Row + 1) + " of " + frame +
                                     " is empty (write a clear row as spaces closed by '|')"};
        if (static_cast<int>(row.size()) != m_Width)
            return Failure{t_No, "row " + std::to_string(m_Row + 1) + " of " + frame + " has " +
                                     std::to_string(row.size()) + (row.size() == 1 ? " character" : " characters") +
                                     ", expected " + std::to_string(m_Width)};
        Sprite& s = m_Frames.back();
        for (int x = 0; x < m_Width; ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            // Rows are stored from the top: row 2, column 3 of a sprite 16 wide is index 35.
            const std::size_t at = static_cast<std::size_t>(m_Row) * m_Width + x;
            // Both arrays already hold 0 here, so a clear pixel needs no write.
            if (c == ' ') continue;  // clear
            const int lum = m_Tones[static_cast<unsigned char>(c)];
            if (lum < 0) {
                const bool printable = c >= 32 && c < 127;
                return Failure{t_No, "unknown character " +
                                         (printable ? Quoted(std::string_view(&c, 1))
                                                    : "code " + std::to_string(static_cast<unsigned char>(c))) +
                                         " in column " + std::to_string(x + 1) + " (declare it with 'tone')"};
            }
            s.luminance[at] = static_cast<std::uint8_t>(lum);
            s.alpha[at] = 255;
        }
        // With the last row the parser leaves the frame, and the next line is judged by Line
        // again.
        if (++m_Row == m_Height) m_InRows = false;
        return std::nullopt;
    }

    // Checks what only the end of the text can show, then names the frames.
    std::optional<Failure> Finish(int t_LastLine) {
        if (!m_SizeKnown) return Failure{t_LastLine, "the file must begin with 'sprite <width> <height>'"};
        if (m_Frames.empty()) return Failure{t_LastLine, "no pixel rows"};
        // Still inside a frame means that rows are missing; m_Row is the number read so far.
        if (m_InRows)
            return Failure{t_LastLine, "frame " + std::to_string(m_Frames.size() - 1) + " ends after " +
                                           std::to_string(m_Row) + " of " + std::to_string(m_Height) + " rows"};
        // A single frame takes the bare name, even if introduced by 'frame'. Three frames of
        // "player/survivor" become "player/survivor#0" to "#2", the form SpriteLibrary looks up.
        if (m_Frames.size() == 1) {
            m_Frames[0].name = m_Name;
        } else {
            for (std::size_t i = 0; i < m_Frames.size(); ++i) m_Frames[i].name = m_Name + "#" + std::to_string(i);
        }
        return std::nullopt;
    }

    std::string_view m_Text;
    std::string m_Name;
    // Indexed by the character as unsigned char, since a negative char would fall outside the
    // array. The type is int to hold -1 beside 0..255.
    std::array<int, 256> m_Tones{};
    bool m_SizeKnown = false;
    bool m_PivotSet = false;
    bool m_InRows = false;
    int m_Width = 0;
    int m_Height = 0;
    // Rows of the current frame read so far, which is also the index of the next one.
    int m_Row = 0;
    Vector2 m_Pivot;
    float m_Ppu = 16.0f;
    std::vector<Sprite> m_Frames;
};

}  // namespace

SpriteLoadResult SpriteLoader::Parse(std::string_view t_Text, const std::string& t_Name, const std::string& t_Source) {
    Parser parser(t_Text, t_Name);
    if (const auto failure = parser.Run()) {
        Log::Error("[SpriteLoader] " + t_Source + ":" + std::to_string(failure->line) + ": " + failure->message +
                   "; '" + t_Name + "' will show the placeholder");
        // Frames finished before the failure are dropped with the parser, so a sheet is loaded
        // whole or not at all.
        return {};
    }
    return {true, parser.TakeSprites()};
}

// The path doubles as the source shown in Parse's messages, which gives "path:line: message" in
// the log.
SpriteLoadResult SpriteLoader::LoadFile(const std::string& t_Path, const std::string& t_Name) {
    std::string text;
    std::string error;
    if (!FileReader::Read(t_Path, text, error)) {
        Log::Error("[SpriteLoader] " + t_Path + ": " + error + "; '" + t_Name + "' will show the placeholder");
        return {};
    }
    return Parse(text, t_Name, t_Path);
}

}  // namespace eng
