/*
 * Lays out the touch controls for a table of screens with the fire button on three sides, and
 * checks the rectangles against rules instead of fixed positions. Every pass goes from CSS size to
 * device pixels, then to the picture and its scale, then to interface pixels per point, the factor
 * that turns a thumb's width in points into the unit the layout works in. A last test pins that
 * factor for missing input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/PictureSizer.hpp"
#include "engine/platform/Letterbox.hpp"
#include "input/TouchLayout.hpp"

using namespace qm;
using eng::UIRect;

namespace {

bool Overlap(const UIRect& t_A, const UIRect& t_B) {
    return t_A.x < t_B.XMax() && t_B.x < t_A.XMax() && t_A.y < t_B.YMax() && t_B.y < t_A.YMax();
}

// The borders count as inside, so a control may lie flush with the edge of the picture.
bool Inside(const UIRect& t_Rect, eng::Vector2 t_Interface) {
    return t_Rect.x >= 0 && t_Rect.y >= 0 && t_Rect.XMax() <= t_Interface.x && t_Rect.YMax() <= t_Interface.y;
}

}  // namespace

// Phones and tablets either way up, as a browser reports them: CSS pixels and the density.
TEST(TouchLayout, EveryControlIsAThumbWideAndNoneOverlapOnPhonesAndTablets) {
    const struct {
        int width, height;
        float density;
    } screens[] = {
        {360, 640, 1}, {360, 640, 2},      {360, 640, 3},  {640, 360, 1},  {640, 360, 3},   {390, 844, 3},
        {844, 390, 2}, {412, 915, 2.625f}, {768, 1024, 2}, {1024, 768, 1}, {1366, 1024, 2},
    };
    const FireSide sides[] = {FireSide::LEFT, FireSide::RIGHT, FireSide::MIDDLE};
    for (const auto& s : screens) {
        // The cast drops the fraction: 412 x 915 at 2.625 is 1081.5 x 2401.875 and becomes 1081 x
        // 2401.
        const int pixelsWide = static_cast<int>(s.width * s.density),
                  pixelsHigh = static_cast<int>(s.height * s.density);
        const Vector2Int picture = PictureSizer::PictureSizeFor({pixelsWide, pixelsHigh});
        const float scale = eng::FitPicture(pixelsWide, pixelsHigh, picture.x, picture.y).scale;
        const float perPoint = InterfacePixelsPerPoint(s.density, scale);
        const eng::Vector2 interface { static_cast<float>(picture.x), static_cast<float>(picture.y) };
        const OrientationMode orientation = s.width < s.height ? OrientationMode::PORTRAIT : OrientationMode::LANDSCAPE;
        for (const FireSide side : sides) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " at " + std::to_string(s.density) +
                         ", fire " + std::to_string(static_cast<int>(side)));
            // The minimum is held in points but the layout works in interface pixels, hence the
            // product; the size check below divides by the same factor to get back to points.
            const TouchLayout l = LayOutTouchTargets(interface, kMinimumTouchPoints * perPoint, side, orientation);
            // A pad arm is a quarter of the pad cut along its diagonals: a third of its side fits.
            const std::vector<std::pair<const char*, float>> targets = {
                {"pad arm", l.pad.width / 3.0f},
                {"fire", std::min(l.fire.width, l.fire.height)},
                {"skip", std::min(l.skip.width, l.skip.height)},
                {"options", std::min(l.options.width, l.options.height)}};
            for (const auto& [name, length] : targets) EXPECT_GE(length / perPoint, kMinimumTouchPoints) << name;
            const std::vector<UIRect> rects = {l.pad, l.fire, l.skip, l.options};
            for (std::size_t i = 0; i < rects.size(); ++i) {
                EXPECT_TRUE(Inside(rects[i], interface)) << i;
                // Starting at i + 1 compares each of the six pairs once and keeps a rectangle from
                // being tested against itself.
                for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << i << j;
            }
            // Never under the pad's thumb: the pad takes the other side from a side button.
            EXPECT_EQ(l.padOnRight, side == FireSide::LEFT);
            // RIGHT and MIDDLE share the second branch, because only a left-hand fire button moves
            // the pad.
            if (side == FireSide::LEFT) {
                EXPECT_LT(l.fire.XMax(), l.pad.x);
            } else {
                EXPECT_GT(l.fire.x, l.pad.XMax());
            }
        }
    }
}

// The factor is density over scale, 3 / 5 = 0.6 in the last line; a zero on either side gives 1
// instead, so sizes divided by it stay finite.
TEST(TouchLayout, AScreenWithNoDensityOrScaleCountsOnePixelPerPoint) {
    EXPECT_FLOAT_EQ(InterfacePixelsPerPoint(0.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(InterfacePixelsPerPoint(3.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(InterfacePixelsPerPoint(3.0f, 5.0f), 0.6f);
}
