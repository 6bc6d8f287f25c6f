#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/render/SpriteMask.hpp"

using namespace eng;
using render_test::MakeSprite;
using render_test::RenderFixture;
using Rows = std::vector<std::string>;

namespace {

using SpriteDraw = RenderFixture;

TEST_F(SpriteDraw, PivotSitsOnTheObjectsPixelCorner) {
    // Bottom-left pivot at the origin: the sprite stands on the centre corner, up and right.
    const Sprite corner = MakeSprite({"#. ", "#  ", "##o"}, {0, 0});
    // Covers columns 16..18 and rows 13..15. The window starts one pixel further out on each side,
    // so a shift in any direction would show.
    AddSprite(corner, {0, 0, 0});
    EXPECT_EQ(Picture(15, 12, 5, 5), (Rows{"-----", "-#.--", "-#---", "-##o-", "-----"}));

    // A centred pivot at (0.5, -0.25): pivot pixel (24, 20), so the 4 x 4 sprite spans 22..25, 18..21.
    const Sprite box = MakeSprite({"####", "#..#", "#..#", "##o#"}, {2, 2});
    AddSprite(box, {0.5f, -0.25f, 0});
    EXPECT_EQ(Picture(21, 17, 6, 6), (Rows{"------", "-####-", "-#..#-", "-#..#-", "-##o#-", "------"}));
}

TEST_F(SpriteDraw, FlipsMirrorAboutThePivot) {
    const Sprite s = MakeSprite({"#.o", "## "}, {0, 0});
    SpriteRenderer& r = AddSprite(s, {0, 0, 0});
    struct Case {
        bool x, y;
        Rows expected;  // columns 12..19, rows 13..18
    };
    const Case cases[] = {
        {false, false, {"--------", "----#.o-", "----##--", "--------", "--------", "--------"}},
        {true, false, {"--------", "-o.#----", "--##----", "--------", "--------", "--------"}},
        {false, true, {"--------", "--------", "--------", "----##--", "----#.o-", "--------"}},
        {true, true, {"--------", "--------", "--------", "--##----", "-o.#----", "--------"}},
    };
    for (const Case& c : cases) {
        r.SetFlipX(c.x);
        r.SetFlipY(c.y);
        EXPECT_EQ(Picture(12, 13, 8, 6), c.expected) << "flipX " << c.x << " flipY " << c.y;
    }
}

TEST_F(SpriteDraw, TransformScaleAndQuarterTurnsKeepHardPixels) {
    const Sprite s = MakeSprite({"#."}, {0, 0});
    SpriteRenderer& r = AddSprite(s, {0, 0, 0});
    r.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(Picture(15, 13, 6, 4), (Rows{"------", "-##..-", "-##..-", "------"}));

    r.GetTransform().SetLocalScale({1, 1, 1});
    r.GetTransform().SetLocalRotation(90);  // the row now points up from the pivot
    EXPECT_EQ(Picture(14, 13, 4, 4), (Rows{"----", "-.--", "-#--", "----"}));

    r.GetTransform().SetLocalRotation(0);
    r.GetTransform().SetLocalScale({-1, 1, 1});  // a negative scale mirrors like flipX
    EXPECT_EQ(Picture(13, 14, 5, 3), (Rows{"-----", "-.#--", "-----"}));
}

TEST_F(SpriteDraw, TintMultipliesLuminanceAndLowAlphaHides) {
    const Sprite s = MakeSprite({"o#."}, {0, 0});
    SpriteRenderer& r = AddSprite(s, {0, 0, 0});
    const auto at = [&](int x) { return renderer.GetFramebuffer().Get(x, 15); };

    r.SetColor({128, 128, 128, 255});
    renderer.RenderFrame();
    EXPECT_EQ(at(16), 64);
    EXPECT_EQ(at(17), 0);
    EXPECT_EQ(at(18), 128);

    r.SetColor({255, 255, 255, 128});  // half alpha still shows, as drawn
    renderer.RenderFrame();
    EXPECT_EQ(at(16), 128);
    EXPECT_EQ(at(18), 255);

    r.SetColor({255, 255, 255, 127});
    renderer.RenderFrame();
    EXPECT_EQ(at(16), RenderFixture::kBackground);
    EXPECT_EQ(at(18), RenderFixture::kBackground);
}

TEST_F(SpriteDraw, PositionsSnapToPixelsHalvesToEvenWithYDown) {
    const Sprite dot = MakeSprite({"#"}, {0, 0});
    SpriteRenderer& r = AddSprite(dot, {0, 0, 0});
    struct Case {
        float world;
        int column;
    };
    // 1/32 of a unit is half a pixel.
    const Case cases[] = {{0.0f, 16},       {1.0f / 32, 16},  {3.0f / 32, 18}, {5.0f / 32, 18},
                          {-1.0f / 32, 16}, {-3.0f / 32, 14}, {1.0f, 32},      {-0.5f, 8}};
    for (const Case& c : cases) {
        r.GetTransform().SetPosition({c.world, 0, 0});
        const std::string row = Row(15);
        EXPECT_EQ(row.find('#'), c.column < 32 ? static_cast<std::size_t>(c.column) : std::string::npos)
            << "x = " << c.world;
        EXPECT_EQ(camera->WorldToPixel({c.world, 0, 0}).x, c.column) << "x = " << c.world;
    }
    // Up in the world is up the picture: one pixel higher is the row above.
    EXPECT_EQ(camera->WorldToPixel({0, 1.0f / 16, 0}), Vector2Int(16, 15));
    EXPECT_EQ(camera->WorldToPixel({0, -2.0f, 0}), Vector2Int(16, 48));
    EXPECT_EQ(camera->WorldToPixel({0, 3.0f / 32, 0}), Vector2Int(16, 14));

    // The camera snaps on its own: objects keep their whole-pixel distances while it glides.
    r.GetTransform().SetPosition({0, 0, 0});
    camera->GetTransform().SetPosition({3.0f / 32, 0, 0});
    EXPECT_EQ(Row(15).find('#'), 14u);
    camera->GetTransform().SetPosition({0.5f, 0.5f, 0});
    EXPECT_EQ(camera->WorldToPixel({0, 0, 0}), Vector2Int(8, 24));
    EXPECT_EQ(camera->PixelToWorld({8, 24}), Vector2(0, 0));
}

TEST(ViewTransformSnap, EveryPositionSnapsHalvesToEvenNearAndFar) {
    ViewTransform view;
    view.viewport = {0, 0, 32, 32};
    view.pixelsPerUnit = 1.0f;
    struct Case {
        float world;
        int offset;
    };
    const Case cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {-3.5f, -4},
        {0.49999997f, 0},
        {-0.49999997f, 0},
        {4194303.5f, 4194304},
        {4194304.5f, 4194304},
        {4194305.5f, 4194306},
        {-4194305.5f, -4194306},
        {8388609.0f, 8388609},
        {1.0e9f, 100000000},
        {-1.0e9f, -100000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.WorldToPixel({c.world, 0, 0}, 32, 32).x - 16, c.offset) << "x = " << c.world;
}

TEST_F(SpriteDraw, SortsByLayerThenOrderThenRegistration) {
    const Sprite dark = MakeSprite({"#"}, {0, 0});
    const Sprite light = MakeSprite({"."}, {0, 0});
    const Sprite mid = MakeSprite({"o"}, {0, 0});
    SpriteRenderer& a = AddSprite(dark, {0, 0, 0}, "A");
    SpriteRenderer& b = AddSprite(light, {0, 0, 0}, "B");
    SpriteRenderer& c = AddSprite(mid, {0, 0, 0}, "C");
    c.SetSortingLayer(-1);
    c.SetSortingOrder(10);
    const auto top = [&] { return Picture(16, 15, 1, 1)[0][0]; };

    EXPECT_EQ(top(), '.');  // equal keys: the later registration draws last
    a.SetSortingOrder(1);
    EXPECT_EQ(top(), '#');
    c.SetSortingLayer(1);  // a higher layer beats any order
    EXPECT_EQ(top(), 'o');
    c.SetSortingLayer(0);
    c.SetSortingOrder(0);
    a.SetSortingOrder(0);
    a.SetEnabled(false);
    a.SetEnabled(true);  // re-enabling registers it anew, after the others
    EXPECT_EQ(top(), '#');
    b.GetGameObject().SetActive(false);
    b.GetGameObject().SetActive(true);
    EXPECT_EQ(top(), '.');
}

TEST_F(SpriteDraw, MaskShowsInsideOrOutsideItsOpaquePixels) {
    const Sprite strip = MakeSprite({"...."}, {0, 0});
    const Sprite maskShape = MakeSprite({"# #"}, {0, 0});      // its clear pixel marks nothing
    SpriteRenderer& r = AddSprite(strip, {-1.0f / 16, 0, 0});  // columns 15..18
    GameObject& m = world.CreateObject("Mask");
    SpriteMask& mask = m.AddComponent<SpriteMask>(&maskShape);  // marks columns 16 and 18

    struct Case {
        MaskInteraction mode;
        std::string row;  // columns 14..19
    };
    const Case cases[] = {
        {MaskInteraction::None, "-....-"},
        {MaskInteraction::VisibleInsideMask, "--.-.-"},
        {MaskInteraction::VisibleOutsideMask, "-.-.--"},
    };
    for (const Case& c : cases) {
        r.SetMaskInteraction(c.mode);
        EXPECT_EQ(Picture(14, 15, 6, 1)[0], c.row) << static_cast<int>(c.mode);
    }
    EXPECT_EQ(renderer.MaskBuffer()[15 * 32 + 16], 1);
    EXPECT_EQ(renderer.MaskBuffer()[15 * 32 + 17], 0);

    // With no mask at all nothing is inside one, and everything is outside.
    mask.SetEnabled(false);
    r.SetMaskInteraction(MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(Picture(14, 15, 6, 1)[0], "------");
    r.SetMaskInteraction(MaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(Picture(14, 15, 6, 1)[0], "-....-");

    // Swapping the mask's sprite (the flashlight) changes the view at once.
    const Sprite wide = MakeSprite({"####"}, {0, 0});
    mask.SetEnabled(true);
    mask.SetSprite(&wide);
    r.SetMaskInteraction(MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(Picture(14, 15, 6, 1)[0], "--...-");
}

// Wide runs are drawn eight pixels at a time: holes in the sprite and in the mask at every place
// of a word, and a tail shorter than a word, must come out as the pixel-by-pixel rule says.
TEST_F(SpriteDraw, WideRunsKeepEveryHoleOfTheSpriteAndTheMask) {
    const Sprite wide = MakeSprite({"#o.# .o#. o#.#o .#o"}, {0, 0});   // columns 6..24
    const Sprite holes = MakeSprite({"## ## ##  #### # ##"}, {0, 0});  // the same columns
    SpriteRenderer& r = AddSprite(wide, {-10.0f / 16, 0, 0});
    world.CreateObject("Mask").AddComponent<SpriteMask>(&holes).GetTransform().SetPosition({-10.0f / 16, 0, 0});
    struct Case {
        MaskInteraction mode;
        std::string row;  // columns 5..25
    };
    const Case cases[] = {
        {MaskInteraction::None, "-#o.#-.o#.-o#.#o-.#o-"},
        {MaskInteraction::VisibleInsideMask, "-#o-#--o#--o#.#---#o-"},
        {MaskInteraction::VisibleOutsideMask, "---.--.--.-----o-.---"},
    };
    for (const Case& c : cases) {
        r.SetMaskInteraction(c.mode);
        EXPECT_EQ(Picture(5, 15, 21, 1)[0], c.row) << static_cast<int>(c.mode);
    }
}

TEST_F(SpriteDraw, EveryEnabledMaskOpensItsOwnPart) {
    const Sprite strip = MakeSprite({"................"}, {8, 0});  // columns 8..23
    SpriteRenderer& r = AddSprite(strip, {0, 0, 0});
    r.SetMaskInteraction(MaskInteraction::VisibleInsideMask);
    const Sprite dot = MakeSprite({"#"}, {0, 0});
    world.CreateObject("Left").GetTransform().SetPosition({-0.5f, 0, 0});
    world.Find("Left")->AddComponent<SpriteMask>(&dot);  // column 8
    GameObject& right = world.CreateObject("Right");
    right.GetTransform().SetPosition({0.4375f, 0, 0});  // column 23
    right.AddComponent<SpriteMask>(&dot);
    EXPECT_EQ(Picture(7, 15, 18, 1)[0], "-.--------------.-");
    right.SetActive(false);
    EXPECT_EQ(Picture(7, 15, 18, 1)[0], "-.----------------");
}

TEST_F(SpriteDraw, NonPixelPerfectCameraScalesByOrthographicSize) {
    const Sprite dot = MakeSprite({"#"}, {0, 0});
    AddSprite(dot, {0, 0, 0});
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 1.0f);  // 32 pixels high at 16 a unit
    camera->SetPixelPerfect(false);
    camera->SetOrthographicSize(0.5f);  // one unit fills the picture: 32 pixels a unit
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 32.0f);
    EXPECT_EQ(Picture(15, 13, 4, 4), (Rows{"----", "-##-", "-##-", "----"}));

    LogCapture cap;
    camera->SetOrthographicSize(0.0f);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "orthographic size"));
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 0.5f);
}

}  // namespace
