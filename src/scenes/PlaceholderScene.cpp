#include "scenes/PlaceholderScene.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Framebuffer.hpp"
#include "engine/render/Palette.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"

namespace qm {

namespace {

constexpr int kMargin = 16;       // from the picture's edge to the frame
constexpr int kFrame = 2;         // frame thickness
constexpr int kChecker = 8;       // checker cell size
constexpr int kSquare = 16;       // moving square size
constexpr float kSquareSpeed = 48.0f;  // pixels a second

}  // namespace

void PlaceholderPicture::Awake() {
    // A dark ink on a light paper, the look of the game's one-bit palettes.
    eng::Renderer& renderer = world().service<eng::Renderer>();
    renderer.setPalette(eng::Palette::TwoTone({24, 20, 37, 255}, {232, 226, 204, 255}));
    renderer.setBackground(255);
}

void PlaceholderPicture::Update() {
    // The square runs back and forth along the box's lower inner edge; with a fixed step the
    // same frame always shows it in the same place.
    const eng::Renderer& renderer = world().service<eng::Renderer>();
    const int travel = std::max(1, renderer.width() - 2 * (kMargin + kFrame) - kSquare);
    const int distance = static_cast<int>(std::floor(world().time().time() * kSquareSpeed)) % (2 * travel);
    m_SquareOffset = distance < travel ? distance : 2 * travel - distance;
}

void PlaceholderPicture::Draw(const eng::DrawContext& t_Context) const {
    eng::Framebuffer& fb = t_Context.target;
    const int w = fb.width(), h = fb.height();
    fb.FillRect(0, 0, w, h, 255);

    // The frame.
    const int x0 = kMargin, y0 = kMargin, x1 = w - kMargin, y1 = h - kMargin;
    fb.FillRect(x0, y0, x1 - x0, kFrame, 0);
    fb.FillRect(x0, y1 - kFrame, x1 - x0, kFrame, 0);
    fb.FillRect(x0, y0, kFrame, y1 - y0, 0);
    fb.FillRect(x1 - kFrame, y0, kFrame, y1 - y0, 0);

    // A checker in the upper left quarter of the box: shows that pixels stay square and sharp.
    const int innerX = x0 + kFrame + 8, innerY = y0 + kFrame + 8;
    for (int cy = 0; cy < 8; ++cy)
        for (int cx = 0; cx < 12; ++cx)
            if ((cx + cy) % 2 == 0) fb.FillRect(innerX + cx * kChecker, innerY + cy * kChecker, kChecker, kChecker, 0);

    // Bars of rising luminance on the right: under the two-tone palette the first half comes
    // out dark and the second light, which shows the palette is applied.
    constexpr int kBars = 8;
    const int barsX = innerX + 12 * kChecker + 16;
    const int barWidth = std::max(1, (x1 - kFrame - 8 - barsX) / kBars);
    for (int i = 0; i < kBars; ++i) {
        // Outlined, so that the bars which come out light still show against the paper.
        const int bx = barsX + i * barWidth, bw = barWidth - 2, bh = 8 * kChecker;
        fb.FillRect(bx, innerY, bw, bh, 0);
        fb.FillRect(bx + 1, innerY + 1, bw - 2, bh - 2, static_cast<std::uint8_t>(i * 255 / (kBars - 1)));
    }

    // The moving square: shows that frames advance.
    fb.FillRect(x0 + kFrame + m_SquareOffset, y1 - kFrame - 8 - kSquare, kSquare, kSquare, 0);
}

void RegisterPlaceholderScene(eng::World& t_World) {
    t_World.RegisterScene(kPlaceholderSceneName, [](eng::World& world) {
        world.CreateObject("Placeholder Picture").AddComponent<PlaceholderPicture>();
    });
}

}  // namespace qm
