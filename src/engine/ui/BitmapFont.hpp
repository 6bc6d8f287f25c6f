#pragma once
// The game's own pixel font: one glyph grid per character, read from a text file (the format is
// described in assets/fonts/README.md). It measures and draws text straight into the luminance
// framebuffer, one ink pixel at a time, so text is as crisp as the rest of the one-bit picture.
// The large (bold) look is the same font at a whole-number scale. A character the font does not
// have is drawn as a box of the cap height, so a missing glyph shows instead of vanishing.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vector.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/ui/UIRect.hpp"

namespace eng {

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
    std::uint8_t luminance = 255;
    int scale = 1;  // whole-number pixel scale; 2 is the large look
    TextAlign align = TextAlign::Left;
};

class BitmapFont {
public:
    struct Glyph {
        int width = 0;
        std::vector<std::uint8_t> ink;  // width * font height, row 0 at the top; 1 = ink
        bool InkAt(int t_X, int t_Y) const { return ink[static_cast<std::size_t>(t_Y) * width + t_X] != 0; }
    };

    // Parses a font file's text. t_Source names it in error lines ("fonts/quell.font:12: ...").
    // A broken glyph block is reported and skipped (that character then draws as a box); a
    // broken header fails the whole font. t_Errors, when given, receives the number of errors.
    static std::optional<BitmapFont> Parse(std::string_view t_Text, const std::string& t_Source,
                                           int* t_Errors = nullptr);
    static std::optional<BitmapFont> LoadFile(const std::string& t_Path, int* t_Errors = nullptr);
    // A font without glyphs: every character draws as a box, spaces stay blank. What the
    // interface falls back on when a font file is missing or broken.
    static BitmapFont Placeholder(int t_Height = 9, int t_Baseline = 7);

    const std::string& Name() const { return m_Name; }
    int Height() const { return m_Height; }      // rows of every glyph
    int Baseline() const { return m_Baseline; }  // rows above the baseline (cap height)
    int Spacing() const { return m_Spacing; }    // empty columns between glyphs
    int LineAdvance() const { return m_LineAdvance; }
    std::size_t GlyphCount() const { return m_Glyphs.size(); }
    const Glyph* Find(char32_t t_Code) const;
    bool Has(char32_t t_Code) const { return Find(t_Code) != nullptr; }

    // Width of one line (no line breaks expected) at a scale.
    int LineWidth(std::string_view t_Line, int t_Scale = 1) const;
    // Size of a block: the widest line, and the lines' height (the last line counts only its
    // glyph rows). An empty text measures (0, 0).
    Vector2Int Measure(std::string_view t_Text, int t_Scale = 1) const;
    // Breaks the text into lines no wider than t_MaxWidth: at line breaks, then between words,
    // and inside a word only when the word alone is too wide. t_MaxWidth <= 0 breaks only at
    // line breaks.
    std::vector<std::string> Wrap(std::string_view t_Text, int t_MaxWidth, int t_Scale = 1) const;

    // Draws the text with the top of its first line at t_Position.y. Each line is placed by the
    // alignment: its left edge, its centre or its right edge at t_Position.x. Pixels outside
    // t_Clip (when given) and outside the framebuffer are left alone.
    void Draw(Framebuffer& t_Target, Vector2Int t_Position, std::string_view t_Text, const TextStyle& t_Style,
              const PixelRect* t_Clip = nullptr) const;
    // Draws the text inside a rectangle: wrapped to its width when asked, each line aligned
    // horizontally inside it and the block aligned vertically. Text taller than the rectangle
    // overflows it; only t_Clip cuts.
    void DrawInRect(Framebuffer& t_Target, const PixelRect& t_Rect, std::string_view t_Text, const TextStyle& t_Style,
                    TextVerticalAlign t_Vertical, bool t_Wrap, const PixelRect* t_Clip = nullptr) const;

    // Width of the box drawn for a character the font lacks.
    int MissingGlyphWidth() const;

    // Splits UTF-8 into code points; a malformed byte becomes U+FFFD (drawn as a box).
    static std::vector<char32_t> DecodeUtf8(std::string_view t_Text);

private:
    int Advance(char32_t t_Code) const;
    int WidthOf(char32_t t_Code) const;
    void DrawLine(Framebuffer& t_Target, int t_X, int t_Y, std::string_view t_Line, const TextStyle& t_Style,
                  const PixelRect& t_Clip) const;
    static void Plot(Framebuffer& t_Target, int t_X, int t_Y, int t_Scale, std::uint8_t t_Luminance,
                     const PixelRect& t_Clip);

    std::string m_Name;
    int m_Height = 0;
    int m_Baseline = 0;
    int m_Spacing = 1;
    int m_LineAdvance = 0;
    std::map<char32_t, Glyph> m_Glyphs;
};

}  // namespace eng
