// The game in a real SDL window, drawing into the window's own pixels, as on a desktop without
// a GPU: after many frames of changed areas only, what the window holds is the game's picture
// scaled whole, with black bars. SDL's offscreen driver keeps the window in memory and writes
// it out as a BMP at every update, so no display is needed.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../support/TempFolder.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/platform/Letterbox.hpp"

using namespace eng;

namespace {

std::uint32_t Field(const std::vector<unsigned char>& t_Bytes, std::size_t t_At, int t_Size) {
    std::uint32_t value = 0;
    for (int i = t_Size - 1; i >= 0; --i) value = (value << 8) | t_Bytes[t_At + static_cast<std::size_t>(i)];
    return value;
}

// The 24- or 32-bit BMP SDL saves, as an image (alpha opaque); empty when it is not one.
Image ReadBmp(const std::string& t_Path) {
    std::ifstream file(t_Path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return {};
    const std::uint32_t offset = Field(bytes, 10, 4);
    const int width = static_cast<int>(Field(bytes, 18, 4));
    const int rawHeight = static_cast<std::int32_t>(Field(bytes, 22, 4));
    const int bits = static_cast<int>(Field(bytes, 28, 2));
    if ((bits != 24 && bits != 32) || width <= 0 || rawHeight == 0) return {};
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const std::size_t stride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits / 8) + 3) / 4 * 4;
    if (bytes.size() < offset + stride * static_cast<std::size_t>(height)) return {};
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        const int row = rawHeight > 0 ? height - 1 - y : y;  // rows run upwards unless the height is negative
        const unsigned char* in = bytes.data() + offset + stride * static_cast<std::size_t>(row);
        for (int x = 0; x < width; ++x, in += bits / 8) image.Set(x, y, Color{in[2], in[1], in[0], 255});
    }
    return image;
}

// Runs the game in a window of t_Window pixels with the offscreen driver; the window's last
// update and the game's last picture, or empty images when no window could be opened.
struct Shown {
    Image window;
    Image picture;
    std::string log;
};

Shown RunInWindow(const qmtest::TempFolder& t_Folder, const std::string& t_Window) {
    const std::string dir = t_Folder.Path().string();
    const std::string command =
        "cd '" + dir +
        "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
        "SDL_VIDEO_OFFSCREEN_SAVE_FRAMES=1 SDL_AUDIODRIVER=dummy QM_WINDOW_PRESENT=surface '" QM_BINARY "' --window " +
        t_Window +
        " --fps 120 --frames 240 --class SURVIVOR --seed 5 --data-dir data --screenshot "
        "picture.png > log.txt 2>&1";
    const int status = std::system(command.c_str());
    Shown shown;
    std::ifstream log(t_Folder.File("log.txt"));
    shown.log.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return shown;
    std::string last;
    for (const auto& entry : std::filesystem::directory_iterator(t_Folder.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("SDL_window", 0) == 0 && name > last) last = name;
    }
    if (last.empty()) return shown;
    shown.window = ReadBmp(t_Folder.File(last));
    shown.picture = ReadPng(t_Folder.File("picture.png"));
    return shown;
}

}  // namespace

TEST(WindowPixels, AfterManyChangedAreasTheWindowHoldsThePictureScaledWithBlackBars) {
    for (const char* window : {"768x432", "500x800"}) {
        qmtest::TempFolder folder;
        const Shown shown = RunInWindow(folder, window);
        if (shown.log.find("Drawing with offscreen") == std::string::npos)
            GTEST_SKIP() << "no offscreen SDL window here: " << shown.log;
        ASSERT_GT(shown.window.width, 0) << window << ": " << shown.log;
        ASSERT_GT(shown.picture.width, 0) << window << ": " << shown.log;
        const Letterbox box =
            FitPicture(shown.window.width, shown.window.height, shown.picture.width, shown.picture.height);
        ASSERT_GE(box.scale, 1.0f) << window;
        const int scale = static_cast<int>(box.scale);
        int wrong = 0;
        for (int y = 0; y < shown.window.height; ++y)
            for (int x = 0; x < shown.window.width; ++x) {
                const bool inBox = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
                const Color expected =
                    inBox ? shown.picture.At((x - box.x) / scale, (y - box.y) / scale) : Color::Black();
                const Color seen = shown.window.At(x, y);
                if (seen.r != expected.r || seen.g != expected.g || seen.b != expected.b) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << window << ": window pixels unlike the picture (box " << box.width << "x" << box.height
                            << " at " << box.x << "," << box.y << ")";
    }
}
