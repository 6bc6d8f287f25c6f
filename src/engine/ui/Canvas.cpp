/*
 * Maps a canvas's coordinates onto the picture and numbers the graphics of its tree for drawing.
 * Every conversion first takes the view from GetPixelRect and then the scale for that view, so one
 * call works with a single consistent pair. The scale and the draw order are both kept next to the
 * key they were computed from and redone when that key changes. Enabling and disabling register
 * the canvas with the event system, which in turn supplies the base that draw orders start from.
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

// Walks depth first, an object's own graphics before its children's, which gives the back-to-front
// order. An inactive object cuts off its whole subtree, while a disabled graphic drops out alone
// and its children are still visited. The pointers stay owned by their objects, so the list must
// not outlive them.
void Collect(const GameObject& t_Object, std::vector<UIGraphic*>& t_Out) {
    if (!t_Object.ActiveSelf()) return;
    for (const auto& c : t_Object.Components())
        if (auto* g = dynamic_cast<UIGraphic*>(c.get()); g && g->IsActiveAndEnabled()) t_Out.push_back(g);
    for (const GameObject* child : t_Object.Children())
        if (!child->Destroyed()) Collect(*child, t_Out);
}

}  // namespace

// The y axis flips, so the rectangle's top edge gives the smaller pixel y. With a viewport of
// 320x180 at the origin and scale 2, a rectangle spanning x 10 to 40 and y 20 to 60 becomes x 20,
// y 60, width 60, height 80.
PixelRect CanvasRectToPixels(const UIRect& t_Rect, const PixelRect& t_Viewport, float t_Scale) {
    const float left = static_cast<float>(t_Viewport.x);
    const float bottom = static_cast<float>(t_Viewport.y + t_Viewport.height);
    const float x0 = Mathf::RoundHalfEven(left + t_Rect.x * t_Scale);
    const float x1 = Mathf::RoundHalfEven(left + t_Rect.XMax() * t_Scale);
    const float y0 = Mathf::RoundHalfEven(bottom - t_Rect.YMax() * t_Scale);
    const float y1 = Mathf::RoundHalfEven(bottom - t_Rect.y * t_Scale);
    auto toInt = [](float v) {
        // Clamping comes before the cast because converting an out-of-range float to int is
        // undefined; NaN and infinities become 0.
        return static_cast<int>(std::clamp(std::isfinite(v) ? v : 0.0f, -kPixelLimit, kPixelLimit));
    };
    // Ordering the edges keeps width and height from going negative when the rectangle is
    // inverted.
    const int ix0 = toInt(std::min(x0, x1)), ix1 = toInt(std::max(x0, x1));
    const int iy0 = toInt(std::min(y0, y1)), iy1 = toInt(std::max(y0, y1));
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// An explicitly set rectangle wins, then the main camera's view, then the renderer's full size;
// without a renderer the default size still gives layouts something to measure against.
PixelRect Canvas::GetPixelRect() const {
    if (m_PixelRect) return *m_PixelRect;
    if (const Renderer* r = GetWorld().FindService<Renderer>()) {
        // The camera's view, so that the interface lines up with the cropped picture.
        if (const Camera* camera = r->MainCamera()) return camera->PixelRectFor(r->Width(), r->Height());
        return {0, 0, r->Width(), r->Height()};
    }
    return {0, 0, Renderer::kDefaultWidth, Renderer::kDefaultHeight};
}

float Canvas::HandleScaleWithScreenSize() const { return ScaleWithScreenSizeFor(GetPixelRect()); }

float Canvas::ScaleWithScreenSizeFor(const PixelRect& t_View) const {
    return CanvasScaler::ScaleWithScreenSize({static_cast<float>(t_View.width), static_cast<float>(t_View.height)},
                                             m_Scaler.referenceResolution, m_Scaler.matchMode,
                                             m_Scaler.matchWidthOrHeight);
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(GetPixelRect()); }

float Canvas::ScaleFactorFor(const PixelRect& t_View) const {
    const ScaleKey key{t_View,
                       m_Scaler.scaleMode,
                       m_Scaler.matchMode,
                       m_Scaler.referenceResolution.x,
                       m_Scaler.referenceResolution.y,
                       m_Scaler.matchWidthOrHeight,
                       m_Scaler.scaleFactor};
    // A NaN setting never compares equal to itself, so it defeats the cache and the scale is
    // computed on each call.
    if (m_ScaledFor == key) return m_Scale;
    m_ScaledFor = key;
    m_Scale = FreshScaleFactor(t_View);
    return m_Scale;
}

float Canvas::FreshScaleFactor(const PixelRect& t_View) const {
    const float scale = m_Scaler.scaleMode == CanvasScaleMode::ConstantPixelSize ? m_Scaler.scaleFactor
                                                                                 : ScaleWithScreenSizeFor(t_View);
    // Callers divide by this result, so zero, negative and non-finite scales must not get through.
    if (std::isfinite(scale) && scale > 0.0f) return scale;
    if (!m_WarnedScale)
        Log::Warning("[Canvas:scaleFactor] \"" + Name() + "\" has no usable scale (" + std::to_string(scale) +
                     "); the interface is drawn at scale 1.");
    m_WarnedScale = true;
    return 1.0f;
}

Vector2 Canvas::size() const {
    const PixelRect view = GetPixelRect();
    const float s = ScaleFactorFor(view);
    return {static_cast<float>(view.width) / s, static_cast<float>(view.height) / s};
}

Vector2 Canvas::CanvasToPixel(Vector2 t_Point) const {
    const PixelRect view = GetPixelRect();
    const float s = ScaleFactorFor(view);
    return {static_cast<float>(view.x) + t_Point.x * s, static_cast<float>(view.y + view.height) - t_Point.y * s};
}

Vector2 Canvas::PixelToCanvas(Vector2 t_Pixel) const {
    const PixelRect view = GetPixelRect();
    const float s = ScaleFactorFor(view);
    // Exact inverse of CanvasToPixel apart from float rounding: neither snaps to whole pixels,
    // unlike ToPixels.
    return {(t_Pixel.x - static_cast<float>(view.x)) / s, (static_cast<float>(view.y + view.height) - t_Pixel.y) / s};
}

PixelRect Canvas::ToPixels(const UIRect& t_Rect) const {
    const PixelRect view = GetPixelRect();
    return CanvasRectToPixels(t_Rect, view, ScaleFactorFor(view));
}

bool Canvas::IsRootCanvas() const {
    // The search starts at the parent, so the canvas does not find itself.
    for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<UIGraphic*> Canvas::CollectGraphics() const {
    std::vector<UIGraphic*> out;
    if (IsActiveAndEnabled()) Collect(GetGameObject(), out);
    return out;
}

void Canvas::RefreshDrawOrder() const {
    const EventSystem* events = GetWorld().FindService<EventSystem>();
    const int base = events ? events->DrawOrderBase(*this) : 0;
    const OrderKey key{GetWorld().HierarchyVersion(), base, m_SortingLayer};
    if (m_OrderedFor == key) return;
    // Stored before the root test, so a nested canvas also skips the parent walk until the key
    // changes.
    m_OrderedFor = key;
    if (!IsRootCanvas()) return;
    const std::vector<UIGraphic*> graphics = CollectGraphics();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        graphics[i]->SetSortingLayer(m_SortingLayer);
        // The index is capped at 65535, so a very large tree cannot run past the range of orders
        // reserved for this canvas.
        graphics[i]->SetSortingOrder(base + static_cast<int>(std::min<std::size_t>(i, kOrdersPerCanvas - 1)));
    }
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { GetWorld().GetService<EventSystem>().RegisterCanvas(*this); }

void Canvas::OnDisable() {
    // Uses the lookup that may return null, so disabling also works when the world has no event
    // system.
    if (EventSystem* events = GetWorld().FindService<EventSystem>()) events->UnregisterCanvas(*this);
}

void Canvas::LateUpdate() { RefreshDrawOrder(); }

}  // namespace eng
