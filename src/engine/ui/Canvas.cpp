/*
 * Maps canvas units to picture pixels and numbers the graphics of a widget tree for drawing. The
 * conversions all start from pixelRect() and scaleFactor(), which are worked out afresh on each
 * call, so a changed camera or setting takes effect at once. Enabling registers the canvas with
 * the event system, which ranks the root canvases; each LateUpdate combines that rank with a walk
 * of the tree to order the graphics.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/base/Mathf.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIGraphic.hpp"

namespace eng {

namespace {

// Far off-picture rectangles are held to a range where pixel arithmetic cannot overflow.
constexpr float kPixelLimit = 1 << 24;

// Walks depth first, adding an object's own graphics before those of its children, so a later
// entry draws over an earlier one. An inactive object cuts off its whole branch. Nested canvases
// do not stop the walk.
void Collect(const GameObject& t_Object, std::vector<UIGraphic*>& t_Out) {
    if (!t_Object.activeSelf()) return;
    for (const auto& c : t_Object.components())
        if (auto* g = dynamic_cast<UIGraphic*>(c.get()); g && g->isActiveAndEnabled()) t_Out.push_back(g);
    for (const GameObject* child : t_Object.children())
        if (!child->destroyed()) Collect(*child, t_Out);
}

}  // namespace

// Rounds the edges, not the size, so rectangles sharing an edge get the same pixel there. The y
// axis flips: with a 384 by 216 viewport at 0,0 and scale 2, a rectangle from y 10 to 30 covers
// rows 156 to 196.
PixelRect CanvasRectToPixels(const UIRect& t_Rect, const PixelRect& t_Viewport, float t_Scale) {
    const float left = static_cast<float>(t_Viewport.x);
    const float bottom = static_cast<float>(t_Viewport.y + t_Viewport.height);
    const float x0 = Mathf::RoundHalfEven(left + t_Rect.x * t_Scale);
    const float x1 = Mathf::RoundHalfEven(left + t_Rect.xMax() * t_Scale);
    const float y0 = Mathf::RoundHalfEven(bottom - t_Rect.yMax() * t_Scale);
    const float y1 = Mathf::RoundHalfEven(bottom - t_Rect.y * t_Scale);
    auto toInt = [](float v) {
        // NaN and infinity become 0 before the clamp, since converting them to int is undefined.
        return static_cast<int>(std::clamp(std::isfinite(v) ? v : 0.0f, -kPixelLimit, kPixelLimit));
    };
    // A negative width or height swaps the edges; sorting them keeps the resulting size at zero or
    // more.
    const int ix0 = toInt(std::min(x0, x1)), ix1 = toInt(std::max(x0, x1));
    const int iy0 = toInt(std::min(y0, y1)), iy1 = toInt(std::max(y0, y1));
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

PixelRect Canvas::pixelRect() const {
    if (m_PixelRect) return *m_PixelRect;
    if (const Renderer* r = world().findService<Renderer>()) {
        // The camera's view, so that the interface lines up with the cropped picture.
        if (const Camera* camera = r->mainCamera()) return camera->pixelRect();
        return {0, 0, r->width(), r->height()};
    }
    return {0, 0, Renderer::kDefaultWidth, Renderer::kDefaultHeight};
}

float Canvas::HandleScaleWithScreenSize() const {
    const PixelRect view = pixelRect();
    return CanvasScaler::ScaleWithScreenSize({static_cast<float>(view.width), static_cast<float>(view.height)},
                                             m_Scaler.referenceResolution, m_Scaler.matchMode,
                                             m_Scaler.matchWidthOrHeight);
}

float Canvas::scaleFactor() const {
    const float scale =
        m_Scaler.scaleMode == CanvasScaleMode::ConstantPixelSize ? m_Scaler.scaleFactor : HandleScaleWithScreenSize();
    // The result is finite and above zero in both modes, which size() and PixelToCanvas() rely on
    // when they divide by it.
    if (std::isfinite(scale) && scale > 0.0f) return scale;
    if (!m_WarnedScale)
        Log::Warning("[Canvas:scaleFactor] \"" + name() + "\" has no usable scale (" + std::to_string(scale) +
                     "); the interface is drawn at scale 1.");
    // Never reset, so a canvas that recovers and fails again stays silent.
    m_WarnedScale = true;
    return 1.0f;
}

Vector2 Canvas::size() const {
    const PixelRect view = pixelRect();
    const float s = scaleFactor();
    return {static_cast<float>(view.width) / s, static_cast<float>(view.height) / s};
}

Vector2 Canvas::CanvasToPixel(Vector2 t_Point) const {
    const PixelRect view = pixelRect();
    const float s = scaleFactor();
    return {static_cast<float>(view.x) + t_Point.x * s, static_cast<float>(view.y + view.height) - t_Point.y * s};
}

// Inverse of CanvasToPixel, without rounding: in a 384 by 216 view at 0,0 with scale 2, pixel (20,
// 176) gives canvas point (10, 20).
Vector2 Canvas::PixelToCanvas(Vector2 t_Pixel) const {
    const PixelRect view = pixelRect();
    const float s = scaleFactor();
    return {(t_Pixel.x - static_cast<float>(view.x)) / s, (static_cast<float>(view.y + view.height) - t_Pixel.y) / s};
}

PixelRect Canvas::ToPixels(const UIRect& t_Rect) const {
    return CanvasRectToPixels(t_Rect, pixelRect(), scaleFactor());
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<UIGraphic*> Canvas::CollectGraphics() const {
    std::vector<UIGraphic*> out;
    if (isActiveAndEnabled()) Collect(gameObject(), out);
    return out;
}

// A nested canvas returns early because the root's walk already reaches its graphics; numbering
// them again would overwrite the root's orders.
void Canvas::RefreshDrawOrder() const {
    if (!isRootCanvas()) return;
    const std::vector<UIGraphic*> graphics = CollectGraphics();
    const EventSystem* events = world().findService<EventSystem>();
    const int base = events ? events->DrawOrderBase(*this) : 0;
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        graphics[i]->setSortingLayer(m_SortingLayer);
        // The cap keeps a crowded canvas out of the next one's range. With base 65536, the third
        // graphic gets 65538 and none goes above 131071.
        graphics[i]->setSortingOrder(base + static_cast<int>(std::min<std::size_t>(i, kOrdersPerCanvas - 1)));
    }
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { world().service<EventSystem>().RegisterCanvas(*this); }

void Canvas::OnDisable() {
    // Looked up with findService because the event system may be absent when the canvas is
    // disabled.
    if (EventSystem* events = world().findService<EventSystem>()) events->UnregisterCanvas(*this);
}

void Canvas::LateUpdate() { RefreshDrawOrder(); }

}  // namespace eng
