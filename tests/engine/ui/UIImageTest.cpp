/*
 * Draws UIImage widgets into framebuffers a few pixels wide and compares single pixels or whole
 * rows with the expected picture. Each test places widgets through UiScene, steps a frame so that
 * layout and drawing run, then reads the renderer's framebuffer. Widgets are placed with y up from
 * the canvas's bottom-left, while the framebuffer and the raycast points count y down from the
 * top. Between them the tests cover tint, fill, masks, group alpha and hit testing, including
 * changes made after a widget was already drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/UIImage.hpp"

using namespace eng;
using uitest::UiScene;

namespace {

// Both arrays hold one byte per pixel, row by row from the top, so each needs t_W x t_H entries.
// They are taken by value and moved into the sprite, which lets callers write them as braced
// lists.
Sprite MakeSprite(int t_W, int t_H, std::vector<std::uint8_t> t_Luminance, std::vector<std::uint8_t> t_Alpha) {
    Sprite s;
    s.name = "test";
    s.width = t_W;
    s.height = t_H;
    s.luminance = std::move(t_Luminance);
    s.alpha = std::move(t_Alpha);
    return s;
}

// Turns one framebuffer row into text, so a failed comparison prints as a picture. Any value but 0
// becomes '#', so it shows which pixels are covered and not how bright they are; it needs a
// background of 0.
std::string Row(const Framebuffer& t_Frame, int t_Y) {
    std::string row;
    for (int x = 0; x < t_Frame.Width(); ++x) row += t_Frame.Get(x, t_Y) ? '#' : '.';
    return row;
}

}  // namespace

TEST(UiImage, StretchesTheSpriteNearestPixelAndTints) {
    // The canvas is 4 high, so a widget 2 high at y 0 lands on framebuffer rows 2 and 3. From x 1
    // it covers columns 1 to 4: the lit source pixel fills columns 1 and 2, the clear one columns
    // 3 and 4.
    UiScene s(8, 4);
    // Two source pixels: lit, then clear. Drawn 4 x 2 from the canvas's bottom-left.
    const Sprite sprite = MakeSprite(2, 1, {255, 90}, {255, 0});
    RectTransform& rt = s.Widget("Icon", 1, 0, 4, 2);
    UIImage& image = rt.GetGameObject().AddComponent<UIImage>(&sprite);
    image.SetColor({128, 128, 128, 255});
    // A background other than 0 tells an untouched pixel from one painted black. The clear source
    // pixel still has luminance 90, so drawing it by mistake would show as something other than 7.
    s.renderer.SetBackground(7);
    s.Step();
    const Framebuffer& fb = s.renderer.GetFramebuffer();
    EXPECT_EQ(fb.Get(1, 2), 128) << "255 x grey 128";
    EXPECT_EQ(fb.Get(2, 3), 128);
    EXPECT_EQ(fb.Get(3, 2), 7) << "a clear sprite pixel leaves the picture alone";
    EXPECT_EQ(fb.Get(1, 1), 7) << "above the rectangle";

    image.SetColor({255, 255, 255, 100});  // alpha below one half: not drawn at all
    // The same pixel read 128 a frame ago, so getting 7 also shows that the frame is drawn anew
    // from the background.
    s.Step();
    EXPECT_EQ(s.renderer.GetFramebuffer().Get(1, 2), 7);
}

TEST(UiImage, FillsPartWayFromEitherEnd) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        const char* row;
    };
    // Over 10 pixels the amount translates directly: 0.5 lights 5 columns, from the left for Start
    // and from the right for End. With FillMethod::None the amount is ignored, so 0.3 still gives
    // a full bar.
    const Case cases[] = {
        {FillMethod::None, FillOrigin::Start, 0.3f, "##########"},
        {FillMethod::Horizontal, FillOrigin::Start, 0.5f, "#####....."},
        {FillMethod::Horizontal, FillOrigin::End, 0.5f, ".....#####"},
        {FillMethod::Horizontal, FillOrigin::Start, 0.25f, "##........"},  // 2.5 rounds to even
        {FillMethod::Horizontal, FillOrigin::Start, 7.0f, "##########"},   // clamped to 1
        {FillMethod::Horizontal, FillOrigin::Start, -1.0f, ".........."},
    };
    for (const Case& c : cases) {
        UiScene s(10, 1);
        // No sprite is given, so the image draws as a solid rectangle and the row shows the fill
        // alone.
        UIImage& bar = s.Widget("Bar", 0, 0, 10, 1).GetGameObject().AddComponent<UIImage>();
        bar.SetFillMethod(c.method);
        bar.SetFillOrigin(c.origin);
        bar.SetFillAmount(c.amount);
        s.Step();
        EXPECT_EQ(Row(s.renderer.GetFramebuffer(), 0), c.row) << c.amount;
    }
}

// The stepped volume bar: a mask whose width is cut to whole cells reveals the bar image.
TEST(UiImage, RectMaskClipsChildrenToItsRectangle) {
    UiScene s(12, 2);
    // The mask covers columns 0 to 6 and the bar below it columns 0 to 9, so columns 7 to 9 are
    // the ones that clipping must remove.
    RectTransform& mask = s.Widget("Mask", 0, 0, 7, 2);
    mask.GetGameObject().AddComponent<RectMask>();
    s.Widget("Bar", 0, 0, 10, 2, &mask.GetGameObject()).GetGameObject().AddComponent<UIImage>();
    s.Step();
    EXPECT_EQ(Row(s.renderer.GetFramebuffer(), 0), "#######.....");
    // Both anchors sit on the same corner, so the size delta is the size itself. A mask of zero
    // width must hide its children completely, not count as having no mask.
    mask.SetSizeDelta({0, 2});
    s.Step();
    EXPECT_EQ(Row(s.renderer.GetFramebuffer(), 1), "............");
}

TEST(UiImage, GroupAlphaBelowHalfHidesTheBranch) {
    // The panel draws nothing itself; only its child has an image, so the row shows whether the
    // group's alpha reaches down the branch. The limit is inclusive: 0.49 hides the child and 0.5
    // draws it at full strength.
    UiScene s(4, 1);
    RectTransform& panel = s.Widget("Panel", 0, 0, 4, 1);
    CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    s.Widget("Inner", 0, 0, 4, 1, &panel.GetGameObject()).GetGameObject().AddComponent<UIImage>();
    group.SetAlpha(0.49f);
    s.Step();
    EXPECT_EQ(Row(s.renderer.GetFramebuffer(), 0), "....");
    group.SetAlpha(0.5f);
    s.Step();
    EXPECT_EQ(Row(s.renderer.GetFramebuffer(), 0), "####");
}

// The masks and groups above a widget are looked up once and kept: each change to them after the
// widget was drawn must show in the next frame.
TEST(UiImage, MasksAndGroupsAddedOrChangedAfterADrawShowInTheNextFrame) {
    UiScene s(8, 1);
    RectTransform& outer = s.Widget("Outer", 0, 0, 8, 1);
    RectTransform& inner = s.Widget("Inner", 0, 0, 6, 1, &outer.GetGameObject());
    UIImage& image = s.Widget("Bar", 0, 0, 8, 1, &inner.GetGameObject()).GetGameObject().AddComponent<UIImage>();
    // Steps a frame before reading, so each call shows the state after all changes made so far.
    const auto drawn = [&] {
        s.Step();
        return Row(s.renderer.GetFramebuffer(), 0);
    };
    // This first draw has to come before any mask or group exists: the lookup is then already done
    // and kept, and the later checks can only pass if each change renews it.
    ASSERT_EQ(drawn(), "########");

    RectMask& mask = inner.GetGameObject().AddComponent<RectMask>();
    EXPECT_EQ(drawn(), "######..") << "a mask added above";
    inner.SetSizeDelta({3, 1});
    EXPECT_EQ(drawn(), "###.....") << "the mask's rectangle shrinks";
    mask.SetEnabled(false);
    EXPECT_EQ(drawn(), "########") << "the mask switched off";
    // The mask is switched on again first, so the full row after the move comes from the new
    // parent and not from a disabled mask.
    mask.SetEnabled(true);
    image.GetGameObject().SetParent(&outer.GetGameObject(), false);
    EXPECT_EQ(drawn(), "########") << "the widget moved out from under the mask";

    CanvasGroup& group = outer.GetGameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.4f);
    EXPECT_EQ(drawn(), "........") << "a group added above fades it out";
    // The new group starts at alpha 1, so the product is 1 x 0.4 = 0.4, still under one half.
    CanvasGroup& own = image.GetGameObject().AddComponent<CanvasGroup>();
    EXPECT_EQ(drawn(), "........") << "its own group at full alpha multiplies with the one above";
    own.SetIgnoreParentGroups(true);
    EXPECT_EQ(drawn(), "########") << "its own group now ignores the one above";
    own.SetAlpha(0.3f);
    EXPECT_EQ(drawn(), "........") << "its own group's alpha, read live";
    s.world.Destroy(own);  // gone at the end of this frame
    // The outer group goes back to full alpha, so only the group being destroyed, at 0.3 and
    // ignoring its parents, could still hide the bar.
    group.SetAlpha(1.0f);
    // This frame carries out the destruction at its end; the one stepped by drawn() below is the
    // first without the group.
    s.Step();
    EXPECT_EQ(drawn(), "########") << "its own group destroyed";
}

// A 2 x 2 sprite drawn over 4 x 4 pixels: each source pixel covers a 2 x 2 block.
TEST(UiImage, AlphaThresholdDecidesWhichPixelsHit) {
    UiScene s(8, 8);
    // Alphas: 255 (top left), 0 (top right), 26 (bottom left, just over 0.1), 25 (just under).
    const Sprite sprite = MakeSprite(2, 2, {255, 255, 255, 255}, {255, 0, 26, 25});
    // On a canvas 8 high, y 4 with height 4 reaches the top edge, so the image covers framebuffer
    // rows 0 to 3 and columns 0 to 3.
    UIImage& image = s.Widget("Irregular", 0, 4, 4, 4).GetGameObject().AddComponent<UIImage>(&sprite);
    s.Step();
    const Vector2 topLeft{0.5f, 0.5f}, topRight{3.5f, 0.5f}, bottomLeft{0.5f, 3.5f}, bottomRight{2.5f, 2.5f};
    struct Case {
        float threshold;
        bool tl, tr, bl, br;
    };
    // The byte alphas are compared as fractions: 26 / 255 is about 0.102 and passes 0.1, while 25
    // / 255 is about 0.098 and fails. The comparison is inclusive, so 255 still hits at 1.0, and a
    // threshold of 0 lets even the clear pixel hit.
    const Case cases[] = {
        {0.0f, true, true, true, true},  // the whole rectangle
        {0.1f, true, false, true, false},
        {1.0f, true, false, false, false},
        {1.5f, false, false, false, false},
    };
    // No frame is stepped between the cases: Raycast uses a new threshold at once.
    for (const Case& c : cases) {
        image.SetAlphaHitTestMinimumThreshold(c.threshold);
        EXPECT_EQ(image.Raycast(topLeft), c.tl) << c.threshold;
        EXPECT_EQ(image.Raycast(topRight), c.tr) << c.threshold;
        EXPECT_EQ(image.Raycast(bottomLeft), c.bl) << c.threshold;
        EXPECT_EQ(image.Raycast(bottomRight), c.br) << c.threshold;
    }
    EXPECT_FALSE(image.Raycast({4.5f, 0.5f})) << "outside the rectangle";
}
