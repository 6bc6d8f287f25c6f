// How the scaler draws a picture's areas into a window's own pixels, and paints the bars.

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/PictureScaler.hpp"

using namespace eng;

namespace {

// Marks pixels nobody has drawn. Its lowest byte is 0x78, while kLayout puts blue there and
// Numbered pictures have blue 7, so a drawn pixel cannot be mistaken for an untouched one.
constexpr std::uint32_t kUntouched = 0x12345678;
constexpr PixelLayout kLayout{16, 8, 0, 0xFF000000};

// A window's pixels, all kUntouched.
struct Window {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Window(int t_Width, int t_Height)
        : width(t_Width), height(t_Height), pixels(static_cast<std::size_t>(t_Width * t_Height), kUntouched) {}
    // The last value is the distance between rows in pixels. It equals the width because rows
    // follow each other without a gap, as At assumes. The target points into the vector and is
    // good only while this window lives.
    PixelTarget Target() { return {pixels.data(), width, height, width}; }
    std::uint32_t At(int t_X, int t_Y) const { return pixels[static_cast<std::size_t>(t_Y * width + t_X)]; }
};

// A picture whose every pixel has its own colour.
Image Numbered(int t_Width, int t_Height) {
    Image picture(t_Width, t_Height);
    // Red tells the column and green the row, so a wrong pixel in a failed test shows where it
    // came from. The colours stay distinct for sides up to 256, where a byte wraps.
    for (int y = 0; y < t_Height; ++y)
        for (int x = 0; x < t_Width; ++x)
            picture.Set(x, y, Color{static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 1), 7, 255});
    return picture;
}

// Expected values use the layout's own Pack, so these tests check which pixel lands where. The
// channel order is checked separately against a written-out number.
std::uint32_t Packed(const Image& t_Picture, int t_X, int t_Y) {
    const Color c = t_Picture.At(t_X, t_Y);
    return kLayout.Pack(c.r, c.g, c.b);
}

}  // namespace

TEST(PictureScaler, AWholeScaleGivesEachPicturePixelASquareAndLeavesTheBarsAlone) {
    const Image picture = Numbered(4, 3);
    Window window(16, 11);
    // 16 / 4 is 4 but 11 / 3 is only 3.67, so the scale is 3 and the picture 12x9. Halving the
    // rest gives the bars: (16 - 12) / 2 = 2 and (11 - 9) / 2 = 1.
    const Letterbox box = FitPicture(window.width, window.height, picture.width, picture.height);  // 3x at (2, 1)
    PictureScaler scaler;
    const TargetArea drawn = scaler.Draw(picture, {0, 0, 4, 3}, box, kLayout, window.Target());
    EXPECT_EQ(drawn, (TargetArea{2, 1, 12, 9}));
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            const bool inBox = x >= 2 && x < 14 && y >= 1 && y < 10;
            EXPECT_EQ(window.At(x, y), inBox ? Packed(picture, (x - 2) / 3, (y - 1) / 3) : kUntouched) << x << "," << y;
        }
}

TEST(PictureScaler, AnAreaWritesOnlyTheWindowPixelsItCovers) {
    const Image picture = Numbered(4, 3);
    Window window(12, 9);
    const Letterbox box = FitPicture(window.width, window.height, picture.width, picture.height);
    PictureScaler scaler;
    // The area is in picture pixels and the result in window pixels. At 3x with no bars, {1, 2, 2,
    // 1} becomes {3, 6, 6, 3}.
    const TargetArea drawn = scaler.Draw(picture, {1, 2, 2, 1}, box, kLayout, window.Target());
    EXPECT_EQ(drawn, (TargetArea{3, 6, 6, 3}));
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            const bool inArea = x >= 3 && x < 9 && y >= 6;
            EXPECT_EQ(window.At(x, y), inArea ? Packed(picture, x / 3, y / 3) : kUntouched) << x << "," << y;
        }
}

TEST(PictureScaler, AWindowSmallerThanThePictureTakesThePixelUnderEachCentre) {
    const Image picture = Numbered(4, 2);
    Window window(2, 1);
    const Letterbox box = FitPicture(window.width, window.height, picture.width, picture.height);  // a half
    PictureScaler scaler;
    EXPECT_EQ(scaler.Draw(picture, {0, 0, 4, 2}, box, kLayout, window.Target()), (TargetArea{0, 0, 2, 1}));
    // At half scale the centre of window pixel 0 is 0.5 / 0.5 = 1, so it shows picture pixel 1 and
    // not 0. Window pixel 1 has its centre at 1.5 and shows pixel 3.
    EXPECT_EQ(window.At(0, 0), Packed(picture, 1, 1));
    EXPECT_EQ(window.At(1, 0), Packed(picture, 3, 1));
}

TEST(PictureScaler, NothingIsWrittenOutsideThePictureOrTheWindow) {
    const Image picture = Numbered(4, 3);
    Window window(8, 6);
    PictureScaler scaler;
    const Letterbox fits = FitPicture(window.width, window.height, picture.width, picture.height);
    // The area starts at column 4, one past the picture's last. Like the empty box below, it gives
    // an empty area.
    EXPECT_EQ(scaler.Draw(picture, {4, 0, 3, 3}, fits, kLayout, window.Target()), TargetArea{});
    EXPECT_EQ(scaler.Draw(picture, {0, 0, 4, 3}, Letterbox{}, kLayout, window.Target()), TargetArea{});
    for (std::uint32_t p : window.pixels) EXPECT_EQ(p, kUntouched);
    // A box larger than its window (the window shrank before the box was fitted anew).
    const Letterbox tooLarge{-4, -3, 16, 12, 4.0f};
    EXPECT_EQ(scaler.Draw(picture, {0, 0, 4, 3}, tooLarge, kLayout, window.Target()), (TargetArea{0, 0, 8, 6}));
    // The window's corner lies 4 pixels right of and 3 below the box's corner. Its centre is at
    // 4.5 / 4 = 1.125 across and 3.5 / 4 = 0.875 down, hence picture pixel (1, 0). Clipping must
    // cut the output without moving the picture.
    EXPECT_EQ(window.At(0, 0), Packed(picture, 1, 0));
    EXPECT_EQ(window.At(7, 5), Packed(picture, 2, 2));
}

TEST(PictureScaler, ChannelsGoWhereTheWindowKeepsThem) {
    Image picture(1, 1);
    picture.Set(0, 0, Color{0x11, 0x22, 0x33, 0x80});
    Window window(1, 1);
    PictureScaler scaler;
    // The first three values are the shifts of red, green and blue, so 0x11 ends up lowest and
    // 0x33 highest.
    const PixelLayout blueFirst{0, 8, 16, 0};
    scaler.Draw(picture, {0, 0, 1, 1}, FitPicture(1, 1, 1, 1), blueFirst, window.Target());
    EXPECT_EQ(window.At(0, 0), 0x332211u) << "the picture's own alpha never reaches the window";
}

TEST(FillAroundBox, PaintsTheBarsAndNotTheBox) {
    Window window(6, 5);
    // The four bars differ: one column left, two right, two rows above and one below. Only the
    // below and left bars match in thickness, so most mix-ups of sides would show.
    const Letterbox box{1, 2, 3, 2, 1.0f};
    FillAroundBox(box, 0, window.Target());
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            const bool inBox = x >= 1 && x < 4 && y >= 2 && y < 4;
            EXPECT_EQ(window.At(x, y), inBox ? kUntouched : 0u) << x << "," << y;
        }
    // The bars are already 0 from the first call, so this one has to reach the six pixels the box
    // had kept.
    FillAroundBox(Letterbox{}, 0, window.Target());
    for (std::uint32_t p : window.pixels) EXPECT_EQ(p, 0u) << "a window with no picture is all bar";
}
