/*
 * Pins down the canvas scale, the number of pixels one canvas unit covers. The table test feeds
 * plain numbers to the static function and needs no world. The later tests configure a canvas's
 * scaler in a world and read the scale back through the canvas, which measures the main camera's
 * view when there is one. The arithmetic answers 0 for an unusable scale, and the canvas turns
 * that into 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"

using namespace eng;

TEST(UiCanvasScaler, ScaleWithScreenSizeModes) {
    struct Case {
        Vector2 pixels;
        Vector2 reference;
        ScreenMatchMode mode;
        float match;
        float scale;
    };
    // Each axis has its own scale, pixels divided by reference. Expand takes the smaller and
    // Shrink the larger: 1280 x 1024 against 384 x 216 gives about 3.33 and 4.74. The infinite
    // height must give 0 although its width scale is a plain 2.
    const Case cases[] = {
        // The same aspect as the reference: every weight gives the same scale.
        {{640, 360}, {320, 180}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        {{640, 360}, {320, 180}, ScreenMatchMode::MatchWidthOrHeight, 0.37f, 2.0f},
        {{640, 360}, {320, 180}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 2.0f},
        // Width scale 2, height scale 4: the weight blends in log space (2^1.5 halfway).
        {{640, 720}, {320, 180}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        {{640, 720}, {320, 180}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 4.0f},
        {{640, 720}, {320, 180}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2.8284271f},
        {{640, 720}, {320, 180}, ScreenMatchMode::MatchWidthOrHeight, 7.0f, 4.0f},   // weight clamped to 1
        {{640, 720}, {320, 180}, ScreenMatchMode::MatchWidthOrHeight, -3.0f, 2.0f},  // and to 0
        {{640, 720}, {320, 180}, ScreenMatchMode::Expand, 0.0f, 2.0f},
        {{640, 720}, {320, 180}, ScreenMatchMode::Shrink, 0.0f, 4.0f},
        {{384, 216}, {384, 216}, ScreenMatchMode::Expand, 0.0f, 1.0f},
        {{1280, 1024}, {384, 216}, ScreenMatchMode::Expand, 0.0f, 1280.0f / 384.0f},
        {{1280, 1024}, {384, 216}, ScreenMatchMode::Shrink, 0.0f, 1024.0f / 216.0f},
        // Any other mode, and a size or reference that is not positive, give no scale.
        {{640, 360}, {320, 180}, static_cast<ScreenMatchMode>(9), 0.0f, 0.0f},
        {{0, 360}, {320, 180}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 0.0f},
        {{640, 360}, {0, 180}, ScreenMatchMode::Expand, 0.0f, 0.0f},
        {{640, std::numeric_limits<float>::infinity()}, {320, 180}, ScreenMatchMode::Shrink, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const float s = CanvasScaler::ScaleWithScreenSize(c.pixels, c.reference, c.mode, c.match);
        EXPECT_NEAR(s, c.scale, 1e-5f) << c.pixels << " ref " << c.reference << " mode " << static_cast<int>(c.mode)
                                       << " m " << c.match;
    }
}

TEST(UiCanvas, ScalesToTheCameraViewNotTheWholePicture) {
    World world;
    Renderer& renderer = world.GetService<Renderer>();
    renderer.SetResolution(800, 400);
    Canvas& canvas = world.CreateObject("HUD").AddComponent<Canvas>();
    // Against this reference the whole 800 x 400 picture has scales 2.5 and about 2.22, which
    // blend to about 2.36, so it cannot pass for the 2 expected from the camera's view.
    canvas.Scaler().referenceResolution = {320, 180};
    canvas.Scaler().matchMode = ScreenMatchMode::MatchWidthOrHeight;
    canvas.Scaler().matchWidthOrHeight = 0.5f;

    // No camera: the whole picture.
    EXPECT_EQ(canvas.GetPixelRect(), (PixelRect{0, 0, 800, 400}));

    // A letterboxing camera keeps a 640 x 360 view in the middle: the scale follows it.
    Camera& camera = world.CreateObject("Camera").AddComponent<Camera>();
    camera.SetCropMode(CropMode::Windowbox);
    camera.SetReferenceResolution({640, 360});
    // No call here names the main camera; the renderer must have taken the new one, or the checks
    // below mean nothing.
    ASSERT_EQ(renderer.MainCamera(), &camera);
    const PixelRect view = camera.GetPixelRect();
    EXPECT_EQ(canvas.GetPixelRect(), view);
    EXPECT_EQ(view.width, 640);
    EXPECT_FLOAT_EQ(canvas.HandleScaleWithScreenSize(), 2.0f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    EXPECT_EQ(canvas.size(), (Vector2{320, 180}));
    // The canvas's bottom-left corner is the view's bottom-left pixel corner.
    EXPECT_EQ(canvas.CanvasToPixel({0, 0}),
              (Vector2{static_cast<float>(view.x), static_cast<float>(view.y + view.height)}));
    // At scale 2 this point lies 25 pixels right of the view's bottom-left corner and 80 above it.
    EXPECT_EQ(canvas.PixelToCanvas(canvas.CanvasToPixel({12.5f, 40})), (Vector2{12.5f, 40}));
}

TEST(UiCanvas, UnusableScaleFallsBackToOneWithOneWarning) {
    World world;
    Canvas& canvas = world.CreateObject("HUD").AddComponent<Canvas>();
    canvas.SetPixelRect(PixelRect{0, 0, 320, 180});
    canvas.Scaler().referenceResolution = {0, 0};
    LogCapture cap;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    // The second read fails the same way but must not log again.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    EXPECT_EQ(cap.Count("no usable scale"), 1u);

    // This mode ignores the reference, still zero here, so the earlier fallback to 1 must not
    // stick.
    canvas.Scaler().scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas.Scaler().scaleFactor = 3.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 3.0f);
}
