/*
 * Turns anchors, pivot, offsets and scale into a Frame, from which the canvas and pixel rectangles
 * follow. A request climbs the tree through KeptFrame, which reuses a kept frame while the world's
 * versions and the root size match, and calls FreshFrame otherwise. The setters store a field and
 * call Moved, which makes kept frames out of date. SetSize, SetLocalPosition and SetParent run the
 * same sums backwards: they solve for the field that gives the wanted placement.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"

namespace eng {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Division that keeps a collapsed axis (scale 0) from turning placement into infinities.
float SafeDiv(float a, float b, float t_Fallback) { return std::fabs(b) > 1e-6f ? a / b : t_Fallback; }

// Ancestors without a rectangle are passed over, so a plain grouping object between two widgets
// takes no part in the layout, and neither does its Transform.
const RectTransform* ParentRect(const GameObject& t_Object) {
    for (const GameObject* p = t_Object.Parent(); p; p = p->Parent())
        if (const auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Vector2 RootSize(const Canvas* t_Canvas) {
    if (t_Canvas) return t_Canvas->size();
    return {static_cast<float>(Renderer::kDefaultWidth), static_cast<float>(Renderer::kDefaultHeight)};
}

// The root's origin is its lower left corner (y up), unlike other frames, whose origin is their
// pivot.
RectTransform::Frame RootFrame(Vector2 t_Size) { return {{0, 0}, {1, 1}, {0, 0, t_Size.x, t_Size.y}}; }

}  // namespace

// The note is for the whole world, because the frames of all rectangles below depend on this one.
// A setter that left it out would keep them at their old place.
void RectTransform::Moved() { GetWorld().NotePlacementChange(); }

void RectTransform::SetAnchorMin(Vector2 t_Anchor) {
    m_AnchorMin = t_Anchor;
    Moved();
}

void RectTransform::SetAnchorMax(Vector2 t_Anchor) {
    m_AnchorMax = t_Anchor;
    Moved();
}

void RectTransform::SetAnchors(Vector2 t_Min, Vector2 t_Max) {
    m_AnchorMin = t_Min;
    m_AnchorMax = t_Max;
    Moved();
}

void RectTransform::SetPivot(Vector2 t_Pivot) {
    m_Pivot = t_Pivot;
    Moved();
}

void RectTransform::SetAnchoredPosition(Vector2 t_Position) {
    m_AnchoredPosition = t_Position;
    Moved();
}

void RectTransform::SetSizeDelta(Vector2 t_Size) {
    m_SizeDelta = t_Size;
    Moved();
}

Vector3 RectTransform::LocalScale() const { return GetTransform().LocalScale(); }
void RectTransform::SetLocalScale(Vector3 t_Scale) { GetTransform().SetLocalScale(t_Scale); }

Vector2 RectTransform::TransformOffset() const { return GetTransform().LocalPosition().Xy(); }

Canvas* RectTransform::GetCanvas() const {
    const std::uint64_t version = GetWorld().HierarchyVersion();
    // m_CanvasFor starts empty, so the first call searches. A null result is kept as well, until
    // the tree changes.
    if (m_CanvasFor == version) return m_Canvas;
    Canvas* found = nullptr;
    // No break at the first canvas: the search goes on to the top, so the outermost one wins over
    // nested ones.
    for (const GameObject* o = &GetGameObject(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    m_Canvas = found;
    m_CanvasFor = version;
    return found;
}

RectTransform::Frame RectTransform::ParentFrame() const {
    const Canvas* canvas = GetCanvas();
    const Vector2 rootSize = RootSize(canvas);
    if (const RectTransform* parent = ParentRect(GetGameObject())) return parent->KeptFrame(canvas, rootSize);
    return RootFrame(rootSize);
}

Vector2 RectTransform::AnchorReference(const Frame& t_Parent) const {
    // Picks the point between the two anchors that matches the pivot. For a parent running from x
    // = -100 with width 200, anchors 0.25 and 0.75 give lo = -50 and hi = 50; a pivot of 0.25 then
    // gives -25.
    const Vector2 lo = t_Parent.rect.Min() + Mul(m_AnchorMin, t_Parent.rect.size());
    const Vector2 hi = t_Parent.rect.Min() + Mul(m_AnchorMax, t_Parent.rect.size());
    return lo + Mul(hi - lo, m_Pivot);
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    const Canvas* canvas = GetCanvas();
    return KeptFrame(canvas, RootSize(canvas));
}

const RectTransform::Frame& RectTransform::KeptFrame(const Canvas* t_Canvas, Vector2 t_RootSize) const {
    // A parent under another canvas (one not yet awake, say) is laid on that canvas's size.
    const Canvas* canvas = GetCanvas();
    const Vector2 rootSize = canvas == t_Canvas ? t_RootSize : RootSize(canvas);
    const World& world = GetWorld();
    // The root size is part of the key because a canvas can change size without either version
    // moving.
    const FrameKey key{world.HierarchyVersion(), world.PlacementVersion(), rootSize.x, rootSize.y};
    if (m_KeptFor == key) return m_Kept;
    m_Kept = FreshFrame(canvas, rootSize);
    m_KeptFor = key;
    // The reference is to m_Kept, which the next recomputation overwrites, so callers copy the
    // frame if they hold on to it.
    return m_Kept;
}

RectTransform::Frame RectTransform::FreshFrame(const Canvas* t_Canvas, Vector2 t_RootSize) const {
    // A root canvas fills its whole area; its own anchors, size delta and scale are not used.
    if (const Canvas* own = GetComponent<Canvas>(); own && own->IsRootCanvas()) return RootFrame(t_RootSize);
    const RectTransform* parentRect = ParentRect(GetGameObject());
    const Frame parent = parentRect ? parentRect->KeptFrame(t_Canvas, t_RootSize) : RootFrame(t_RootSize);
    // With a parent 200 wide, anchors 0 and 1 and a size delta of -20, the span is 200 and the
    // size 180. A pivot of 0.5 then puts the rectangle from -90 to 90 in its own space.
    const Vector2 span = Mul(m_AnchorMax - m_AnchorMin, parent.rect.size());
    const Vector2 size = span + m_SizeDelta;
    const Vector2 pivotPosition = AnchorReference(parent) + m_AnchoredPosition + TransformOffset();
    const Vector3 s = LocalScale();
    Frame f;
    // Only the parent's scale moves the origin. The own scale enters f.scale alone, which is why
    // scaling leaves the pivot where it is.
    f.origin = parent.origin + Mul(pivotPosition, parent.scale);
    f.scale = Mul(parent.scale, {s.x, s.y});
    f.rect = {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
    return f;
}

UIRect RectTransform::Rect() const { return ComputeFrame().rect; }

UIRect RectTransform::CanvasRect() const {
    const Frame f = ComputeFrame();
    const Vector2 a = f.origin + Mul(f.rect.Min(), f.scale);
    const Vector2 b = f.origin + Mul(f.rect.Max(), f.scale);
    // A negative scale swaps the corners. With origin 50, scale -1 and a rectangle from 0 to 20, a
    // is 50 and b is 30; the result starts at 30 with width 20 instead of -20.
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

PixelRect RectTransform::GetPixelRect() const {
    if (const Canvas* c = GetCanvas()) return c->ToPixels(CanvasRect());
    return CanvasRectToPixels(CanvasRect(), {0, 0, Renderer::kDefaultWidth, Renderer::kDefaultHeight}, 1.0f);
}

void RectTransform::SetSize(Vector2 t_Size) {
    const Frame parent = ParentFrame();
    // The inverse of the size sum in FreshFrame: for a span of 200 and a wanted size of 180 the
    // delta becomes -20. It holds for the parent's size now; stretched anchors still follow later
    // changes.
    SetSizeDelta(t_Size - Mul(m_AnchorMax - m_AnchorMin, parent.rect.size()));
}

Vector3 RectTransform::LocalPosition() const {
    const Vector2 p = AnchorReference(ParentFrame()) + m_AnchoredPosition + TransformOffset();
    return {p.x, p.y, GetTransform().LocalPosition().z};
}

void RectTransform::SetLocalPosition(Vector3 t_Position) {
    // Undoes the sum in LocalPosition, so the Transform's offset is kept and not counted twice.
    // The z given is not used.
    SetAnchoredPosition(t_Position.Xy() - AnchorReference(ParentFrame()) - TransformOffset());
}

void RectTransform::SetParent(GameObject* t_Parent, ReparentMode t_Mode) {
    // Must be taken before the tree changes, since afterwards the same fields are measured against
    // the new parent.
    const Frame before = ComputeFrame();
    GetGameObject().SetParent(t_Parent, false);
    // A refused move shows only in the parent being unchanged; the placement fields have not been
    // touched by then.
    if (GetGameObject().Parent() != t_Parent) {
        Log::Warning("[RectTransform:SetParent] \"" + Name() + "\" cannot become a child of \"" +
                     (t_Parent ? t_Parent->Name() : std::string("(none)")) + "\": it would contain itself.");
        return;
    }
    if (t_Mode == ReparentMode::ZeroAnchoredPosition) {
        SetAnchoredPosition({});
        return;
    }
    if (t_Mode == ReparentMode::KeepLocal) return;
    const Frame parent = ParentFrame();
    // Brings the old pivot into the new parent's space. An old origin of 300 under a parent with
    // origin 100 and scale 2 becomes 100, and an old scale of 1 becomes 0.5 below. An axis the
    // parent has collapsed gets position 0 and keeps its own scale.
    const Vector2 local{SafeDiv(before.origin.x - parent.origin.x, parent.scale.x, 0.0f),
                        SafeDiv(before.origin.y - parent.origin.y, parent.scale.y, 0.0f)};
    SetAnchoredPosition(local - AnchorReference(parent) - TransformOffset());
    const Vector3 s = LocalScale();
    SetLocalScale({SafeDiv(before.scale.x, parent.scale.x, s.x), SafeDiv(before.scale.y, parent.scale.y, s.y), s.z});
}

}  // namespace eng
