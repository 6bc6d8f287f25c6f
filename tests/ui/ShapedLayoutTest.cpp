/*
 * Checks how a screen changes between its wide and narrow layouts as the picture size changes. The
 * fixture registers one move, one picture swap, one line wrap and one hidden piece with a
 * ShapedLayout. The tests then set a resolution and run a frame, in which the layout applies or
 * undoes all four together. The last test looks at the canvas scale alone, without a world.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/ShapedLayout.hpp"

using namespace qm;

namespace {

// A screen with one plate that moves, changes its picture and wraps its line on a narrow
// picture, and one piece only the wide layout has room for.
struct OnePlate : ::testing::Test {
    eng::World world;
    eng::Sprite wideFace;
    eng::Sprite narrowFace;
    ShapedLayout* layout = nullptr;
    eng::RectTransform* plate = nullptr;
    eng::UIImage* face = nullptr;
    eng::UIText* line = nullptr;
    eng::GameObject* heading = nullptr;

    // The wide values are set on the widgets before they are registered, because what a widget
    // holds at registration is what a wide picture gets back. The resolution is wide from the
    // start for the same reason.
    void SetUp() override {
        world.GetService<eng::Renderer>().SetResolution(384, 216);
        eng::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<eng::Canvas>();
        layout = &canvas.AddComponent<ShapedLayout>();
        eng::GameObject& object = world.CreateObject("Plate", &canvas);
        plate = &object.AddComponent<eng::RectTransform>();
        plate->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        plate->SetAnchoredPosition({120, -80});
        plate->SetSizeDelta({368, 176});
        face = &object.AddComponent<eng::UIImage>(&wideFace);
        eng::GameObject& text = world.CreateObject("Line", &object);
        text.AddComponent<eng::RectTransform>();
        line = &text.AddComponent<eng::UIText>("A line for the wide plate");
        line->SetWrap(false);
        heading = &world.CreateObject("Heading", &canvas);
        layout->Move(*plate, {0, -22}, {208, 212});
        layout->Swap(*face, &narrowFace);
        layout->WrapWhenNarrow(*line);
        layout->HideWhenNarrow(*heading);
    }
    // The layout reacts during a frame, so a new resolution alone changes nothing until Frame has
    // run.
    void Picture(int t_Width, int t_Height) {
        world.GetService<eng::Renderer>().SetResolution(t_Width, t_Height);
        world.Frame(1.0f / 60.0f);
    }
};

}  // namespace

TEST_F(OnePlate, EachPictureWidthGetsTheLayoutThatFitsItAndTurningBackRestoresTheWideOne) {
    // The limit lies between 375 and 376 pixels of width. Being wider than high is not enough:
    // 288x216 is still narrow.
    const struct {
        int width;
        int height;
        bool narrow;
    } cases[] = {
        {216, 384, true},   // upright phone
        {216, 216, true},   // square window
        {270, 216, true},   // 5:4
        {288, 216, true},   // 4:3: wide, but too narrow for the wide plates
        {375, 216, true},   // one pixel short
        {376, 216, false},  // just room enough
        {384, 216, false},  // 16:9
    };
    for (const auto& c : cases) {
        // Going back to the wide picture before each row makes every narrow row a real change, and
        // the wide rows after them fail if anything narrow was left behind.
        Picture(384, 216);
        Picture(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(layout->Narrow(), c.narrow);
        EXPECT_EQ(plate->AnchoredPosition(), c.narrow ? (eng::Vector2{0, -22}) : (eng::Vector2{120, -80}));
        EXPECT_EQ(plate->SizeDelta(), c.narrow ? (eng::Vector2{208, 212}) : (eng::Vector2{368, 176}));
        EXPECT_EQ(plate->AnchorMin(), (eng::Vector2{0.5f, 1.0f})) << "a move keeps the anchor";
        EXPECT_EQ(face->GetSprite(), c.narrow ? &narrowFace : &wideFace);
        EXPECT_EQ(line->Wrap(), c.narrow);
        EXPECT_EQ(heading->ActiveSelf(), !c.narrow);
    }
}

TEST_F(OnePlate, APieceAddedWhileNarrowTakesItsNarrowPlaceAtOnce) {
    Picture(216, 384);
    ASSERT_TRUE(layout->Narrow());
    eng::GameObject& late = world.CreateObject("Late", &plate->GetGameObject());
    eng::RectTransform& rect = late.AddComponent<eng::RectTransform>();
    rect.SetAnchoredPosition({150, 0});
    // No frame runs between this call and the check, so Move itself must apply the narrow place.
    // It also has to remember {150, 0} first, or the wide picture would have nothing to restore.
    // The size is left out, so only the position is given.
    layout->Move(rect, {40, 0});
    EXPECT_EQ(rect.AnchoredPosition(), (eng::Vector2{40, 0}));
    Picture(384, 216);
    EXPECT_EQ(rect.AnchoredPosition(), (eng::Vector2{150, 0}));
}

// A scale of exactly 1 in upright, square and wide pictures keeps sizes in interface units equal
// to picture pixels, so a plate 208 units wide covers 208 of the 216 pixels of an upright picture.
TEST(ShapedCanvas, DrawsOneInterfacePixelPerPicturePixelInEveryShape) {
    eng::Canvas canvas;
    UseWholePixels(canvas);
    for (const eng::Vector2 picture :
         {eng::Vector2{384, 216}, eng::Vector2{216, 384}, eng::Vector2{216, 216}, eng::Vector2{288, 216}})
        EXPECT_FLOAT_EQ(eng::CanvasScaler::ScaleFactor(canvas.Scaler(), picture), 1.0f)
            << picture.x << "x" << picture.y;
}
