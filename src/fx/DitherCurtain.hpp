#pragma once
// The curtain of the level transitions: a screen-wide sheet of the ground tone with a dithered
// leading edge (three steps of thinning dots on its right side), drawn over the world and under
// the HUD. Its offset is in screen widths, so the same wipe covers a landscape and a portrait
// window alike: at 0 it covers the whole picture, at -1.25 it and its edge are out of view on
// the left.

#include <cstdint>

#include "doors/GameTypes.hpp"
#include "engine/render/Drawable.hpp"

namespace qm {

class DitherCurtain : public eng::Drawable {
public:
    static constexpr int kEdgeStepPixels = 4;
    static constexpr int kEdgeSteps = 3;

    DitherCurtain() : eng::Drawable(true) {}

    Vector2 m_Offset{0.0f, 0.0f};
    std::uint8_t m_Luminance = 0;

    void Draw(const eng::DrawContext& t_Context) const override;
};

}  // namespace qm
