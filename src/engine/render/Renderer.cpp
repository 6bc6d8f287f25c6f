/*
 * Composes one picture per RenderFrame call: it clears the luminance frame, sorts the drawables,
 * stamps the masks, draws, and colours the result. Masks are stamped before the first Draw because
 * world drawables receive the finished mask buffer through their context. Drawables and masks are
 * held as plain pointers, so each must be unregistered before it is destroyed. The frame, mask
 * buffer and image share one size, which SetResolution sets for all three.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteMask.hpp"

namespace eng {

namespace {
constexpr int kMaxDimension = 8192;  // far above any pixel-art picture; guards a wild request
}  // namespace

Renderer::Renderer() { SetResolution(kDefaultWidth, kDefaultHeight); }

void Renderer::SetResolution(int t_Width, int t_Height) {
    if (t_Width <= 0 || t_Height <= 0 || t_Width > kMaxDimension || t_Height > kMaxDimension) {
        Log::Warning("[Renderer:setResolution] " + std::to_string(t_Width) + "x" + std::to_string(t_Height) +
                     " is not a usable picture size; keeping " + std::to_string(m_Frame.Width()) + "x" +
                     std::to_string(m_Frame.Height()));
        return;
    }
    m_Frame.Resize(t_Width, t_Height);
    m_MaskBuffer.assign(static_cast<std::size_t>(t_Width) * static_cast<std::size_t>(t_Height), 0);
    m_Image = Image(t_Width, t_Height);
}

void Renderer::Register(Drawable& t_Drawable) {
    // A second registration changes nothing: the object keeps its first place in the list and is
    // drawn once a frame.
    if (std::find(m_Drawables.begin(), m_Drawables.end(), &t_Drawable) == m_Drawables.end())
        m_Drawables.push_back(&t_Drawable);
}

void Renderer::Unregister(Drawable& t_Drawable) { std::erase(m_Drawables, &t_Drawable); }

void Renderer::RegisterMask(SpriteMask& t_Mask) {
    if (std::find(m_Masks.begin(), m_Masks.end(), &t_Mask) == m_Masks.end()) m_Masks.push_back(&t_Mask);
}

void Renderer::UnregisterMask(SpriteMask& t_Mask) { std::erase(m_Masks, &t_Mask); }

ViewTransform Renderer::CurrentView() const {
    if (m_MainCamera) return m_MainCamera->ViewFor(m_Frame.Width(), m_Frame.Height());
    ViewTransform v;
    v.viewport = {0, 0, m_Frame.Width(), m_Frame.Height()};
    return v;
}

void Renderer::RenderFrame() {
    ++m_FramesDrawn;
    const ViewTransform view = CurrentView();
    const PixelRect whole{0, 0, m_Frame.Width(), m_Frame.Height()};
    const PixelRect viewport = view.Resolve(whole.width, whole.height).Intersect(whole);

    if (m_MainCamera) {
        // The whole frame takes the bar tone first, then the view is painted over it; a view that
        // fills the picture skips the first step.
        if (viewport != whole) m_Frame.Clear(m_MainCamera->BarLuminance());
        m_Frame.FillRect(viewport.x, viewport.y, viewport.width, viewport.height, m_MainCamera->Background());
    } else {
        m_Frame.Clear(m_Background);
    }

    // Registration order is the last sort key; a stable sort over the registration list keeps it.
    m_Sorted.assign(m_Drawables.begin(), m_Drawables.end());
    std::stable_sort(m_Sorted.begin(), m_Sorted.end(), [](const Drawable* a, const Drawable* b) {
        // World drawables sort before screen-space ones, whatever their layers, so the latter are
        // painted on top.
        if (a->ScreenSpace() != b->ScreenSpace()) return !a->ScreenSpace();
        if (a->SortingLayer() != b->SortingLayer()) return a->SortingLayer() < b->SortingLayer();
        return a->SortingOrder() < b->SortingOrder();
    });

    DrawContext world{m_Frame, m_MainCamera, &m_MaskBuffer, view, viewport};
    // Clears the last frame's marks, which would otherwise still count after a mask has moved or
    // been disabled.
    std::fill(m_MaskBuffer.begin(), m_MaskBuffer.end(), std::uint8_t{0});
    PixelRect marked;
    for (const SpriteMask* mask : m_Masks) {
        if (!mask->IsActiveAndEnabled()) continue;
        const PixelRect r = mask->Stamp(world, m_MaskBuffer);
        if (r.empty()) continue;
        // The first non-empty rectangle is taken as it is, since joining it to an empty one could
        // stretch the box.
        if (marked.empty()) {
            marked = r;
            continue;
        }
        // The far edges are taken before marked.x and marked.y change. Joining {10, 10, 20, 20}
        // with {25, 5, 10, 10} gives x1 = 35, y1 = 30 and the box {10, 5, 25, 25}.
        const int x1 = std::max(marked.x + marked.width, r.x + r.width);
        const int y1 = std::max(marked.y + marked.height, r.y + r.height);
        marked.x = std::min(marked.x, r.x);
        marked.y = std::min(marked.y, r.y);
        marked.width = x1 - marked.x;
        marked.height = y1 - marked.y;
    }
    world.maskBounds = marked;

    // No camera and no mask buffer here, and the whole picture instead of the viewport.
    const DrawContext screen{m_Frame, nullptr, nullptr, view, whole, true, std::nullopt};
    for (const Drawable* d : m_Sorted) {
        if (!d->IsActiveAndEnabled()) continue;
        d->Draw(d->ScreenSpace() ? screen : world);
    }

    m_Palette.Apply(m_Frame, m_Image);
}

}  // namespace eng
