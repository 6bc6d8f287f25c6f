/*
 * Fills the part of the frame outside the light masks with one luminance. The constructor sets the
 * draw order and the mask mode, and Draw then works row by row through the clip rectangle, reading
 * the mask bytes and writing the frame's pixels in place. Nonzero mask bytes keep the pixel below;
 * zero bytes take the shade.
 */
#include "fx/ViewShroud.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/render/Framebuffer.hpp"
#include "engine/render/SpriteMask.hpp"

namespace qm {

ViewShroud::ViewShroud() {
    SetSortingOrder(kSortingOrder);
    SetMaskInteraction(eng::MaskInteraction::VisibleOutsideMask);
}

bool ViewShroud::IsLit() const {
    for (const eng::SpriteMask* mask : m_Masks)
        if (mask && mask->IsActiveAndEnabled() && mask->GetSprite()) return true;
    return false;
}

void ViewShroud::Draw(const eng::DrawContext& t_Context) const {
    if (!IsLit()) return;
    const eng::PixelRect clip = t_Context.ClipRect();
    const std::uint8_t* mask = t_Context.MaskData();
    eng::Framebuffer& target = t_Context.target;
    const std::size_t width = static_cast<std::size_t>(target.Width());
    std::uint8_t* const pixels = target.Pixels().data();
    const std::uint8_t luminance = m_Luminance;
    const std::size_t count = static_cast<std::size_t>(clip.width);
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    // Multiplying by 0x01 in every byte copies the luminance into all eight: 0x20 becomes
    // 0x2020202020202020.
    const std::uint64_t shade = 0x0101010101010101ull * luminance;
    for (int y = clip.y; y < clip.y + clip.height; ++y) {
        // One offset serves both pixels and mask, so the mask data must have the same row width as
        // the target.
        const std::size_t row = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(clip.x);
        std::uint8_t* out = pixels + row;
        // Without mask data no pixel counts as lit, and the whole clip row is shaded.
        if (mask == nullptr) {
            std::fill(out, out + count, luminance);
            continue;
        }
        const std::uint8_t* in = mask + row;
        std::size_t x = 0;
        // Eight pixels a step, without a branch: a word whose bytes are 0xff where the mask is lit
        // keeps those pixels and puts the shroud's shade in the others.
        for (; x + 8 <= count; x += 8) {
            std::uint64_t lit = 0;
            std::uint64_t under = 0;
            // Copying through memcpy lets a row start at any address, since clip.x need not be a
            // multiple of eight.
            std::memcpy(&lit, in + x, 8);
            std::memcpy(&under, out + x, 8);
            // Sets the top bit of each nonzero byte: 0x01 + 0x7f gives 0x80, 0x00 + 0x7f stays
            // 0x7f, and 0x80 gets its bit from the final OR. Masking to seven bits first limits
            // each sum to 0xfe, so nothing carries into the next byte.
            const std::uint64_t nonZero = (((lit & kLow7) + kLow7) | lit) & kHigh;
            // Each marked byte goes from 0x80 to 0x01 and then to 0xff; unmarked bytes stay 0.
            const std::uint64_t keep = (nonZero >> 7) * 0xffu;
            const std::uint64_t shaded = (under & keep) | (shade & ~keep);
            std::memcpy(out + x, &shaded, 8);
        }
        // The last zero to seven pixels go singly: of 19, two words cover 16 and this loop does 3.
        for (; x < count; ++x) out[x] = in[x] == 0 ? luminance : out[x];
    }
}

}  // namespace qm
