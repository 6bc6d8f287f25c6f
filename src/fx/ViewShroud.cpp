#include "fx/ViewShroud.hpp"

#include <algorithm>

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
    for (int y = clip.y; y < clip.y + clip.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(clip.x);
        std::uint8_t* out = pixels + row;
        if (mask == nullptr) {
            std::fill(out, out + count, luminance);
            continue;
        }
        // A select rather than a branch, so the row goes through in vector steps.
        const std::uint8_t* in = mask + row;
        for (std::size_t x = 0; x < count; ++x) out[x] = in[x] == 0 ? luminance : out[x];
    }
}

}  // namespace qm
