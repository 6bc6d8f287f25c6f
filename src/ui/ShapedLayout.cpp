/*
 * Keeps registered interface pieces in either their wide or their narrow form. Each registration
 * stores both forms and puts the piece in the one that suits m_Narrow at that moment, so pieces
 * may be added before or after the first layout. When the picture's width changes, Update goes
 * through ApplyOrientation to Apply, which walks every list again. The lists hold plain pointers,
 * so the pieces must stay alive as long as Apply can run.
 */
#include "ui/ShapedLayout.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"

namespace qm {

namespace {
constexpr float kShortSide = 216.0f;
}  // namespace

ShapedPlace ShapedLayout::PlaceOf(const eng::RectTransform& t_Rect) {
    return ShapedPlace{t_Rect.AnchorMin(), t_Rect.AnchorMax(), t_Rect.Pivot(), t_Rect.AnchoredPosition(),
                       t_Rect.SizeDelta()};
}

void ShapedLayout::Add(eng::RectTransform& t_Rect, const ShapedPlace& t_Narrow) {
    // The wide place has to be read before the narrow one is applied, or both would be the narrow
    // one. The rectangle must therefore stand at its wide place when it is registered.
    m_Entries.push_back(Entry{&t_Rect, PlaceOf(t_Rect), t_Narrow});
    if (m_Narrow) ApplyPlace(t_Rect, t_Narrow);
}

void ShapedLayout::Move(eng::RectTransform& t_Rect, eng::Vector2 t_NarrowPosition) {
    Move(t_Rect, t_NarrowPosition, t_Rect.SizeDelta());
}

void ShapedLayout::Move(eng::RectTransform& t_Rect, eng::Vector2 t_NarrowPosition, eng::Vector2 t_NarrowSize) {
    // Anchors and pivot carry over, so the narrow position is measured from the same anchors as
    // the wide one.
    ShapedPlace narrow = PlaceOf(t_Rect);
    narrow.position = t_NarrowPosition;
    narrow.size = t_NarrowSize;
    Add(t_Rect, narrow);
}

void ShapedLayout::Swap(eng::UIImage& t_Image, const eng::Sprite* t_Narrow) {
    m_Sprites.push_back(SpriteEntry{&t_Image, t_Image.GetSprite(), t_Narrow});
    if (m_Narrow) t_Image.SetSprite(t_Narrow);
}

void ShapedLayout::WrapWhenNarrow(eng::UIText& t_Text) {
    m_Wrapped.push_back(&t_Text);
    t_Text.SetWrap(m_Narrow);
}

void ShapedLayout::HideWhenNarrow(eng::GameObject& t_Object) {
    m_WideOnly.push_back(&t_Object);
    t_Object.SetActive(!m_Narrow);
}

void ShapedLayout::OnShapeChange(std::function<void(bool)> t_Apply) {
    // Apply calls the stored functions without a test, and calling an empty std::function throws.
    if (!t_Apply) return;
    t_Apply(m_Narrow);
    m_Callbacks.push_back(std::move(t_Apply));
}

int ShapedLayout::PictureWidth() const { return GetWorld().GetService<eng::Renderer>().Width(); }

void ShapedLayout::ApplyOrientation(OrientationMode t_Orientation) {
    (void)t_Orientation;
    m_LaidOutWidth = PictureWidth();
    Apply(IsNarrow(m_LaidOutWidth));
}

void ShapedLayout::Update() {
    // m_LaidOutWidth starts at 0, so the first Update lays out for any real width even if no class
    // change was reported. A change from 384 to 288 then selects the narrow layout, 288 being
    // under 376.
    if (PictureWidth() != m_LaidOutWidth) ApplyOrientation(OrientationMode::UNKNOWN);
}

void ShapedLayout::Apply(bool t_Narrow) {
    m_Narrow = t_Narrow;
    for (const Entry& entry : m_Entries) ApplyPlace(*entry.m_Rect, m_Narrow ? entry.m_Narrow : entry.m_Wide);
    for (const SpriteEntry& entry : m_Sprites) entry.m_Image->SetSprite(m_Narrow ? entry.m_Narrow : entry.m_Wide);
    for (eng::UIText* text : m_Wrapped) text->SetWrap(m_Narrow);
    for (eng::GameObject* object : m_WideOnly) object->SetActive(!m_Narrow);
    // Callbacks run last, when the registered pieces already have their new form. They must not
    // call OnShapeChange, which would grow this vector during the loop.
    for (const auto& apply : m_Callbacks) apply(m_Narrow);
}

void UseWholePixels(eng::Canvas& t_Canvas) {
    t_Canvas.Scaler().referenceResolution = {kShortSide, kShortSide};
    t_Canvas.Scaler().matchMode = eng::ScreenMatchMode::Expand;
}

void ApplyPlace(eng::RectTransform& t_Rect, const ShapedPlace& t_Place) {
    t_Rect.SetAnchors(t_Place.anchorMin, t_Place.anchorMax);
    t_Rect.SetPivot(t_Place.pivot);
    t_Rect.SetAnchoredPosition(t_Place.position);
    t_Rect.SetSizeDelta(t_Place.size);
}

}  // namespace qm
