/*
 * Pins down how a bitmap font is parsed from text, measured, wrapped and drawn, and what stands in
 * for glyphs or fonts that are missing. Layout and drawing tests take their font from Tiny, which
 * goes through the real parser, and compare exact pixels by turning the framebuffer into rows of
 * characters with Picture. Parser tests feed in broken text and read the captured log. The last
 * two tests turn to the shipped font and to the library that hands out fonts by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/ui/BitmapFont.hpp"
#include "engine/ui/FontLibrary.hpp"

using namespace eng;

namespace {

// A small font that makes exact pixels easy to read: 3-wide capitals, 4 rows above the
// baseline, one descender row.
const char* const kTinyFont = R"(// test font
font tiny
height 5
baseline 4
spacing 1
line 6

glyph A
.#.
#.#
###
#.#

glyph i
#
.
#
#

glyph g
##
#.
##
.#
#.

glyph space
.
)";

// The error count starts at -1 so that a 0 proves Parse wrote it. If parsing fails, the
// placeholder lets the calling test go on and report its own failures instead of reading an empty
// optional.
BitmapFont Tiny() {
    int errors = -1;
    std::optional<BitmapFont> f = BitmapFont::Parse(kTinyFont, "tiny.font", &errors);
    EXPECT_TRUE(f.has_value());
    EXPECT_EQ(errors, 0);
    return f ? *f : BitmapFont::Placeholder();
}

// The framebuffer as rows of characters: '.' for 0, '#' for anything else.
std::vector<std::string> Picture(const Framebuffer& t_Frame) {
    std::vector<std::string> rows;
    for (int y = 0; y < t_Frame.Height(); ++y) {
        std::string row;
        // Brightness is lost here, so a test that cares about the ink's value has to ask the
        // framebuffer itself.
        for (int x = 0; x < t_Frame.Width(); ++x) row += t_Frame.Get(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// The position is the top left corner of the line, not its baseline: A's four rows fill rows 1 to
// 4, and its top ink, in the glyph's middle column, lands on x = 1 + 1 = 2.
TEST(UiBitmapFont, DrawsOneGlyphPixelExact) {
    const BitmapFont font = Tiny();
    Framebuffer fb(6, 6);
    font.Draw(fb, {1, 1}, "A", {200, 1, TextAlign::Left});
    const std::vector<std::string> expected{
        "......", "..#...", ".#.#..", ".###..", ".#.#..", "......",
    };
    EXPECT_EQ(Picture(fb), expected);
    EXPECT_EQ(fb.Get(2, 1), 200) << "ink takes the style's luminance";
    EXPECT_EQ(fb.Get(2, 2), 0) << "empty pixels are left alone";
}

// Spacing goes between glyphs and not after the last, so "AA" is 3 + 1 + 3 = 7 wide. Likewise the
// last line counts its glyph height, not a full line advance: two lines are 6 + 5 = 11 high, not
// 12.
TEST(UiBitmapFont, MeasuresLinesAndBlocks) {
    const BitmapFont font = Tiny();
    struct Case {
        const char* text;
        int scale;
        Vector2Int size;
    };
    const Case cases[] = {
        {"", 1, {0, 0}},        {"A", 1, {3, 5}}, {"Ai", 1, {5, 5}},  // 3 + spacing + 1
        {"A i", 1, {7, 5}},                                           // the space glyph is 1 wide
        {"A\nAA", 1, {7, 11}},   // widest line; one line advance plus a glyph height
        {"AA\n", 1, {7, 11}},    // a trailing break starts an empty line
        {"Ai", 2, {10, 10}},     // the large look doubles everything
        {"A\r\nA", 1, {3, 11}},  // carriage returns take no room
    };
    for (const Case& c : cases) EXPECT_EQ(font.Measure(c.text, c.scale), c.size) << "\"" << c.text << "\" x" << c.scale;
}

// The top row of A has ink only in its middle column, so each expected dot stands one to the right
// of the glyph's left edge: 2, 5 and 6. For right alignment x is the first column after the text,
// so A covers 5 to 7.
TEST(UiBitmapFont, AlignsLinesOnThePosition) {
    const BitmapFont font = Tiny();
    struct Case {
        TextAlign align;
        int x;
        const char* firstRow;
    };
    // "A" is 3 wide; centring on x = 5 puts its left edge at 4, right-aligning on 8 at 5.
    const Case cases[] = {
        {TextAlign::Left, 1, "..#......"},
        {TextAlign::Center, 5, ".....#..."},
        {TextAlign::Right, 8, "......#.."},
    };
    for (const Case& c : cases) {
        Framebuffer fb(9, 5);
        font.Draw(fb, {c.x, 0}, "A", {255, 1, c.align});
        EXPECT_EQ(Picture(fb)[0], c.firstRow) << static_cast<int>(c.align);
    }
}

TEST(UiBitmapFont, MissingGlyphDrawsABoxAndScaleDoublesPixels) {
    const BitmapFont font = Tiny();
    Framebuffer fb(8, 8);
    font.Draw(fb, {0, 0}, "?", {255, 1, TextAlign::Left});
    // A box of the cap height (4 rows), as wide as MissingGlyphWidth().
    ASSERT_EQ(font.MissingGlyphWidth(), 3);
    EXPECT_EQ(Picture(fb)[0], "###.....");
    EXPECT_EQ(Picture(fb)[1], "#.#.....");
    EXPECT_EQ(Picture(fb)[3], "###.....");
    EXPECT_EQ(Picture(fb)[4], "........");

    // Each font pixel becomes a 2 x 2 block, so the gap under the dot of the i fills rows 2 and 3,
    // and the unused descender row leaves rows 8 and 9 empty.
    Framebuffer big(4, 10);
    font.Draw(big, {0, 0}, "i", {255, 2, TextAlign::Left});
    const std::vector<std::string> expected{"##..", "##..", "....", "....", "##..",
                                            "##..", "##..", "##..", "....", "...."};
    EXPECT_EQ(Picture(big), expected);
}

TEST(UiBitmapFont, DrawingIsClippedAndNeverLeavesThePicture) {
    const BitmapFont font = Tiny();
    Framebuffer fb(6, 6);
    // The clip is 2 wide, so columns 0 and 1 get through. It narrows drawing further than the
    // framebuffer's own edges, which hold even when no clip is passed, as in the calls below.
    const PixelRect clip{0, 0, 2, 6};
    font.Draw(fb, {0, 0}, "A", {255, 1, TextAlign::Left}, &clip);
    EXPECT_EQ(Picture(fb)[0], ".#....");
    EXPECT_EQ(Picture(fb)[2], "##....") << "the third column of A is clipped";
    font.Draw(fb, {-100000, 4}, "AAAA", {255, 1, TextAlign::Left});  // far off: no crash, no write
    // At scale 3 the empty top left pixel of A covers x and y from 4 to 6, which takes in the
    // whole corner of the picture that the text could reach; its first ink would start at x = 7,
    // past the edge.
    font.Draw(fb, {4, 4}, "AAAA", {255, 3, TextAlign::Left});
    EXPECT_EQ(fb.Get(5, 5), 0) << "the first scaled pixel of A's top row is empty";
}

// The width limit is inclusive: "i i" is 1 + 1 + 1 + 1 + 1 = 5 wide and fits in 5. A blank at
// which a line is broken belongs to neither line, while blanks inside a line are kept. A width of
// 0 turns wrapping off.
TEST(UiBitmapFont, WrapsBetweenWordsAndKeepsInnerSpaces) {
    const BitmapFont font = Tiny();
    struct Case {
        const char* text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"AA AA AA", 12, {"AA", "AA", "AA"}},  // "AA AA" is 17 wide
        {"AA AA AA", 17, {"AA AA", "AA"}},
        {"AAAA", 7, {"AA", "AA"}},  // a word wider than the line breaks inside
        {"A  A", 0, {"A  A"}},      // no width: only line breaks break
        {"A  A", 100, {"A  A"}},    // two blanks in a row stay two blanks
        {"A\n\nA", 100, {"A", "", "A"}},
        {"i i i", 5, {"i i", "i"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font.Wrap(c.text, c.maxWidth), c.lines) << "\"" << c.text << "\" in " << c.maxWidth;
}

TEST(UiBitmapFont, DrawInRectCentresCapitalsAndAlignsRight) {
    const BitmapFont font = Tiny();
    Framebuffer fb(10, 8);
    // A 10 x 8 rectangle: the capitals (4 rows) sit 2 rows down; right-aligned A ends at x 9.
    font.DrawInRect(fb, {0, 0, 10, 8}, "A", {255, 1, TextAlign::Right}, TextVerticalAlign::Middle, true);
    // Row 1 tells the two ways of centring apart: centring all 5 rows of the font would start
    // there, since (8 - 5) / 2 rounds down to 1, while centring the 4 capital rows starts on row
    // 2.
    EXPECT_EQ(Picture(fb)[1], "..........");
    EXPECT_EQ(Picture(fb)[2], "........#.");
    EXPECT_EQ(Picture(fb)[5], ".......#.#");
}

TEST(UiBitmapFont, DecodesUtf8AndRejectsMalformedBytes) {
    // C3 A9 is a two-byte sequence: the low five bits of C3 give 3, the low six of A9 give 0x29,
    // and 3 * 64 + 0x29 = 0xE9.
    EXPECT_EQ(BitmapFont::DecodeUtf8("A\xC3\xA9"), (std::vector<char32_t>{U'A', 0xE9}));
    // The literal is split because a hex escape takes in every hex digit that follows, and A is
    // one.
    EXPECT_EQ(BitmapFont::DecodeUtf8("\xFF"
                                     "A"),
              (std::vector<char32_t>{0xFFFD, U'A'}));
    EXPECT_EQ(BitmapFont::DecodeUtf8("\xC3"), (std::vector<char32_t>{0xFFFD})) << "truncated sequence";
    EXPECT_EQ(BitmapFont::DecodeUtf8("\xC0\x80"), (std::vector<char32_t>{0xFFFD, 0xFFFD})) << "overlong NUL";
    // One box per unknown character, not one per byte.
    EXPECT_EQ(Tiny().LineWidth("\xC3\xA9"), Tiny().MissingGlyphWidth());
}

// Header faults, or having no usable glyph at all, make the load fail; a fault in one glyph block
// costs at most that block, so the font still loads as long as another glyph is good. A bad
// character is reported at its own row, but a glyph with too many rows or none at the line that
// opens it.
TEST(UiBitmapFont, ParseErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        bool loads;
        const char* where;  // "file:line:" expected in the error
        const char* about;  // a fragment of the message
    };
    const Case cases[] = {
        {"glyph A\n#\n", false, "bad.font:1:", "height"},
        {"height 2\nwidth 3\nglyph A\n#\n", false, "bad.font:2:", "unknown header word \"width\""},
        {"height five\nglyph A\n#\n", false, "bad.font:1:", "whole number"},
        {"height 2\nbaseline 3\nglyph A\n#\n", false, "bad.font:2:", "baseline"},
        {"height 2\n\nglyph A\n#x\n\nglyph B\n#\n", true, "bad.font:4:", "unexpected character 'x'"},
        {"height 1\nglyph A\n#\n#\n\nglyph B\n#\n", true, "bad.font:2:", "more than the font's height"},
        {"height 1\nglyph A\n#\n\nglyph A\n#\n", true, "bad.font:5:", "defined twice (first at line 2)"},
        {"height 1\nglyph A\n#\n\n#\n", true, "bad.font:5:", "outside any glyph block"},
        {"height 1\nglyph AB\n#\n\nglyph B\n#\n", true, "bad.font:2:", "one character"},
        {"height 1\nglyph A\n\nglyph B\n#\n", true, "bad.font:2:", "no columns"},
        {"height 2\n", false, "bad.font:", "no usable glyphs"},
    };
    for (const Case& c : cases) {
        LogCapture cap;
        int errors = 0;
        const std::optional<BitmapFont> f = BitmapFont::Parse(c.text, "bad.font", &errors);
        EXPECT_EQ(f.has_value(), c.loads) << c.text;
        EXPECT_GE(errors, 1) << c.text;
        ASSERT_FALSE(cap.Lines().empty()) << c.text;
        // Only the first logged line is checked, so the cause has to be reported before any errors
        // that follow from it. The total may therefore be more than one.
        const std::string& line = cap.Lines().front().text;
        EXPECT_EQ(cap.Lines().front().level, LogLevel::Error);
        EXPECT_NE(line.find(c.where), std::string::npos) << line;
        EXPECT_NE(line.find(c.about), std::string::npos) << line;
    }
}

// A glyph with one bad row is dropped whole rather than kept in part, so its letter is as wide as
// the missing-glyph box and B is untouched.
TEST(UiBitmapFont, BrokenGlyphDrawsAsABoxWhileTheRestLoads) {
    LogCapture cap;
    const std::optional<BitmapFont> f = BitmapFont::Parse("height 2\nglyph A\n#x\n\nglyph B\n##\n", "half.font");
    ASSERT_TRUE(f.has_value());
    EXPECT_FALSE(f->Has(U'A'));
    EXPECT_TRUE(f->Has(U'B'));
    EXPECT_EQ(f->LineWidth("A"), f->MissingGlyphWidth());
}

TEST(UiBitmapFont, ShippedFontCoversPrintableAscii) {
    LogCapture cap;
    int errors = -1;
    const std::optional<BitmapFont> f =
        BitmapFont::LoadFile(std::string(QM_SOURCE_ASSETS) + "/fonts/quell.font", &errors);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(cap.Lines().empty());
    for (char32_t c = 32; c < 127; ++c) EXPECT_TRUE(f->Has(c)) << "missing " << static_cast<char>(c);
    // Capitals and digits stay above the baseline; the descenders go below it.
    auto inkBelowBaseline = [&](char32_t c) {
        const BitmapFont::Glyph* g = f->Find(c);
        // The baseline is the index of the first row below the capitals, so the search starts on
        // that row.
        for (int y = f->Baseline(); y < f->Height(); ++y)
            for (int x = 0; x < g->width; ++x)
                if (g->InkAt(x, y)) return true;
        return false;
    };
    // Looping over a string literal also yields its closing zero. The test on c skips the lookup
    // for it, here and in the opposite form on the next line.
    for (const char32_t c : U"AMZ09aemx") EXPECT_FALSE(c && inkBelowBaseline(c)) << static_cast<char>(c);
    for (const char32_t c : U"gjpqy") EXPECT_TRUE(!c || inkBelowBaseline(c)) << static_cast<char>(c);
    // Digits share one width so that a clock does not jitter.
    for (char32_t d = U'0'; d <= U'9'; ++d) EXPECT_EQ(f->Find(d)->width, f->Find(U'0')->width);
}

// The loaders return a count of problems, not of fonts: 1 for the folder that does not exist, 0
// for a built-in load that leaves a full default font. That font's minimum of 95 glyphs matches
// printable ASCII, 32 to 126.
TEST(UiFontLibrary, UnknownOrMissingFontsFallBackToBoxes) {
    World world;
    FontLibrary& fonts = world.GetService<FontLibrary>();
    {
        LogCapture cap;
        EXPECT_EQ(fonts.LoadFolder("/nonexistent/fonts"), 1);
        EXPECT_TRUE(cap.contains("/nonexistent/fonts"));
    }
    LogCapture cap;
    const BitmapFont& f = fonts.Get("nope");
    // Asked for twice so that the count below can show the second request stays quiet.
    fonts.Get("nope");
    EXPECT_EQ(cap.Count("No font named \"nope\""), 1u) << "one warning per name";
    EXPECT_EQ(f.GlyphCount(), 0u);
    EXPECT_EQ(f.LineWidth("A"), f.MissingGlyphWidth());

    EXPECT_EQ(fonts.LoadBuiltIn(), 0);
    EXPECT_GE(fonts.DefaultFont().GlyphCount(), 95u);
}
