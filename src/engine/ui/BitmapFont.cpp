/*
 * Parses a text font format into glyph bitmaps and uses them to measure, wrap and draw UTF-8 text.
 * Parse runs a FontParser, which reads header words and then one block of rows per glyph, and
 * moves the result into a BitmapFont. Measuring, wrapping and drawing share LayoutCodes,
 * SplitLines and Advance, so a measured size agrees with what is drawn. Font metrics are in font
 * pixels; a scale clamped to 1 through 64 turns them into target pixels. Drawing ends in Plot,
 * which clips each scaled font pixel.
 */
#include "engine/ui/BitmapFont.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/base/FileReader.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {

// Stands for each byte DecodeUtf8 cannot use. GlyphCode therefore refuses it as a literal
// character, though a font can still define it as U+FFFD.
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kMaxHeight = 64;
constexpr int kMaxSpacing = 16;
constexpr int kMaxLineAdvance = 256;
// A scale this large would only ever come from a bad value; it keeps the plotting loops sane.
constexpr int kMaxScale = 64;

// Removing the carriage return lets files with CRLF line ends parse like others. Trailing spaces
// go too, so empty columns at the right edge of a glyph must be written as '.'.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The whole trimmed text must be a number: "-3" passes, "12px" and "+3" fail. On failure t_Out may
// already have been changed, as "12px" stores 12.
bool ParseInt(std::string_view t_Text, int& t_Out) {
    t_Text = TrimLeft(TrimRight(t_Text));
    if (t_Text.empty()) return false;
    const auto [end, ec] = std::from_chars(t_Text.data(), t_Text.data() + t_Text.size(), t_Out);
    return ec == std::errc{} && end == t_Text.data() + t_Text.size();
}

// The inverse of DecodeUtf8 for one code point, used by Wrap to turn its code points back into
// text. U+20AC becomes the bytes E2 82 AC. The range is not checked here.
std::string Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Names a character for error messages: printable ASCII in quotes, others by number, so that
// invisible characters can still be told apart.
std::string Describe(char32_t c) {
    if (c == ' ') return "space";
    if (c > 32 && c < 127) return std::string("'") + static_cast<char>(c) + "'";
    std::ostringstream s;
    s << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    return s.str();
}

// The characters of a text as the layout sees them: carriage returns carry no width.
std::vector<char32_t> LayoutCodes(std::string_view t_Text) {
    std::vector<char32_t> codes = BitmapFont::DecodeUtf8(t_Text);
    std::erase(codes, U'\r');
    return codes;
}

// Empty text has no lines, but a trailing newline opens a last empty one: "a\n" gives "a" and "".
// The views point into t_Text, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view t_Text) {
    std::vector<std::string_view> lines;
    if (t_Text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = t_Text.find('\n', start);
        lines.push_back(t_Text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Clamping twice changes nothing, so a caller may pass on a scale it has already clamped.
int ClampScale(int t_Scale) { return std::clamp(t_Scale, 1, kMaxScale); }

// Reads one font file, line by line, reporting errors with the file and line.
class FontParser {
public:
    // Both references are kept, so the source name and the counter must outlive the parser.
    FontParser(const std::string& t_Source, int& t_Errors) : m_Source(t_Source), m_Errors(t_Errors) {}

    // False when the font cannot be used at all (a broken header, no glyphs).
    bool Run(std::string_view t_Text);

    std::map<char32_t, BitmapFont::Glyph> glyphs;
    std::string name;
    // Height has no usable default, so 0 makes CheckHeader fail when it is missing. Baseline and
    // line advance get theirs there, from the height.
    int height = 0, baseline = 0, spacing = 1, lineAdvance = 0;

private:
    // Rows are collected as text until the block ends, because the glyph's width is known only
    // then. A broken block keeps taking in its rows but yields no glyph.
    struct Block {
        char32_t code = 0;
        int line = 0;
        bool broken = false;
        std::vector<std::string> rows;
    };

    void Error(int t_Line, const std::string& t_Message) {
        ++m_Errors;
        Log::Error("[BitmapFont:Parse] " + m_Source + ":" + std::to_string(t_Line) + ": " + t_Message);
    }
    bool Directive(int t_Line, std::string_view t_Text);
    bool CheckHeader(int t_Line);
    std::optional<char32_t> GlyphCode(int t_Line, std::string_view t_Name);
    void Finish();

    const std::string& m_Source;
    int& m_Errors;
    std::optional<Block> m_Block;
    std::map<char32_t, int> m_DefinedAt;
    std::map<std::string, int, std::less<>> m_FieldLine;  // where each header word was given
    bool m_HeaderDone = false;
};

// Handles one header line. False makes the font unusable, yet Run reads on so that further header
// errors are reported in the same pass.
bool FontParser::Directive(int t_Line, std::string_view t_Text) {
    const std::size_t gap = t_Text.find_first_of(" \t");
    const std::string_view word = t_Text.substr(0, gap);
    const std::string_view value = gap == std::string_view::npos ? std::string_view{} : TrimLeft(t_Text.substr(gap));
    if (word == "font") {
        name = std::string(value);
        return true;
    }
    int* target = word == "height"     ? &height
                  : word == "baseline" ? &baseline
                  : word == "spacing"  ? &spacing
                  : word == "line"     ? &lineAdvance
                                       : nullptr;
    if (!target) {
        Error(t_Line, "unknown header word \"" + std::string(word) +
                          "\" (expected font, height, baseline, spacing, line or glyph)");
        return false;
    }
    // Noted before the value is parsed. CheckHeader uses it both to point at the right line and to
    // tell a given value from a missing one.
    m_FieldLine[std::string(word)] = t_Line;
    if (!ParseInt(value, *target)) {
        Error(t_Line, "\"" + std::string(word) + "\" needs a whole number, got \"" + std::string(value) + "\"");
        return false;
    }
    return true;
}

// Runs once, at the first glyph or at the end of a text without any. Height comes first because
// the defaults and the baseline's limit rest on it: a height of 7 alone gives baseline 7 and line
// advance 8.
bool FontParser::CheckHeader(int t_Line) {
    m_HeaderDone = true;
    // A bad value is reported where it was written; a missing one where it was needed.
    auto at = [&](std::string_view t_Word) {
        const auto it = m_FieldLine.find(t_Word);
        return it == m_FieldLine.end() ? t_Line : it->second;
    };
    if (height < 1 || height > kMaxHeight) {
        Error(at("height"), "the header must give \"height\" between 1 and " + std::to_string(kMaxHeight) +
                                " before the first glyph");
        return false;
    }
    if (!m_FieldLine.contains("baseline")) baseline = height;
    if (!m_FieldLine.contains("line")) lineAdvance = height + 1;
    if (baseline < 1 || baseline > height) {
        Error(at("baseline"), "\"baseline\" must lie between 1 and the height " + std::to_string(height));
        return false;
    }
    if (spacing < 0 || spacing > kMaxSpacing) {
        Error(at("spacing"), "\"spacing\" must lie between 0 and " + std::to_string(kMaxSpacing));
        return false;
    }
    if (lineAdvance < 1 || lineAdvance > kMaxLineAdvance) {
        Error(at("line"), "\"line\" must lie between 1 and " + std::to_string(kMaxLineAdvance));
        return false;
    }
    return true;
}

// Accepts "space", a hexadecimal form such as U+41 for 'A', or one literal character above code
// 32. A lone "U" is still the letter, since the hexadecimal form needs more than two characters.
std::optional<char32_t> FontParser::GlyphCode(int t_Line, std::string_view t_Name) {
    if (t_Name == "space") return U' ';
    if (t_Name.size() > 2 && t_Name.substr(0, 2) == "U+") {
        unsigned value = 0;
        const std::string_view hex = t_Name.substr(2);
        const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        if (ec == std::errc{} && end == hex.data() + hex.size() && value <= 0x10FFFF)
            return static_cast<char32_t>(value);
        Error(t_Line, "\"" + std::string(t_Name) + "\" is not a code point (write U+ and hex digits)");
        return std::nullopt;
    }
    const std::vector<char32_t> codes = BitmapFont::DecodeUtf8(t_Name);
    if (codes.size() == 1 && codes[0] != kReplacement && codes[0] > 32) return codes[0];
    Error(t_Line, "\"glyph\" needs one character, \"space\" or U+hex, got \"" + std::string(t_Name) + "\"");
    return std::nullopt;
}

// Closes the open block, if there is one, and stores its glyph. A faulty block is reported and
// dropped alone; the rest of the font stays usable.
void FontParser::Finish() {
    if (!m_Block) return;
    Block block = std::move(*m_Block);
    m_Block.reset();
    if (block.broken) return;
    if (static_cast<int>(block.rows.size()) > height) {
        Error(block.line, "glyph " + Describe(block.code) + " has " + std::to_string(block.rows.size()) +
                              " rows, more than the font's height " + std::to_string(height));
        return;
    }
    // The longest row sets the width. Shorter rows and rows missing at the bottom stay empty.
    int width = 0;
    for (const std::string& r : block.rows) width = std::max(width, static_cast<int>(r.size()));
    if (width == 0) {
        Error(block.line, "glyph " + Describe(block.code) + " has no columns (write '.' for empty pixels)");
        return;
    }
    // The first definition of a character is kept and the later one is dropped.
    if (const auto seen = m_DefinedAt.find(block.code); seen != m_DefinedAt.end()) {
        Error(block.line, "glyph " + Describe(block.code) + " is defined twice (first at line " +
                              std::to_string(seen->second) + ")");
        return;
    }
    BitmapFont::Glyph glyph;
    glyph.width = width;
    // One cell per pixel, row by row, at the font's full height. Rows "##." and "#" in a font of
    // height 7 give width 3 and 21 cells, with ink at 0, 1 and 3.
    glyph.ink.assign(static_cast<std::size_t>(width) * height, 0);
    for (std::size_t y = 0; y < block.rows.size(); ++y)
        for (std::size_t x = 0; x < block.rows[y].size(); ++x)
            if (block.rows[y][x] == '#') glyph.ink[y * width + x] = 1;
    m_DefinedAt[block.code] = block.line;
    glyphs[block.code] = std::move(glyph);
}

bool FontParser::Run(std::string_view t_Text) {
    int lineNo = 0;
    std::size_t start = 0;
    bool headerOk = true;
    // With "<=" a text that ends in a newline yields one last empty line, and an empty text still
    // makes one pass, so errors at the end have a line number of at least 1.
    while (start <= t_Text.size()) {
        const std::size_t nl = t_Text.find('\n', start);
        const std::string_view raw =
            t_Text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? t_Text.size() + 1 : nl + 1;
        ++lineNo;
        const std::string_view line = TrimRight(raw);
        // Tested before the blank line check, so a comment inside a glyph block neither ends the
        // block nor counts as a row.
        if (TrimLeft(line).substr(0, 2) == "//") continue;
        if (line.empty()) {
            // A line of nothing but spaces is also empty after trimming and ends the block, so an
            // empty pixel row needs at least one '.'.
            Finish();
            continue;
        }
        if (line == "glyph" || line.substr(0, 6) == "glyph " || line.substr(0, 6) == "glyph\t") {
            Finish();
            // No glyph can be checked without a valid height, so a bad header ends the reading
            // here.
            if (!m_HeaderDone && !CheckHeader(lineNo)) {
                headerOk = false;
                break;
            }
            const std::optional<char32_t> code =
                GlyphCode(lineNo, line.size() > 6 ? TrimLeft(line.substr(6)) : std::string_view{});
            // A bad name still opens a block, marked broken, so that its rows are taken in quietly
            // instead of each being reported as a stray line.
            m_Block = Block{code.value_or(0), lineNo, !code.has_value(), {}};
            continue;
        }
        if (m_Block) {
            const std::size_t bad = line.find_first_not_of("#. ");
            if (bad != std::string_view::npos) {
                if (!m_Block->broken)
                    Error(lineNo, "unexpected character '" + std::string(1, line[bad]) + "' in the rows of glyph " +
                                      Describe(m_Block->code) + " ('#' is ink, '.' or space is empty)");
                // Later bad rows of this glyph are then skipped without another message.
                m_Block->broken = true;
                continue;
            }
            m_Block->rows.emplace_back(line);
            continue;
        }
        if (m_HeaderDone) {
            Error(lineNo, "a line outside any glyph block (each block starts with \"glyph\" and ends at a blank line)");
            continue;
        }
        if (!Directive(lineNo, line)) headerOk = false;
    }
    if (headerOk) {
        // Closes a last block that no blank line ended.
        Finish();
        if (!m_HeaderDone) headerOk = CheckHeader(lineNo);
    }
    if (!headerOk) return false;
    if (glyphs.empty()) {
        Error(lineNo, "the font has no usable glyphs");
        return false;
    }
    return true;
}

}  // namespace

// A font can be returned although errors were counted, because faulty glyphs are only left out. A
// caller that wants a flawless file must look at t_Errors, which may be null.
std::optional<BitmapFont> BitmapFont::Parse(std::string_view t_Text, const std::string& t_Source, int* t_Errors) {
    int errors = 0;
    FontParser parser(t_Source, errors);
    const bool ok = parser.Run(t_Text);
    if (t_Errors) *t_Errors = errors;
    if (!ok) return std::nullopt;
    BitmapFont font;
    font.m_Glyphs = std::move(parser.glyphs);
    font.m_Height = parser.height;
    font.m_Baseline = parser.baseline;
    font.m_Spacing = parser.spacing;
    font.m_LineAdvance = parser.lineAdvance;
    font.m_Name = parser.name.empty() ? t_Source : parser.name;
    return font;
}

std::optional<BitmapFont> BitmapFont::LoadFile(const std::string& t_Path, int* t_Errors) {
    std::string text;
    std::string error;
    if (!FileReader::Read(t_Path, text, error)) {
        Log::Error("[BitmapFont:LoadFile] The font file \"" + t_Path + "\" " + error + ".");
        // An unreadable file counts as one error, so the count is set on this path as well.
        if (t_Errors) *t_Errors = 1;
        return std::nullopt;
    }
    return Parse(text, t_Path, t_Errors);
}

// The font has no glyphs, so DrawLine shows every character except blanks and carriage returns as
// a box. The baseline is clamped after the height because it may not exceed it.
BitmapFont BitmapFont::Placeholder(int t_Height, int t_Baseline) {
    BitmapFont font;
    font.m_Name = "placeholder";
    font.m_Height = std::clamp(t_Height, 1, kMaxHeight);
    font.m_Baseline = std::clamp(t_Baseline, 1, font.m_Height);
    font.m_LineAdvance = font.m_Height + 1;
    return font;
}

// Never fails: a byte that starts no valid sequence becomes one replacement character and decoding
// goes on at the very next byte, so intact characters after it survive.
std::vector<char32_t> BitmapFont::DecodeUtf8(std::string_view t_Text) {
    std::vector<char32_t> out;
    out.reserve(t_Text.size());
    std::size_t i = 0;
    while (i < t_Text.size()) {
        const auto lead = static_cast<unsigned char>(t_Text[i]);
        const int extra = lead < 0x80             ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        // The index i + extra is the sequence's last byte, so this keeps the loop below from
        // reading past the end of a cut-off sequence.
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= t_Text.size())) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The shifted mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
        // further bytes. C3 A9 gives 3, then (3 << 6) | 0x29, which is U+E9.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra && ok; ++k) {
            const auto next = static_cast<unsigned char>(t_Text[i + static_cast<std::size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not characters.
        static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
        // The smallest value for each length exposes overlong forms: C0 80 decodes to 0, below
        // 0x80, and so turns into two replacement characters.
        if (ok && (code < kSmallest[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)) ok = false;
        if (!ok) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Null means the font lacks the character. The pointer leads into this font's own map, so it must
// not outlive the font.
const BitmapFont::Glyph* BitmapFont::Find(char32_t t_Code) const {
    const auto it = m_Glyphs.find(t_Code);
    return it == m_Glyphs.end() ? nullptr : &it->second;
}

// About five sevenths of the baseline, rounded: 7 gives 5 and 14 gives 10. At least 3 columns
// leave the box a hollow middle.
int BitmapFont::MissingGlyphWidth() const { return std::max(3, (m_Baseline * 5 + 3) / 7); }

// DrawLine follows the same cases, a tab as a space and a box for a missing glyph; change both
// together or text will be drawn wider or narrower than measured.
int BitmapFont::WidthOf(char32_t t_Code) const {
    if (t_Code == U'\t') t_Code = U' ';
    if (const Glyph* g = Find(t_Code)) return g->width;
    // A font without a space still separates words rather than boxing every gap.
    if (t_Code == U' ') return std::max(1, m_Baseline / 2);
    return MissingGlyphWidth();
}

int BitmapFont::Advance(char32_t t_Code) const { return WidthOf(t_Code) + m_Spacing; }

int BitmapFont::LineWidth(std::string_view t_Line, int t_Scale) const {
    const std::vector<char32_t> codes = LayoutCodes(t_Line);
    if (codes.empty()) return 0;
    // Every advance includes the gap after its character, so starting one gap below zero drops the
    // last. Three glyphs of width 5 with spacing 1 give -1 + 18 = 17, or 34 at scale 2.
    int width = -m_Spacing;
    for (const char32_t c : codes) width += Advance(c);
    return width * ClampScale(t_Scale);
}

Vector2Int BitmapFont::Measure(std::string_view t_Text, int t_Scale) const {
    const std::vector<std::string_view> lines = SplitLines(t_Text);
    if (lines.empty()) return {0, 0};
    int width = 0;
    for (const std::string_view l : lines) width = std::max(width, LineWidth(l, t_Scale));
    const int s = ClampScale(t_Scale);
    // The last line counts with its full height, not its advance. Two lines of height 7 and
    // advance 8 at scale 2 measure 16 + 14 = 30.
    return {width, (static_cast<int>(lines.size()) - 1) * m_LineAdvance * s + m_Height * s};
}

// Breaks each paragraph greedily, with widths in target pixels. A limit of zero or less turns
// wrapping off and keeps the paragraphs as they are; an empty paragraph stays as an empty line.
std::vector<std::string> BitmapFont::Wrap(std::string_view t_Text, int t_MaxWidth, int t_Scale) const {
    std::vector<std::string> out;
    const int s = ClampScale(t_Scale);
    for (const std::string_view paragraph : SplitLines(t_Text)) {
        if (t_MaxWidth <= 0) {
            out.emplace_back(paragraph);
            continue;
        }
        const std::vector<char32_t> codes = LayoutCodes(paragraph);
        std::vector<char32_t> line;
        int width = 0;
        auto widthOf = [&](const std::vector<char32_t>& l) {
            int w = l.empty() ? 0 : -m_Spacing * s;
            for (const char32_t c : l) w += Advance(c) * s;
            return w;
        };
        auto emit = [&](std::vector<char32_t> l) {
            while (!l.empty() && (l.back() == U' ' || l.back() == U'\t')) l.pop_back();
            std::string text;
            for (const char32_t c : l) text += Encode(c);
            out.push_back(std::move(text));
        };
        // An empty line takes any character, even one wider than the limit, so each character
        // finds a place and the loop moves on.
        auto fits = [&](char32_t c) { return line.empty() || width + Advance(c) * s <= t_MaxWidth; };
        auto push = [&](char32_t c) {
            // The gap is added before every character but the first, which keeps the running width
            // equal to what LineWidth reports.
            width += line.empty() ? WidthOf(c) * s : Advance(c) * s;
            line.push_back(c);
        };
        for (const char32_t c : codes) {
            if (fits(c)) {
                push(c);
                continue;
            }
            // A blank that does not fit becomes the line break itself and is not carried to the
            // next line.
            if (c == U' ' || c == U'\t') {
                emit(std::move(line));
                line.clear();
                width = 0;
                continue;
            }
            // Break after the last space of the line, so the word moves down whole.
            const auto space =
                std::find_if(line.rbegin(), line.rend(), [](char32_t k) { return k == U' ' || k == U'\t'; });
            if (space != line.rend()) {
                const auto cut = space.base();  // first character after the space
                // Copied out before the line is replaced, as cut points into it. With glyphs and
                // spaces 5 wide, spacing 1 and a limit of 23, "ab cd" overflows at 'd' (29): "ab"
                // is emitted, and "c" moves down, where 'd' brings it to 11.
                std::vector<char32_t> tail(cut, line.end());
                emit(std::vector<char32_t>(line.begin(), cut));
                line = std::move(tail);
                width = widthOf(line);
                if (fits(c)) {
                    push(c);
                    continue;
                }
            }
            // Without a space to break at, or if the moved word still leaves no room, the break
            // falls inside the word, right before this character.
            emit(std::move(line));
            line.clear();
            width = 0;
            push(c);
        }
        emit(std::move(line));
    }
    return out;
}

// Fills one font pixel as a square of t_Scale target pixels. Draw and DrawInRect pass a clip
// already cut to the target, so the loops stay within it.
void BitmapFont::Plot(Framebuffer& t_Target, int t_X, int t_Y, int t_Scale, std::uint8_t t_Luminance,
                      const PixelRect& t_Clip) {
    const PixelRect block = PixelRect{t_X, t_Y, t_Scale, t_Scale}.Intersect(t_Clip);
    for (int y = block.y; y < block.y + block.height; ++y)
        for (int x = block.x; x < block.x + block.width; ++x) t_Target.Set(x, y, t_Luminance);
}

// t_Y is the top of the glyph cells, not the baseline.
void BitmapFont::DrawLine(Framebuffer& t_Target, int t_X, int t_Y, std::string_view t_Line, const TextStyle& t_Style,
                          const PixelRect& t_Clip) const {
    const int s = ClampScale(t_Style.scale);
    int x = t_X;
    for (const char32_t c : LayoutCodes(t_Line)) {
        if (const Glyph* g = Find(c == U'\t' ? U' ' : c)) {
            for (int gy = 0; gy < m_Height; ++gy)
                for (int gx = 0; gx < g->width; ++gx)
                    if (g->InkAt(gx, gy)) Plot(t_Target, x + gx * s, t_Y + gy * s, s, t_Style.luminance, t_Clip);
        } else if (c != U' ' && c != U'\t') {
            // A missing glyph is drawn as a hollow box from the top of the cell down to the
            // baseline. A missing space or tab draws nothing and only moves x.
            const int w = MissingGlyphWidth();
            for (int gy = 0; gy < m_Baseline; ++gy)
                for (int gx = 0; gx < w; ++gx)
                    if (gy == 0 || gy == m_Baseline - 1 || gx == 0 || gx == w - 1)
                        Plot(t_Target, x + gx * s, t_Y + gy * s, s, t_Style.luminance, t_Clip);
        }
        x += Advance(c) * s;
    }
}

void BitmapFont::Draw(Framebuffer& t_Target, Vector2Int t_Position, std::string_view t_Text, const TextStyle& t_Style,
                      const PixelRect* t_Clip) const {
    const PixelRect screen{0, 0, t_Target.Width(), t_Target.Height()};
    const PixelRect clip = t_Clip ? t_Clip->Intersect(screen) : screen;
    if (clip.empty()) return;
    const int s = ClampScale(t_Style.scale);
    int y = t_Position.y;
    for (const std::string_view line : SplitLines(t_Text)) {
        const int w = LineWidth(line, s);
        const int x = t_Style.align == TextAlign::Left     ? t_Position.x
                      : t_Style.align == TextAlign::Center ? t_Position.x - w / 2
                                                           : t_Position.x - w;
        DrawLine(t_Target, x, y, line, t_Style, clip);
        y += m_LineAdvance * s;
    }
}

// The rectangle places the text but does not cut it; to hide what runs over, pass the rectangle as
// t_Clip too.
void BitmapFont::DrawInRect(Framebuffer& t_Target, const PixelRect& t_Rect, std::string_view t_Text,
                            const TextStyle& t_Style, TextVerticalAlign t_Vertical, bool t_Wrap,
                            const PixelRect* t_Clip) const {
    const PixelRect screen{0, 0, t_Target.Width(), t_Target.Height()};
    const PixelRect clip = t_Clip ? t_Clip->Intersect(screen) : screen;
    if (clip.empty() || t_Text.empty()) return;
    const int s = ClampScale(t_Style.scale);
    std::vector<std::string> lines;
    if (t_Wrap) {
        // A width of 0 would switch wrapping off in Wrap, so a collapsed rectangle counts as 1
        // wide.
        lines = Wrap(t_Text, std::max(1, t_Rect.width), s);
    } else {
        for (const std::string_view l : SplitLines(t_Text)) lines.emplace_back(l);
    }
    const int n = static_cast<int>(lines.size());
    int y = t_Rect.y;
    if (t_Vertical == TextVerticalAlign::Middle) {
        // Centred on the capitals, so descenders do not push a label up off centre.
        const int block = (n - 1) * m_LineAdvance * s + m_Baseline * s;
        // One line with baseline 7 in a rectangle 20 high starts (20 - 7) / 2 = 6 below its top.
        // Text taller than the rectangle makes the offset negative and runs over at both ends.
        y = t_Rect.y + (t_Rect.height - block) / 2;
    } else if (t_Vertical == TextVerticalAlign::Bottom) {
        // Uses the full height of the last line, so descenders stay above the rectangle's lower
        // edge.
        y = t_Rect.y + t_Rect.height - ((n - 1) * m_LineAdvance * s + m_Height * s);
    }
    for (const std::string& line : lines) {
        const int w = LineWidth(line, s);
        const int x = t_Style.align == TextAlign::Left     ? t_Rect.x
                      : t_Style.align == TextAlign::Center ? t_Rect.x + (t_Rect.width - w) / 2
                                                           : t_Rect.x + t_Rect.width - w;
        DrawLine(t_Target, x, y, line, t_Style, clip);
        y += m_LineAdvance * s;
    }
}

}  // namespace eng
