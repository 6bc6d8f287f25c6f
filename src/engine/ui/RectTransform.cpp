#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace eng {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Division that keeps a collapsed axis (scale 0) from turning placement into infinities.
float SafeDiv(float a, float b, float t_Fallback) { return std::fabs(b) > 1e-6f ? a / b : t_Fallback; }

const RectTransform* ParentRect(const GameObject& t_Object) {
    for (const GameObject* p = t_Object.Parent(); p; p = p->Parent())
        if (const auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

RectTransform::Frame RootFrame(const Canvas* t_Canvas) {
    const Vector2 size =
        t_Canvas ? t_Canvas->size()
                 : Vector2{static_cast<float>(Renderer::kDefaultWidth), static_cast<float>(Renderer::kDefaultHeight)};
    return {{0, 0}, {1, 1}, {0, 0, size.x, size.y}};
}

}  // namespace

Vector3 RectTransform::LocalScale() const { return GetTransform().LocalScale(); }
void RectTransform::SetLocalScale(Vector3 t_Scale) { GetTransform().SetLocalScale(t_Scale); }

Vector2 RectTransform::TransformOffset() const { return GetTransform().LocalPosition().Xy(); }

Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    for (const GameObject* o = &GetGameObject(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform::Frame RectTransform::ParentFrame() const {
    if (const RectTransform* parent = ParentRect(GetGameObject())) return parent->ComputeFrame();
    return RootFrame(GetCanvas());
}

Vector2 RectTransform::AnchorReference(const Frame& t_Parent) const {
    const Vector2 lo = t_Parent.rect.Min() + Mul(m_AnchorMin, t_Parent.rect.size());
    const Vector2 hi = t_Parent.rect.Min() + Mul(m_AnchorMax, t_Parent.rect.size());
    return lo + Mul(hi - lo, m_Pivot);
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    if (const Canvas* own = GetComponent<Canvas>(); own && own->IsRootCanvas()) return RootFrame(own);
    const Frame parent = ParentFrame();
    const Vector2 span = Mul(m_AnchorMax - m_AnchorMin, parent.rect.size());
    const Vector2 size = span + m_SizeDelta;
    const Vector2 pivotPosition = AnchorReference(parent) + m_AnchoredPosition + TransformOffset();
    const Vector3 s = LocalScale();
    Frame f;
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
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

PixelRect RectTransform::GetPixelRect() const {
    if (const Canvas* c = GetCanvas()) return c->ToPixels(CanvasRect());
    return CanvasRectToPixels(CanvasRect(), {0, 0, Renderer::kDefaultWidth, Renderer::kDefaultHeight}, 1.0f);
}

void RectTransform::SetSize(Vector2 t_Size) {
    const Frame parent = ParentFrame();
    m_SizeDelta = t_Size - Mul(m_AnchorMax - m_AnchorMin, parent.rect.size());
}

Vector3 RectTransform::LocalPosition() const {
    const Vector2 p = AnchorReference(ParentFrame()) + m_AnchoredPosition + TransformOffset();
    return {p.x, p.y, GetTransform().LocalPosition().z};
}

void RectTransform::SetLocalPosition(Vector3 t_Position) {
    m_AnchoredPosition = t_Position.Xy() - AnchorReference(ParentFrame()) - TransformOffset();
}

void RectTransform::SetParent(GameObject* t_Parent, ReparentMode t_Mode) {
    const Frame before = ComputeFrame();
    GetGameObject().SetParent(t_Parent, false);
    if (GetGameObject().Parent() != t_Parent) {
        Log::Warning("[RectTransform:SetParent] \"" + Name() + "\" cannot become a child of \"" +
                     (t_Parent ? t_Parent->Name() : std::string("(none)")) + "\": it would contain itself.");
        return;
    }
    if (t_Mode == ReparentMode::ZeroAnchoredPosition) {
        m_AnchoredPosition = {};
        return;
    }
    if (t_Mode == ReparentMode::KeepLocal) return;
    const Frame parent = ParentFrame();
    const Vector2 local{SafeDiv(before.origin.x - parent.origin.x, parent.scale.x, 0.0f),
                        SafeDiv(before.origin.y - parent.origin.y, parent.scale.y, 0.0f)};
    m_AnchoredPosition = local - AnchorReference(parent) - TransformOffset();
    const Vector3 s = LocalScale();
    SetLocalScale({SafeDiv(before.scale.x, parent.scale.x, s.x), SafeDiv(before.scale.y, parent.scale.y, s.y), s.z});
}

}  // namespace eng
