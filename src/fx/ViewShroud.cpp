#include "fx/ViewShroud.hpp"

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
    const int width = target.Width();
    std::vector<std::uint8_t>& pixels = target.Pixels();
    for (int y = clip.y; y < clip.y + clip.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = clip.x; x < clip.x + clip.width; ++x) {
            const std::size_t at = row + static_cast<std::size_t>(x);
            if (mask == nullptr || mask[at] == 0) pixels[at] = m_Luminance;
        }
    }
}

}  // namespace qm
