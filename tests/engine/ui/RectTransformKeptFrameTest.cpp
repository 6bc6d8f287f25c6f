// A widget's frame is kept between draws and hit tests; these tests make every kind of change
// that can move a widget after its frame was kept, and check the widget lands exactly where a
// widget laid out fresh with that change lands: a stale frame would draw and hit-test a button
// in its old place.

#include <gtest/gtest.h>

#include <functional>

#include "UiTestScene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"

using namespace eng;
using uitest::UiScene;

namespace {

// Canvas 100 x 80 > Frame (on the canvas's centre) > Panel > Group (a plain object, no rectangle) > Button, and a
// second panel, Other, beside Frame.
struct Layout {
    UiScene scene{100, 80};
    RectTransform& frame = scene.Widget("Frame", 10, 10, 60, 50);
    RectTransform& panel = scene.Widget("Panel", 5, 5, 40, 30, &frame.GetGameObject());
    GameObject& group = scene.world.CreateObject("Group", &panel.GetGameObject());
    RectTransform& button = scene.Widget("Button", 2, 3, 10, 6, &group);
    RectTransform& other = scene.Widget("Other", 70, 40, 20, 20);

    Layout() {
        // On the canvas's centre, so that the canvas's size in canvas units places it.
        frame.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // Off-centre pivot, centred button, so that every change of the panel's anchors, size or scale moves the
        // button.
        panel.SetPivot({0.25f, 0.25f});
        button.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        button.SetPivot({0.5f, 0.5f});
    }
};

}  // namespace

TEST(UiKeptFrame, EveryChangeThatMovesAWidgetMovesItsKeptFrame) {
    struct Case {
        const char* what;
        std::function<void(Layout&)> change;
    };
    const Case cases[] = {
        {"the parent moves",
         [](Layout& l) {
             l.panel.SetAnchoredPosition({9, 1});
         }},
        {"the parent grows",
         [](Layout& l) {
             l.panel.SetSizeDelta({20, 20});
         }},
        {"the parent's size is set",
         [](Layout& l) {
             l.panel.SetSize({12, 40});
         }},
        {"the parent's pivot changes",
         [](Layout& l) {
             l.panel.SetPivot({0, 1});
         }},
        {"the parent's anchors change",
         [](Layout& l) {
             l.panel.SetAnchors({0.5f, 0.5f}, {1, 1});
         }},
        {"the parent's lower anchor changes",
         [](Layout& l) {
             l.panel.SetAnchorMin({0.25f, 0});
         }},
        {"the parent's upper anchor changes",
         [](Layout& l) {
             l.panel.SetAnchorMax({1, 0.5f});
         }},
        {"the parent is scaled",
         [](Layout& l) {
             l.panel.SetLocalScale({2, 3, 1});
         }},
        {"the parent is shaken",
         [](Layout& l) {
             l.panel.GetTransform().SetLocalPosition({4, -2, 0});
         }},
        {"the parent's local position is set",
         [](Layout& l) {
             l.panel.SetLocalPosition({30, 20, 0});
         }},
        {"the grandparent moves",
         [](Layout& l) {
             l.frame.SetAnchoredPosition({0, 0});
         }},
        {"the widget moves",
         [](Layout& l) {
             l.button.SetAnchoredPosition({7, 7});
         }},
        {"the widget is shaken",
         [](Layout& l) {
             l.button.GetTransform().SetPosition({1, 1, 0});
         }},
        {"the widget grows",
         [](Layout& l) {
             l.button.SetSizeDelta({16, 2});
         }},
        {"the widget changes parent",
         [](Layout& l) { l.button.SetParent(&l.other.GetGameObject(), ReparentMode::KeepLocal); }},
        {"the widget's object changes parent", [](Layout& l) { l.group.SetParent(&l.other.GetGameObject(), false); }},
        {"the plain object between gets a rectangle",
         [](Layout& l) {
             auto& rt = l.group.AddComponent<RectTransform>();
             rt.SetAnchoredPosition({6, 0});
         }},
        {"the canvas's scale factor changes", [](Layout& l) { l.scene.canvas->Scaler().scaleFactor = 2.0f; }},
        {"the canvas's view changes",
         [](Layout& l) {
             l.scene.canvas->SetPixelRect(PixelRect{0, 0, 200, 40});
         }},
        {"the screen grows under a scaling canvas",
         [](Layout& l) {
             l.scene.canvas->Scaler().scaleMode = CanvasScaleMode::ScaleWithScreenSize;
             l.scene.canvas->Scaler().referenceResolution = {100, 80};
             l.scene.renderer.SetResolution(200, 160);
         }},
        {"the camera crops the screen under a scaling canvas",
         [](Layout& l) {
             l.scene.canvas->Scaler().scaleMode = CanvasScaleMode::ScaleWithScreenSize;
             l.scene.canvas->Scaler().referenceResolution = {100, 80};
             auto& camera = l.scene.world.CreateObject("Camera").AddComponent<Camera>();
             camera.SetReferenceResolution({50, 40});
             camera.SetCropMode(CropMode::Windowbox);
             l.scene.renderer.SetMainCamera(&camera);
         }},
    };
    for (const Case& c : cases) {
        Layout kept;
        const PixelRect before = kept.button.GetPixelRect();
        ASSERT_TRUE(kept.button.ContainsPixel({static_cast<float>(before.x), static_cast<float>(before.y)}));
        c.change(kept);

        Layout fresh;
        c.change(fresh);
        const PixelRect expected = fresh.button.GetPixelRect();
        EXPECT_NE(expected, before) << c.what << ": the change must move the button for the case to mean anything";
        EXPECT_EQ(kept.button.GetPixelRect(), expected) << c.what;
        EXPECT_EQ(kept.button.CanvasRect(), fresh.button.CanvasRect()) << c.what;
        EXPECT_EQ(kept.button.ContainsPixel({static_cast<float>(expected.x), static_cast<float>(expected.y)}),
                  fresh.button.ContainsPixel({static_cast<float>(expected.x), static_cast<float>(expected.y)}))
            << c.what;
    }
}

TEST(UiKeptFrame, AChildLaidOutAfterItsParentMovedFollowsItInTheSameFrame) {
    // As a layout pass does: read the child, move the parent, read the child again, all before
    // the next frame.
    Layout l;
    const UIRect first = l.button.CanvasRect();
    l.panel.SetAnchoredPosition(l.panel.AnchoredPosition() + Vector2{10, 0});
    EXPECT_EQ(l.button.CanvasRect(), (UIRect{first.x + 10, first.y, first.width, first.height}));
    l.scene.Step();
    l.panel.SetAnchoredPosition(l.panel.AnchoredPosition() + Vector2{0, 5});
    EXPECT_EQ(l.button.CanvasRect(), (UIRect{first.x + 10, first.y + 5, first.width, first.height}));
}
