// The cost of drawing one frame of the game at its own resolution: a full 17 x 17 maze (both
// tile maps filled with 16 x 16 tiles), twenty sprites and the player's field-of-view mask, at
// 384 x 216, palette pass included. The budget is well under a millisecond of CPU a frame.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Tilemap.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace {

// Measures a whole RenderFrame call on a scene with no empty tile. MazeScene loads the sprites,
// then adds a camera, two full tile maps and a block of crates, and with masking on also a round
// mask in the middle. The benchmark builds the scene once, outside the timed loop, and draws the
// same unchanged frame over and over, with and without the mask.
constexpr int kMazeSize = 17;
constexpr int kSprites = 20;
constexpr int kViewRadius = 80;  // pixels: five tiles of light around the player

// A round light, as the field of view is.
eng::Sprite MakeViewMask() {
    eng::Sprite s;
    s.name = "view";
    s.width = s.height = kViewRadius * 2;
    s.pivot = {static_cast<float>(kViewRadius), static_cast<float>(kViewRadius)};
    s.luminance.assign(static_cast<std::size_t>(s.width) * s.height, 255);
    s.alpha.assign(s.luminance.size(), 0);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const int dx = x - kViewRadius, dy = y - kViewRadius;
            // Comparing squares avoids a root. The offsets run from -80 to 79, so in column 0 just
            // the pixel at row 80 is lit: 6400 <= 6400 holds there, while one row further gives
            // 6401.
            if (dx * dx + dy * dy <= kViewRadius * kViewRadius)
                s.alpha[static_cast<std::size_t>(y) * s.width + x] = 255;
        }
    }
    return s;
}

struct MazeScene {
    explicit MazeScene(bool t_Masked) {
        eng::Renderer& renderer = world.GetService<eng::Renderer>();
        renderer.SetResolution(eng::Renderer::kDefaultWidth, eng::Renderer::kDefaultHeight);
        eng::SpriteLibrary& sprites = world.GetService<eng::SpriteLibrary>();
        sprites.LoadFolder(std::string(QM_SOURCE_ASSETS) + "/sprites");
        const eng::Sprite* wall = sprites.Get("tiles/wall");
        const eng::Sprite* floor = sprites.Get("tiles/floor");
        const eng::Sprite* crate = sprites.Get("props/crate");
        const auto interaction = t_Masked ? eng::MaskInteraction::VisibleInsideMask : eng::MaskInteraction::None;

        eng::GameObject& cam = world.CreateObject("Camera");
        cam.GetTransform().SetPosition({kMazeSize / 2.0f, kMazeSize / 2.0f, -10});
        cam.AddComponent<eng::Camera>();

        // Map 0 holds floor at sorting order 0 and map 1 holds walls at order 1, so each cell is
        // covered twice. The crates use order 3, above both.
        for (int map = 0; map < 2; ++map) {
            eng::Tilemap& tiles =
                world.CreateObject(map == 0 ? "Decorations" : "Colliders").AddComponent<eng::Tilemap>();
            tiles.SetSortingOrder(map);
            tiles.SetMaskInteraction(interaction);
            for (int y = 0; y < kMazeSize; ++y)
                for (int x = 0; x < kMazeSize; ++x) tiles.SetTile({x, y}, map == 0 ? floor : wall);
        }
        for (int i = 0; i < kSprites; ++i) {
            eng::GameObject& o = world.CreateObject("Sprite " + std::to_string(i));
            // Two rows of ten: i = 13 gives x = 3 + 3 = 6 and y = 5 + 1 * 3 = 8. The integer
            // division has to come before the multiplication.
            o.GetTransform().SetPosition({static_cast<float>(3 + i % 10), static_cast<float>(5 + i / 10 * 3), 0});
            eng::SpriteRenderer& r = o.AddComponent<eng::SpriteRenderer>(crate);
            r.SetSortingOrder(3);
            r.SetMaskInteraction(interaction);
            r.SetFlipX(i % 2 == 1);
        }
        if (t_Masked) {
            // The mask component is handed this sprite's address, so the sprite has to outlive the
            // scene. Being static, it is also built just once, however often the benchmark
            // function is called.
            static const eng::Sprite view = MakeViewMask();
            eng::GameObject& player = world.CreateObject("Player View");
            player.GetTransform().SetPosition({kMazeSize / 2.0f, kMazeSize / 2.0f, 0});
            player.AddComponent<eng::SpriteMask>(&view);
        }
    }
    // Already built when the constructor body runs, so the body can fill it.
    eng::World world;
};

void BM_RenderMazeFrame(benchmark::State& state) {
    MazeScene scene(state.range(0) != 0);
    eng::Renderer& renderer = scene.world.GetService<eng::Renderer>();
    for (auto _ : state) {
        renderer.RenderFrame();
        benchmark::DoNotOptimize(renderer.FrameImage().rgba.data());
    }
}
// Argument 1 draws with the mask and 0 without it, so the two results side by side give the cost
// of masking.
BENCHMARK(BM_RenderMazeFrame)->ArgName("masked")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
