/*
 * Lines and squares given in world units are queued on a canvas, drawn into a small framebuffer
 * and compared with rows of text. The shapes touch the frame only in Draw, which inverts the
 * pixels they cover, so they show on light and dark ground alike. The tests pin down where the
 * pixels fall, what pattern each pen leaves and where the clip stops it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DebugCanvas.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/Framebuffer.hpp"

using namespace qm;

namespace {

// The picture as rows: '#' light, '.' dark.
std::vector<std::string> Rows(const eng::Framebuffer& t_Frame) {
    std::vector<std::string> rows;
    for (int y = 0; y < t_Frame.Height(); ++y) {
        std::string row;
        for (int x = 0; x < t_Frame.Width(); ++x) row += t_Frame.Get(x, y) >= 128 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// A 16 x 8 picture seen from the world's origin at 16 pixels a unit: the origin is pixel (8, 4).
// Its left quarter is light; the line runs along the square's top edge and on across the light.
TEST(DebugCanvas, ShapesInvertWhatTheyCoverOnceEvenWhereTheyCross) {
    eng::Framebuffer frame(16, 8);
    frame.FillRect(0, 0, 4, 8, 255);
    DebugCanvas canvas;
    canvas.Square({0.0f, 0.0f}, 0.5f, DebugPen::Solid);
    // In pixels this runs from column 8 - 8 = 0 to 8 + 7 = 15, on row 4 - 4 = 0. The square's side
    // of 0.5 is 8 pixels, columns 4 to 11, so both shapes cover those eight pixels of row 0;
    // inverting them twice would leave them dark.
    canvas.Line({-0.5f, 0.25f}, {0.4375f, 0.25f}, DebugPen::Solid);
    canvas.Draw(eng::DrawContext{frame});
    EXPECT_EQ(Rows(frame), (std::vector<std::string>{
                               "....############",
                               "#####......#....",
                               "#####......#....",
                               "#####......#....",
                               "#####......#....",
                               "#####......#....",
                               "#####......#....",
                               "############....",
                           }));
}

TEST(DebugCanvas, EachPenHasItsOwnPatternAndNothingIsDrawnOutsideTheClip) {
    struct PenCase {
        DebugPen pen;
        const char* row;
    };
    const std::vector<PenCase> cases{
        {DebugPen::Solid, "################"},
        {DebugPen::Dashed, "###...###...###."},
        {DebugPen::Dotted, "#.#.#.#.#.#.#.#."},
    };
    for (const PenCase& c : cases) {
        SCOPED_TRACE(c.row);
        eng::Framebuffer frame(16, 8);
        DebugCanvas canvas;
        canvas.Line({-0.5f, 0.0f}, {0.4375f, 0.0f}, c.pen);
        canvas.Draw(eng::DrawContext{frame});
        EXPECT_EQ(Rows(frame)[4], c.row);

        eng::Framebuffer clipped(16, 8);
        eng::DrawContext context{clipped};
        // The line lies on row 4 and this clip ends after row 3, so none of its pixels may appear.
        context.clip = eng::PixelRect{0, 0, 16, 4};
        canvas.Draw(context);
        EXPECT_EQ(Rows(clipped)[4], "................");
    }
}
