// The floor under the busiest frame: a bare loop that draws what the day-28 frame with the HUD
// draws, into the same 384 x 216 one-byte picture, with none of the engine around it. Two tile
// layers of 16 x 16 tiles, the view mask stamped, 30 sprites, the shroud outside the mask,
// 22 interface images, the palette pass into RGBA and the copy of the picture the platform
// receives. Run it beside BM_Day28FrameWithHud, in one run, to read how far above the floor the
// engine's frame lies (the aim: within 1.5 times).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/Renderer.hpp"

namespace {

constexpr int kWidth = eng::Renderer::kDefaultWidth;
constexpr int kHeight = eng::Renderer::kDefaultHeight;
constexpr int kTile = 16;
constexpr int kMazeTiles = 17;
constexpr int kSprites = 30;
constexpr int kHudImages = 22;
constexpr int kViewRadius = 80;

// A square image with an alpha mask, as a sprite holds one.
struct Image {
    int size = 0;
    std::vector<std::uint8_t> luminance;
    std::vector<std::uint8_t> alpha;
};

Image MakeImage(int t_Size, std::uint8_t t_Shade) {
    Image image{t_Size, std::vector<std::uint8_t>(static_cast<std::size_t>(t_Size * t_Size)),
                std::vector<std::uint8_t>(static_cast<std::size_t>(t_Size * t_Size))};
    for (int i = 0; i < t_Size * t_Size; ++i) {
        image.luminance[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(t_Shade + i % 3);
        image.alpha[static_cast<std::size_t>(i)] = (i / t_Size + i % t_Size) % 4 == 0 ? 0 : 255;
    }
    return image;
}

// Blits, clipped to the picture once per image; t_Mask, when given, limits it to the lit area.
void Blit(std::vector<std::uint8_t>& t_Picture, const Image& t_Image, int t_X, int t_Y, const std::uint8_t* t_Mask) {
    const int x0 = std::max(0, -t_X), x1 = std::min(t_Image.size, kWidth - t_X);
    const int y0 = std::max(0, -t_Y), y1 = std::min(t_Image.size, kHeight - t_Y);
    for (int y = y0; y < y1; ++y) {
        const std::size_t from = static_cast<std::size_t>(y * t_Image.size);
        const std::size_t to = static_cast<std::size_t>((t_Y + y) * kWidth + t_X);
        const std::uint8_t* luminance = t_Image.luminance.data() + from;
        const std::uint8_t* alpha = t_Image.alpha.data() + from;
        std::uint8_t* out = t_Picture.data() + to;
        const std::uint8_t* lit = t_Mask != nullptr ? t_Mask + to : nullptr;
        for (int x = x0; x < x1; ++x) {
            const bool shows = alpha[x] != 0 && (lit == nullptr || lit[x] != 0);
            out[x] = shows ? luminance[x] : out[x];
        }
    }
}

void BM_MinimalLoopFrame(benchmark::State& t_State) {
    const Image floor = MakeImage(kTile, 40);
    const Image wall = MakeImage(kTile, 90);
    const Image sprite = MakeImage(kTile, 160);
    const Image icon = MakeImage(12, 220);
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(kWidth * kHeight));
    std::vector<std::uint8_t> mask(picture.size());
    std::vector<std::uint8_t> rgba(picture.size() * 4);
    std::vector<std::uint8_t> presented(rgba.size());
    std::array<std::uint32_t, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = 0xff000000u | static_cast<std::uint32_t>(i * 0x010101u);
    const int originX = kWidth / 2 - kMazeTiles * kTile / 2;
    const int originY = kHeight / 2 - kMazeTiles * kTile / 2;
    int frame = 0;
    for (auto _ : t_State) {
        ++frame;
        std::memset(picture.data(), 0, picture.size());
        std::memset(mask.data(), 0, mask.size());
        // The view mask: a disc around the middle of the picture.
        const int cx = kWidth / 2 + frame % 3, cy = kHeight / 2;
        for (int y = cy - kViewRadius; y < cy + kViewRadius; ++y)
            for (int x = cx - kViewRadius; x < cx + kViewRadius; ++x)
                if (y >= 0 && y < kHeight && x >= 0 && x < kWidth &&
                    (x - cx) * (x - cx) + (y - cy) * (y - cy) <= kViewRadius * kViewRadius)
                    mask[static_cast<std::size_t>(y * kWidth + x)] = 1;
        for (const Image* layer : {&floor, &wall})
            for (int ty = 0; ty < kMazeTiles; ++ty)
                for (int tx = 0; tx < kMazeTiles; ++tx)
                    if (layer == &floor || (tx + ty) % 3 == 0)
                        Blit(picture, *layer, originX + tx * kTile, originY + ty * kTile, mask.data());
        for (int i = 0; i < kSprites; ++i)
            Blit(picture, sprite, originX + (i % 10) * 24 + frame % 2, originY + (i / 10) * 40, mask.data());
        // The shroud over everything outside the light.
        for (std::size_t i = 0; i + 8 <= picture.size(); i += 8) {
            std::uint64_t lit = 0;
            std::uint64_t under = 0;
            std::memcpy(&lit, &mask[i], 8);
            std::memcpy(&under, &picture[i], 8);
            const std::uint64_t low7 = 0x7f7f7f7f7f7f7f7full;
            const std::uint64_t keep = (((((lit & low7) + low7) | lit) & ~low7) >> 7) * 0xffu;
            const std::uint64_t shaded = (under & keep) | (0x0c0c0c0c0c0c0c0cull & ~keep);
            std::memcpy(&picture[i], &shaded, 8);
        }
        for (int i = 0; i < kHudImages; ++i) Blit(picture, icon, 4 + (i % 11) * 14, 4 + (i / 11) * 200, nullptr);
        for (std::size_t i = 0; i < picture.size(); ++i) std::memcpy(&rgba[i * 4], &palette[picture[i]], 4);
        std::memcpy(presented.data(), rgba.data(), rgba.size());
        benchmark::DoNotOptimize(presented.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MinimalLoopFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
