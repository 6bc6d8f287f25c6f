// The pure pieces under the platforms: where the picture sits in a window, how a window pixel
// maps back, the window scale, which frames reach the screen, frame pacing, the stick's dead
// zone, and which web addresses may be opened.

#include <gtest/gtest.h>

#include "engine/input/DeadZone.hpp"
#include "engine/platform/FramePacer.hpp"
#include "engine/platform/Letterbox.hpp"
#include "engine/platform/PresentGate.hpp"
#include "engine/platform/WebAddress.hpp"

using namespace eng;

TEST(Letterbox, LargestWholeScaleCentredWithBars) {
    const struct {
        int winW, winH;
        int x, y, w, h;
        float scale;
    } cases[] = {
        {384, 216, 0, 0, 384, 216, 1},      // exact fit
        {1280, 800, 64, 76, 1152, 648, 3},  // 3.33 wide, 3.7 high: 3, bars on all sides
        {1920, 1080, 0, 0, 1920, 1080, 5},  // 16:9 screen
        {800, 1280, 16, 424, 768, 432, 2},  // portrait window: bars above and below
        {767, 500, 191, 142, 384, 216, 1},  // just short of 2x: stays at 1x, never a fraction
    };
    for (const auto& c : cases) {
        const Letterbox b = FitPicture(c.winW, c.winH, 384, 216);
        EXPECT_EQ(b.scale, c.scale) << c.winW << "x" << c.winH;
        EXPECT_EQ(b.width, c.w) << c.winW << "x" << c.winH;
        EXPECT_EQ(b.height, c.h) << c.winW << "x" << c.winH;
        EXPECT_EQ(b.x, c.x) << c.winW << "x" << c.winH;
        EXPECT_EQ(b.y, c.y) << c.winW << "x" << c.winH;
    }
}

TEST(Letterbox, WindowSmallerThanPictureShrinksInsteadOfCropping) {
    const Letterbox b = FitPicture(192, 200, 384, 216);
    EXPECT_FLOAT_EQ(b.scale, 0.5f);
    EXPECT_EQ(b.width, 192);
    EXPECT_EQ(b.height, 108);
    EXPECT_EQ(b.y, 46);
    EXPECT_EQ(FitPicture(0, 0, 384, 216).width, 0) << "a minimised window draws nothing";
}

TEST(Letterbox, WindowPixelsMapToPicturePixelsAndBarsAreOutside) {
    const Letterbox b = FitPicture(1280, 800, 384, 216);  // 3x at (64, 76)
    const struct {
        Vector2 window;
        Vector2 picture;
        bool inside;
    } cases[] = {
        {{64, 76}, {0, 0}, true},
        {{64 + 3 * 100 + 1, 76 + 3 * 50 + 2}, {100 + 1.0f / 3, 50 + 2.0f / 3}, true},
        {{64 + 1151, 76 + 647}, {383 + 2.0f / 3, 215 + 2.0f / 3}, true},
        {{63, 400}, {-1.0f / 3, 108}, false},   // left bar
        {{64 + 1152, 400}, {384, 108}, false},  // right bar
        {{600, 10}, {536.0f / 3, -22}, false},  // top bar
    };
    for (const auto& c : cases) {
        const PicturePoint p = WindowToPicture(b, 384, 216, c.window);
        EXPECT_NEAR(p.position.x, c.picture.x, 1e-3) << c.window.x << "," << c.window.y;
        EXPECT_NEAR(p.position.y, c.picture.y, 1e-3) << c.window.x << "," << c.window.y;
        EXPECT_EQ(p.inside, c.inside) << c.window.x << "," << c.window.y;
    }
}

TEST(FramePacer, KeepsASteadyGridAndNeverRushesToCatchUp) {
    using namespace std::chrono;
    using Clock = FramePacer::Clock;
    FramePacer pacer;
    const Clock::time_point t0{};
    const auto period = duration_cast<Clock::duration>(duration<double>(1.0 / 100));
    EXPECT_EQ(pacer.Wait(t0, 100), Clock::duration::zero()) << "the first frame starts the grid";
    // Work took 3 ms: wait the rest of the 10 ms.
    EXPECT_EQ(pacer.Wait(t0 + milliseconds(3), 100), period - milliseconds(3));
    // Woke 1 ms late and worked 2 ms: the next frame is still due at 20 ms.
    EXPECT_EQ(pacer.Wait(t0 + period + milliseconds(3), 100), period - milliseconds(3));
    // Frame done at 25 ms: wait until 30 ms.
    EXPECT_EQ(pacer.Wait(t0 + milliseconds(25), 100), milliseconds(5));
    // A stall of 100 ms: no wait, and the grid restarts from now instead of running frames back to back.
    EXPECT_EQ(pacer.Wait(t0 + milliseconds(130), 100), Clock::duration::zero());
    EXPECT_EQ(pacer.Wait(t0 + milliseconds(131), 100), period - milliseconds(1));
    EXPECT_EQ(pacer.Wait(t0 + milliseconds(200), 0), Clock::duration::zero()) << "uncapped never waits";
}

TEST(DeadZone, SmallDeflectionsAreZeroAndTheRimStaysFull) {
    EXPECT_EQ(ApplyRadialDeadZone({0.2f, 0.1f}, 0.25f), Vector2(0, 0));
    EXPECT_EQ(ApplyRadialDeadZone({1, 0}, 0.25f), Vector2(1, 0));
    const Vector2 half = ApplyRadialDeadZone({0, -0.625f}, 0.25f);
    EXPECT_NEAR(half.y, -0.5f, 1e-5);
    EXPECT_NEAR(half.x, 0.0f, 1e-6);
    EXPECT_LE(ApplyRadialDeadZone({1, 1}, 0.25f).Magnitude(), 1.0f + 1e-5f) << "corners do not exceed full speed";
}

TEST(WebAddress, OnlyPlainWebPagesMayBeOpened) {
    const struct {
        const char* address;
        bool ok;
    } cases[] = {
        {"https://example.org", true},
        {"http://example.org/page?x=1#top", true},
        {"HTTPS://Example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://exa mple.org", false},
        {"https://example.org\n--flag", false},
        {"example.org", false},
        {"", false},
        {" https://example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOpenableWebAddress(c.address), c.ok) << c.address;
    EXPECT_EQ(PrintableAddress("a\nb\x7f"), "a?b?");
}

TEST(WindowScale, AChosenScaleIsLoweredUntilTheWindowFitsTheScreen) {
    struct Case {
        int requested, usableW, usableH, expected;
    };
    // A 384x216 picture.
    const Case cases[] = {
        {16, 1920, 1040, 4},  // 6144x3456 does not fit; 1536x864 does
        {16, 1920, 1080, 5},  // exactly the usable area
        {3, 1920, 1080, 3},   // a window that fits is left alone
        {4, 300, 200, 1},     // a screen smaller than the picture still gets a window
        {16, 0, 0, 16},       // usable area unknown: the request stands
        {0, 1920, 1080, 4},   // automatic: a tenth of the screen stays free
        {0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.requested) + " on " + std::to_string(c.usableW) + "x" +
                     std::to_string(c.usableH));
        EXPECT_EQ(WindowScale(c.requested, 384, 216, c.usableW, c.usableH), c.expected);
    }
}

TEST(PresentGate, OnlyAChangedPictureOrARedrawIsPresented) {
    Image picture(4, 3);
    PresentGate gate;
    EXPECT_TRUE(gate.ShouldPresent(picture)) << "the first frame is always shown";
    EXPECT_FALSE(gate.ShouldPresent(picture));
    picture.Set(3, 2, Color{1, 2, 3, 255});  // one pixel, the very last
    EXPECT_TRUE(gate.ShouldPresent(picture));
    EXPECT_FALSE(gate.ShouldPresent(picture));
    gate.RequestRedraw();
    EXPECT_TRUE(gate.ShouldPresent(picture)) << "an exposed or resized window is drawn again";
    EXPECT_FALSE(gate.ShouldPresent(picture));
    EXPECT_TRUE(gate.ShouldPresent(Image(3, 4))) << "same bytes, other shape";
}
