/*
 * Checks where world drawing may land and which camera decides it, by rendering small scenes and
 * reading pixels back. Crop modes shrink the camera's view inside a 32 x 32 picture, and pixel
 * counts show that the world fills the view and leaves the bars alone. Probes that write single
 * pixels test the order of interface and world, and the remaining tests cover handover between
 * cameras, drawing with none, and colouring through a palette.
 */
#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/render/Palette.hpp"

using namespace eng;
using render_test::MakeSprite;
using render_test::RenderFixture;

namespace {

// Writes one pixel at a fixed picture position, if the context allows it there.
class PixelProbe : public Drawable {
public:
    PixelProbe(bool t_ScreenSpace, Vector2Int t_At, std::uint8_t t_Luminance)
        : Drawable(t_ScreenSpace), m_At(t_At), m_Luminance(t_Luminance) {}
    // Asks the context first, since it knows the view and the masks; the sorting order then shows
    // in which probe's value is left in the pixel.
    void Draw(const DrawContext& t_Context) const override {
        if (t_Context.MaskAllows(m_At.x, m_At.y, GetMaskInteraction()))
            t_Context.target.Set(m_At.x, m_At.y, m_Luminance);
    }

private:
    // Picture pixels, not world units: moving the owning object does not move the probe.
    Vector2Int m_At;
    std::uint8_t m_Luminance;
};

using CameraView = RenderFixture;

TEST_F(CameraView, CropModesLeaveTheReferenceViewWithBarsAround) {
    // Unlike the 0 the cover sprite draws, so view and bar pixels can be told apart by value.
    constexpr std::uint8_t kBar = 200;
    camera->SetReferenceResolution({24, 16});
    camera->SetBarLuminance(kBar);
    // As large as the whole picture and centred on it, so the sprite would paint over the bars if
    // drawing were not clipped to the view.
    std::vector<std::string> full(32, std::string(32, '#'));
    const Sprite cover = MakeSprite(full, {16, 16});
    AddSprite(cover, {0, 0, 0});

    struct Case {
        CropMode mode;
        PixelRect view;
    };
    const Case cases[] = {
        {CropMode::None, {0, 0, 32, 32}},
        {CropMode::Letterbox, {0, 8, 32, 16}},  // bars above and below
        {CropMode::Pillarbox, {4, 0, 24, 32}},  // bars left and right
        {CropMode::Windowbox, {4, 8, 24, 16}},
    };
    for (const Case& c : cases) {
        camera->SetCropMode(c.mode);
        EXPECT_EQ(camera->GetPixelRect(), c.view) << static_cast<int>(c.mode);
        EXPECT_EQ(camera->PixelWidth(), c.view.width);
        EXPECT_EQ(camera->PixelHeight(), c.view.height);
        // Half the view's height in world units at 16 pixels a unit: 16 rows give 0.5, 32 give 1.
        EXPECT_FLOAT_EQ(camera->OrthographicSize(), c.view.height / 32.0f);
        renderer.RenderFrame();
        int drawn = 0, bars = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const std::uint8_t v = renderer.GetFramebuffer().Get(x, y);
                if (c.view.Contains(x, y)) {
                    drawn += v == 0;
                } else {
                    bars += v == kBar;
                }
            }
        }
        // Windowbox, for example, must give 24 x 16 = 384 drawn pixels and 1024 - 384 = 640 bar
        // pixels.
        EXPECT_EQ(drawn, c.view.width * c.view.height) << static_cast<int>(c.mode);
        EXPECT_EQ(bars, 32 * 32 - c.view.width * c.view.height) << static_cast<int>(c.mode);
        // The world's centre stays at the view's middle pixel corner.
        EXPECT_EQ(camera->WorldToPixel({0, 0, 0}),
                  Vector2Int(c.view.x + c.view.width / 2, c.view.y + c.view.height / 2));
    }

    // A picture smaller than the reference is not cropped; the bars follow the background unless set.
    EXPECT_EQ(Camera::CropViewport(CropMode::Windowbox, {40, 40}, 32, 32), (PixelRect{0, 0, 32, 32}));
    camera->SetBarLuminance(std::nullopt);
    EXPECT_EQ(camera->BarLuminance(), RenderFixture::kBackground);
}

TEST_F(CameraView, ScreenSpaceDrawsLastAndOverTheBarsWorldStaysInTheView) {
    camera->SetReferenceResolution({24, 32});
    camera->SetCropMode(CropMode::Pillarbox);  // columns 0..3 are a bar
    GameObject& o = world.CreateObject("Probes");
    PixelProbe& screen = o.AddComponent<PixelProbe>(true, Vector2Int{1, 1}, 255);
    PixelProbe& worldProbe = o.AddComponent<PixelProbe>(false, Vector2Int{1, 1}, 0);
    // A control inside the view: it shows that world probes do draw in this frame.
    o.AddComponent<PixelProbe>(false, Vector2Int{10, 10}, 0);
    // The orders are set against the expected result: by number alone the world probe at 100 would
    // come after the screen probe at -100.
    screen.SetSortingOrder(-100);
    worldProbe.SetSortingOrder(100);
    screen.SetMaskInteraction(MaskInteraction::VisibleInsideMask);  // no masks on the interface
    renderer.RenderFrame();
    EXPECT_EQ(renderer.GetFramebuffer().Get(1, 1), 255);
    EXPECT_EQ(renderer.GetFramebuffer().Get(10, 10), 0);
}

// A camera enabled again queues behind the one that took over, and becomes main only once that one
// is gone. The frame after Destroy lets the removal take effect before the check.
TEST_F(CameraView, FirstEnabledCameraIsMainAndTheNextTakesOver) {
    GameObject& second = world.CreateObject("Second");
    Camera& other = second.AddComponent<Camera>();
    EXPECT_EQ(renderer.MainCamera(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(renderer.MainCamera(), &other);
    camera->SetEnabled(true);
    EXPECT_EQ(renderer.MainCamera(), &other);
    world.Destroy(second);
    world.Frame(0.016f);
    EXPECT_EQ(renderer.MainCamera(), camera);
}

// With no camera to supply a background, the renderer's own is used. The dot at 0.5 units lands 8
// pixels right of the centre column 16, so it is the middle one of columns 23 to 25.
TEST_F(CameraView, WithoutACameraTheWorldIsSeenFromTheOrigin) {
    world.Destroy(camera->GetGameObject());
    world.Frame(0.016f);
    ASSERT_EQ(renderer.MainCamera(), nullptr);
    renderer.SetBackground(RenderFixture::kBackground);
    const Sprite dot = MakeSprite({"#"}, {0, 0});
    AddSprite(dot, {0.5f, 0, 0});
    EXPECT_EQ(Picture(23, 15, 3, 1)[0], "-#-");
}

// Luminance 0 takes the dark tone and the dot's pixel the light one; the dot sits just above the
// picture's centre, at row 15.
TEST_F(CameraView, FrameIsColouredThroughThePalette) {
    const Color dark{20, 30, 40, 255}, light{220, 210, 200, 255};
    renderer.SetPalette(Palette::TwoTone(dark, light));
    camera->SetBackground(0);
    const Sprite dot = MakeSprite({"."}, {0, 0});
    AddSprite(dot, {0, 0, 0});
    renderer.RenderFrame();
    const Image& image = renderer.FrameImage();
    ASSERT_EQ(image.width, 32);
    EXPECT_EQ(image.At(16, 15), light);
    EXPECT_EQ(image.At(0, 0), dark);

    renderer.SetResolution(48, 20);  // a new size resizes the coloured picture with it
    renderer.RenderFrame();
    EXPECT_EQ(renderer.FrameImage().width, 48);
    EXPECT_EQ(renderer.FrameImage().height, 20);
}

}  // namespace
