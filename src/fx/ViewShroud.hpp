#pragma once
// The dark beyond the player's light. The player carries a sprite mask, its field of view (a
// round light with a dithered rim; the flashlight widens it); at the end of a lost run the death
// view takes its place. The shroud covers everything of the world outside those masks with the
// ground tone, drawn over the world and under the HUD, so that the maze, its enemies and its
// items show only where the player can see. While none of its masks is lit (no player yet, or a
// mask without a picture) it draws nothing, so a missing light never blacks out the game.

#include <cstdint>
#include <vector>

#include "engine/render/Drawable.hpp"

namespace eng {
class SpriteMask;
}

namespace qm {

class ViewShroud : public eng::Drawable {
public:
    // Over every world drawable (characters, items, weather), under the damage numbers.
    static constexpr int kSortingOrder = 1000;

    std::uint8_t m_Luminance = 0;

    ViewShroud();

    // The masks whose light the shroud leaves open; it draws only while one of them is lit.
    void SetMasks(std::vector<const eng::SpriteMask*> t_Masks) { m_Masks = std::move(t_Masks); }
    bool IsLit() const;

    void Draw(const eng::DrawContext& t_Context) const override;

private:
    std::vector<const eng::SpriteMask*> m_Masks;
};

}  // namespace qm
