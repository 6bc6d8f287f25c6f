/*
 * Draws UIText widgets and checks where their pixels land. One test uses a tiny font with a single
 * glyph, so each lit pixel can be worked out by hand; the other leaves the font unset and measures
 * only the extent of what was drawn. Both step one frame through UiScene before reading the
 * framebuffer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/UIText.hpp"

using namespace eng;
using uitest::UiScene;

namespace {

// The glyph is 3 wide and has 4 rows, as many as the baseline, while the line height is 5.
// Centring by the 4 rows or by the 5 of the line would give different positions, which the test
// below can tell apart.
const char* const kFont = "height 5\nbaseline 4\n\nglyph A\n.#.\n#.#\n###\n#.#\n";

}  // namespace

TEST(UiText, DrawsCentredInItsRectangleAtTheCanvasScale) {
    UiScene s(40, 20);
    s.canvas->Scaler().scaleFactor = 2.0f;  // a 20 x 10 canvas
    const BitmapFont& font = s.world.GetService<FontLibrary>().Add("tiny", *BitmapFont::Parse(kFont, "tiny.font"));
    UIText& text = s.Widget("Label", 0, 0, 20, 10).GetGameObject().AddComponent<UIText>("A");
    text.SetFont(&font);
    text.SetAlignment(TextAlign::Center);
    text.SetVerticalAlignment(TextVerticalAlign::Middle);
    text.SetColor({100, 100, 100, 255});
    EXPECT_EQ(text.PixelScale(), 2);
    EXPECT_EQ(text.PreferredSize(), (Vector2{3, 5})) << "canvas units: 6 x 10 pixels at scale 2";
    s.Step();
    // "A" is 6 pixels wide at scale 2: left edge (40 - 6) / 2 = 17; the capitals (8 rows) centre
    // at y (20 - 8) / 2 = 6. Its top row ".#." lights columns 19 and 20.
    const Framebuffer& fb = s.renderer.GetFramebuffer();
    // At scale 2 the glyph's tip is a 2 x 2 block over columns 19 to 20 and rows 6 to 7. These two
    // pixels are its opposite corners; the next two lie just left of it and just above it.
    EXPECT_EQ(fb.Get(19, 6), 100);
    EXPECT_EQ(fb.Get(20, 7), 100);
    EXPECT_EQ(fb.Get(18, 6), 0);
    EXPECT_EQ(fb.Get(19, 5), 0);
    // The second glyph row, "#.#", starts 2 pixels below the first, at y 6 + 2 = 8.
    EXPECT_EQ(fb.Get(17, 8), 100) << "second row starts at the left edge";

    // The two scales multiply: 2 x 2 = 4.
    text.SetFontScale(2);  // the large look on top of the canvas scale
    EXPECT_EQ(text.PixelScale(), 4);
}

TEST(UiText, UsesTheDefaultFontAndWrapsToItsWidth) {
    // The picture is twice as wide as the text's rectangle, so a line that failed to wrap would
    // leave lit pixels at column 30 or beyond.
    UiScene s(60, 40);
    UIText& text = s.Widget("Body", 0, 0, 30, 40).GetGameObject().AddComponent<UIText>("Day one ends");
    s.Step();
    const Framebuffer& fb = s.renderer.GetFramebuffer();
    // Both stay at -1 if nothing is lit, which the first check below catches.
    int lowest = -1, rightmost = -1;
    for (int y = 0; y < fb.Height(); ++y)
        for (int x = 0; x < fb.Width(); ++x)
            if (fb.Get(x, y)) {
                lowest = std::max(lowest, y);
                rightmost = std::max(rightmost, x);
            }
    EXPECT_GE(lowest, 0) << "the shipped default font drew something";
    EXPECT_LT(rightmost, 30) << "wrapped inside the rectangle";
    // The canvas scale is 1, so font units and framebuffer rows agree.
    EXPECT_GT(lowest, text.ResolvedFont().LineAdvance()) << "on more than one line";
}
