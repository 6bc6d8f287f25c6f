/*
 * Draws the viewer's plate onto a copy of the run's picture, which itself stays unchanged. Both
 * plates take their two colours from the picture and are built from framed boxes and lines of font
 * text. For touch, ThumbPixels gives the button size, LayOutPlateButtons turns it into boxes, and
 * WithTouchPlate draws those same boxes, so what is drawn and what is hit-tested agree. Drawing is
 * clipped to the picture, so a plate larger than it is cut off.
 */
#include "engine/platform/ReplayPlate.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform/Letterbox.hpp"

namespace eng {
namespace {

constexpr float kThumbPoints = 44.0f;
constexpr int kMargin = 2;
constexpr int kGap = 2;

struct Inks {
    Color ink = Color::White();
    Color paper{0, 0, 0, 255};
};

// A whole-number luma, weighted 3:6:1 because green looks brightest to the eye and blue darkest.
// Only comparisons use it, so it is not divided back down.
int Brightness(Color t_Color) { return t_Color.r * 3 + t_Color.g * 6 + t_Color.b; }

// The picture's own two colours, its brightest and its darkest, so the plate fits the palette.
Inks InksOf(const Image& t_Picture) {
    Inks inks;
    // Both start outside the range of real brightnesses, so the first pixel sets both colours. A
    // picture without pixels keeps the white and black defaults.
    int brightest = -1;
    int darkest = 1 << 30;
    for (int y = 0; y < t_Picture.height; ++y)
        for (int x = 0; x < t_Picture.width; ++x) {
            const Color c = t_Picture.At(x, y);
            const int b = Brightness(c);
            if (b > brightest) {
                brightest = b;
                inks.ink = c;
            }
            if (b < darkest) {
                darkest = b;
                inks.paper = c;
            }
        }
    // A picture of one brightness would give ink and paper that cannot be told apart, so it falls
    // back to white on black.
    if (brightest == darkest) inks = {};
    return inks;
}

void Fill(Image& t_Image, int t_X, int t_Y, int t_Width, int t_Height, Color t_Color) {
    for (int y = std::max(0, t_Y); y < std::min(t_Image.height, t_Y + t_Height); ++y)
        for (int x = std::max(0, t_X); x < std::min(t_Image.width, t_X + t_Width); ++x) t_Image.Set(x, y, t_Color);
}

void Frame(Image& t_Image, const PlateBox& t_Box, const Inks& t_Inks) {
    // The whole box is filled with ink and then all but its outermost pixel with paper, which
    // leaves a border one pixel wide.
    Fill(t_Image, t_Box.x, t_Box.y, t_Box.width, t_Box.height, t_Inks.ink);
    Fill(t_Image, t_Box.x + 1, t_Box.y + 1, t_Box.width - 2, t_Box.height - 2, t_Inks.paper);
}

void DrawLine(Image& t_Image, const BitmapFont& t_Font, int t_X, int t_Y, const std::string& t_Text, Color t_Ink) {
    int x = t_X;
    for (const char c : t_Text) {
        const BitmapFont::Glyph* glyph = t_Font.Find(static_cast<unsigned char>(c));
        // A character the font lacks becomes a solid block down to the baseline, so the text keeps
        // its shape; a missing space only advances by 3 pixels plus the spacing.
        if (glyph == nullptr) {
            if (c != ' ') Fill(t_Image, x, t_Y, t_Font.MissingGlyphWidth(), t_Font.Baseline(), t_Ink);
            x += (c == ' ' ? 3 : t_Font.MissingGlyphWidth()) + t_Font.Spacing();
            continue;
        }
        for (int gy = 0; gy < t_Font.Height(); ++gy)
            for (int gx = 0; gx < glyph->width; ++gx)
                if (glyph->InkAt(gx, gy) && x + gx >= 0 && t_Y + gy >= 0 && x + gx < t_Image.width &&
                    t_Y + gy < t_Image.height)
                    t_Image.Set(x + gx, t_Y + gy, t_Ink);
        x += glyph->width + t_Font.Spacing();
    }
}

}  // namespace

Image WithPlate(const Image& t_Picture, const BitmapFont& t_Font, const std::vector<std::string>& t_Lines) {
    Image shown = t_Picture;
    const Inks inks = InksOf(t_Picture);
    int width = 0;
    for (const std::string& line : t_Lines) width = std::max(width, t_Font.LineWidth(line));
    const int lineHeight = t_Font.Height() + 1;
    // One pixel of border and two of padding on each side make the 6. With a font 7 high, three
    // lines take 3 * 8 + 5 = 29 rows: text starts at row 3 and leaves 3 rows below. The real y is
    // worked out next, from this height.
    const PlateBox box{kMargin, 0, width + 6, static_cast<int>(t_Lines.size()) * lineHeight + 5};
    const int top = shown.height - box.height - kMargin;
    Frame(shown, {box.x, top, box.width, box.height}, inks);
    for (std::size_t i = 0; i < t_Lines.size(); ++i)
        DrawLine(shown, t_Font, box.x + 3, top + 3 + static_cast<int>(i) * lineHeight, t_Lines[i], inks.ink);
    return shown;
}

int ThumbPixels(Vector2Int t_Picture, Vector2Int t_Screen, float t_PixelsPerPoint) {
    if (t_Picture.x <= 0 || t_Picture.y <= 0) return 1;
    const Letterbox box = FitPicture(t_Screen.x, t_Screen.y, t_Picture.x, t_Picture.y);
    const float scale = box.scale > 0.0f ? box.scale : 1.0f;
    // Rounded up so that a button never falls short of a thumb. At 2 pixels per point and a scale
    // of 3, 88 / 3 gives 30 picture pixels.
    return std::max(1, static_cast<int>(std::ceil(kThumbPoints * std::max(1.0f, t_PixelsPerPoint) / scale)));
}

std::vector<PlateBox> LayOutPlateButtons(Vector2Int t_Picture, const BitmapFont& t_Font,
                                         const std::vector<std::string>& t_Labels, int t_Side) {
    std::vector<PlateBox> boxes;
    int x = kMargin;
    const int y = t_Picture.y - t_Side - kMargin;
    for (const std::string& label : t_Labels) {
        // A short label still gets a square button; with a side of 22, a label 30 wide gets 36.
        const int width = std::max(t_Side, t_Font.LineWidth(label) + 6);
        boxes.push_back({x, y, width, t_Side});
        x += width + kGap;
    }
    return boxes;
}

Image WithTouchPlate(const Image& t_Picture, const BitmapFont& t_Font, const std::string& t_State,
                     const std::vector<std::string>& t_Labels, const std::vector<PlateBox>& t_Boxes) {
    Image shown = t_Picture;
    const Inks inks = InksOf(t_Picture);
    // The state line sits just above the buttons, or at the bottom margin when there are none.
    const int top = t_Boxes.empty() ? shown.height - kMargin : t_Boxes.front().y;
    const PlateBox state{kMargin, top - t_Font.Height() - 5 - kGap, t_Font.LineWidth(t_State) + 6, t_Font.Height() + 5};
    Frame(shown, state, inks);
    DrawLine(shown, t_Font, state.x + 3, state.y + 3, t_State, inks.ink);
    for (std::size_t i = 0; i < t_Boxes.size() && i < t_Labels.size(); ++i) {
        const PlateBox& b = t_Boxes[i];
        Frame(shown, b, inks);
        const int textX = b.x + (b.width - t_Font.LineWidth(t_Labels[i])) / 2;
        // Centred by the baseline, not the full height, so the room for descenders does not push
        // capitals upwards.
        const int textY = b.y + (b.height - t_Font.Baseline()) / 2;
        DrawLine(shown, t_Font, textX, textY, t_Labels[i], inks.ink);
    }
    return shown;
}

}  // namespace eng
