#include "fx/DitherCurtain.hpp"

#include <cmath>

#include "engine/render/Framebuffer.hpp"

namespace qm {

namespace {

// Whether the edge pixel at (x, y) of edge step k (0 nearest the body) is drawn: three of
// four, then every other (a checker), then one in four.
bool EdgeDot(int t_Step, int t_X, int t_Y) {
    switch (t_Step) {
        case 0: return !((t_X % 2 == 0) && (t_Y % 2 == 0));
        case 1: return (t_X + t_Y) % 2 == 0;
        default: return (t_X % 2 == 0) && (t_Y % 2 == 0);
    }
}

}  // namespace

void DitherCurtain::Draw(const eng::DrawContext& t_Context) const {
    eng::Framebuffer& target = t_Context.target;
    const int width = target.Width();
    const int height = target.Height();
    const int left = static_cast<int>(std::lround(m_Offset.x * static_cast<float>(width)));
    const int right = left + width;
    target.FillRect(left, 0, width, height, m_Luminance);
    for (int step = 0; step < kEdgeSteps; ++step) {
        const int x0 = right + step * kEdgeStepPixels;
        for (int x = std::max(0, x0); x < std::min(width, x0 + kEdgeStepPixels); ++x)
            for (int y = 0; y < height; ++y)
                if (EdgeDot(step, x, y)) target.Set(x, y, m_Luminance);
    }
}

}  // namespace qm
