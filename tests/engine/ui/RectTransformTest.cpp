/*
 * Checks where a widget's rectangle lands, in canvas units and in pixels, for given anchors,
 * pivot, position, size and scale. Each test builds its own small scene, changes widgets through
 * their setters and reads the rectangle straight back without stepping a frame, so the layout must
 * be up to date on every read.
 */
#include <gtest/gtest.h>

#include "UiTestScene.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"

using namespace eng;
using uitest::UiScene;

// A 100 x 80 canvas at scale 1; rectangles in canvas units, y up from the bottom.
TEST(UiRectTransform, AnchorsPivotPositionAndSizeLayOutInTheParent) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UIRect expected;
    };
    // The size is the parent's size times the anchor span, plus sizeDelta; the pivot point sits at
    // position from the anchor point. For the inset corner the anchor is (100, 80), so the pivot
    // is at (98, 77); a 10 x 4 box with its pivot at the top right then starts at (88, 73). A
    // negative sizeDelta on stretched anchors leaves margins: 100 - 10 = 90.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {40, 35, 20, 10}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {10, 10}, {5, 6, 10, 10}},
        {"top-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-2, -3}, {10, 4}, {88, 73, 10, 4}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -20}, {5, 10, 90, 60}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 12}, {0, 68, 100, 12}},
        {"left-middle pivot on a quarter anchor",
         {0.25f, 0.5f},
         {0.25f, 0.5f},
         {0, 0.5f},
         {0, 0},
         {8, 8},
         {25, 36, 8, 8}},
        {"stretched, moved", {0, 0}, {1, 0}, {0.5f, 0}, {3, 2}, {0, 5}, {3, 2, 100, 5}},
    };
    for (const Case& c : cases) {
        UiScene s(100, 80);
        RectTransform& rt = s.Widget(c.what, 0, 0, 0, 0);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(rt.CanvasRect(), c.expected) << c.what;
        // Pixels: y flips (80 - top edge).
        const UIRect& e = c.expected;
        // The casts lose nothing because every expected edge is a whole number.
        EXPECT_EQ(rt.GetPixelRect(), (PixelRect{static_cast<int>(e.x), static_cast<int>(80 - e.YMax()),
                                                static_cast<int>(e.width), static_cast<int>(e.height)}))
            << c.what;
    }
}

TEST(UiRectTransform, ChildrenFollowTheParentsScaleAndTheCanvasScale) {
    UiScene s(200, 160);
    s.canvas->Scaler().scaleFactor = 2.0f;  // a 100 x 80 canvas drawn at 2 pixels a unit
    RectTransform& panel = s.Widget("Panel", 0, 0, 20, 10);
    panel.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panel.SetPivot({0.5f, 0.5f});
    panel.SetLocalScale({2, 2, 1});  // grows around its centre (50, 40)
    EXPECT_EQ(panel.CanvasRect(), (UIRect{30, 30, 40, 20}));

    // The fill stretches over the panel's unscaled 20 x 10 and gets the panel's scale once, ending
    // at 40 x 20; stretching over the scaled size would double it twice.
    RectTransform& fill = s.Widget("Fill", 0, 0, 0, 0, &panel.GetGameObject());
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetPivot({0.5f, 0.5f});
    EXPECT_EQ(fill.CanvasRect(), (UIRect{30, 30, 40, 20}));

    RectTransform& dot = s.Widget("Dot", 1, 1, 2, 2, &panel.GetGameObject());
    // The offset is scaled like the size: 30 + 1 * 2 = 32. In pixels the top edge, 36 units up,
    // becomes 72, counted down from 160.
    EXPECT_EQ(dot.CanvasRect(), (UIRect{32, 32, 4, 4}));
    EXPECT_EQ(dot.GetPixelRect(), (PixelRect{64, 160 - 72, 8, 8}));
}

TEST(UiRectTransform, LocalPositionSizeAndTransformOffset) {
    UiScene s(100, 80);
    RectTransform& w = s.Widget("W", 0, 0, 10, 10);
    w.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    w.SetPivot({0.5f, 0.5f});
    w.SetAnchoredPosition({3, 4});
    // The local position is that of the pivot, measured from the parent's bottom-left corner:
    // anchor (50, 40) plus (3, 4).
    EXPECT_EQ(w.LocalPosition(), (Vector3{53, 44, 0}));
    w.SetLocalPosition({50, 0, 0});
    EXPECT_EQ(w.AnchoredPosition(), (Vector2{0, -40}));
    EXPECT_EQ(w.CanvasRect(), (UIRect{45, -5, 10, 10}));

    // A tween moving the object's Transform shakes the widget on top of its layout.
    w.GetTransform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(w.CanvasRect(), (UIRect{47, -5, 10, 10}));
    EXPECT_EQ(w.AnchoredPosition(), (Vector2{0, -40}));
    w.GetTransform().SetLocalPosition({0, 0, 0});

    RectTransform& bar = s.Widget("Bar", 0, 0, 0, 0);
    bar.SetAnchors({0, 0}, {1, 1});
    // Sets the final size, so the stretched 100 x 80 has to be taken off: 10 - 100 = -90 and 16 -
    // 80 = -64.
    bar.SetSize({10, 16});
    EXPECT_EQ(bar.SizeDelta(), (Vector2{-90, -64}));
    EXPECT_EQ(bar.size(), (Vector2{10, 16}));
}

TEST(UiRectTransform, ReparentKeepsPlacementOrSitsOnTheAnchors) {
    UiScene s(100, 80);
    RectTransform& a = s.Widget("A", 10, 10, 40, 40);
    RectTransform& b = s.Widget("B", 60, 20, 30, 30);
    b.SetLocalScale({2, 2, 1});
    RectTransform& c = s.Widget("C", 5, 5, 4, 4, &a.GetGameObject());
    // Moving the pivot keeps the anchored position, so the box shifts by half its size, from (15,
    // 15) to (13, 13).
    c.SetPivot({0.5f, 0.5f});
    const UIRect onScreen{13, 13, 4, 4};
    ASSERT_EQ(c.CanvasRect(), onScreen);

    c.SetParent(&b.GetGameObject(), ReparentMode::KeepPlacement);
    EXPECT_EQ(c.GetGameObject().Parent(), &b.GetGameObject());
    EXPECT_EQ(c.CanvasRect(), onScreen) << "same place and size on screen under a scaled parent";
    EXPECT_FLOAT_EQ(c.LocalScale().x, 0.5f);

    // The scale of 0.5 from the last move stays, so the 4 x 4 box shows as 2 x 2, centred on A's
    // corner at (10, 10).
    c.SetParent(&a.GetGameObject(), ReparentMode::ZeroAnchoredPosition);
    EXPECT_EQ(c.AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(c.CanvasRect(), (UIRect{9, 9, 2, 2})) << "on A's bottom-left anchor, keeping its own scale";

    c.SetAnchoredPosition({7, 8});
    c.SetParent(&b.GetGameObject(), ReparentMode::KeepLocal);
    EXPECT_EQ(c.AnchoredPosition(), (Vector2{7, 8}));

    LogCapture cap;
    a.SetParent(&c.GetGameObject(), ReparentMode::KeepPlacement);  // C is not under A any more: allowed
    EXPECT_EQ(a.GetGameObject().Parent(), &c.GetGameObject());
    c.SetParent(&a.GetGameObject(), ReparentMode::KeepPlacement);  // would be its own grandparent
    // The refused move must leave the old parent in place as well as log the reason.
    EXPECT_EQ(c.GetGameObject().Parent(), &b.GetGameObject());
    EXPECT_TRUE(cap.contains("it would contain itself"));
}
