#pragma once
// Where a widget sits: a rectangle placed relative to its parent's rectangle, as interface
// layouts are written. Anchors (min and max, 0..1 of the parent rectangle) say which part of
// the parent the rectangle follows; the pivot (0..1 of its own size) is the point that is
// placed and that scaling keeps still; the anchored position moves the pivot away from the
// anchors; the size delta is what the rectangle adds to the anchors' span. With both anchors at
// one point the size delta is simply the size.
//
// Canvas units, y up. The object's Transform still plays a part, so that tweens written for
// objects work on widgets: its local scale is the rectangle's local scale, and its local
// position (x, y) is an extra offset of the pivot (a shake or punch on top of the layout).
// Rotation is not drawn by the interface.
//
// The frame (how the own space maps onto the canvas) is kept once computed, for every draw and
// hit test of the frame to share: it is computed again after any placement in the world moved
// (every placement setter here and on Transform notes it), after the tree changed (a parent
// set, a component added or removed) or when the canvas's size in canvas units changed (the
// screen, the camera's view or the scaler), so a kept frame is never one the fields would not
// give.

#include <cstdint>
#include <optional>

#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/UIRect.hpp"

namespace eng {

class Canvas;
class GameObject;

// How SetParent treats the placement of a rectangle that changes parent.
enum class ReparentMode : std::uint8_t {
    KeepPlacement,         // stays where it is on screen, at the same size on screen
    KeepLocal,             // keeps its anchored position and scale, now relative to the new parent
    ZeroAnchoredPosition,  // keeps its scale and sits on the new parent's anchors
};

class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 t_Anchor);
    Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 t_Anchor);
    void SetAnchors(Vector2 t_Min, Vector2 t_Max);
    Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(Vector2 t_Pivot);
    Vector2 AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 t_Position);
    Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 t_Size);
    Vector3 LocalScale() const;
    void SetLocalScale(Vector3 t_Scale);

    // Sets the size the rectangle has with its current anchors (changes the size delta).
    void SetSize(Vector2 t_Size);
    // The pivot's position in the parent rectangle's own space (origin at the parent's pivot),
    // the "local position" of a widget.
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 t_Position);

    // The rectangle in its own space: origin at the pivot, unscaled.
    UIRect Rect() const;
    Vector2 size() const { return Rect().size(); }
    // The rectangle on the canvas, after every scale above it (canvas units, y up).
    UIRect CanvasRect() const;
    // The rectangle in picture pixels (y down), as it is drawn.
    PixelRect GetPixelRect() const;
    // Picture pixel inside the drawn rectangle?
    bool ContainsPixel(Vector2 t_Pixel) const { return PixelRectContains(GetPixelRect(), t_Pixel); }

    // The canvas that scales this rectangle (the root canvas above it, or on it); null outside
    // any canvas, where canvas units are picture pixels of the default picture.
    Canvas* GetCanvas() const;

    // Moves the widget under another parent (null: to the top level). Cycles are refused.
    void SetParent(GameObject* t_Parent, ReparentMode t_Mode);

    // How the own space maps onto the canvas: canvas = origin + local * scale.
    struct Frame {
        Vector2 origin;
        Vector2 scale{1, 1};
        UIRect rect;  // in the own space
    };
    Frame ComputeFrame() const;

private:
    // What a kept frame was computed for.
    struct FrameKey {
        std::uint64_t hierarchyVersion;
        std::uint64_t placementVersion;
        float rootWidth;
        float rootHeight;
        bool operator==(const FrameKey&) const = default;
    };

    // The frame on a canvas of the given size (the size of the canvas t_Canvas), kept until a
    // change can move it.
    const Frame& KeptFrame(const Canvas* t_Canvas, Vector2 t_RootSize) const;
    Frame FreshFrame(const Canvas* t_Canvas, Vector2 t_RootSize) const;
    Frame ParentFrame() const;
    // Records a change of this rectangle's own placement fields.
    void Moved();
    // The anchors' reference point for the pivot, in the parent's own space.
    Vector2 AnchorReference(const Frame& t_Parent) const;
    Vector2 TransformOffset() const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{};
    Vector2 m_SizeDelta{100.0f, 100.0f};
    mutable std::optional<FrameKey> m_KeptFor;
    mutable Frame m_Kept;
    mutable std::optional<std::uint64_t> m_CanvasFor;
    mutable Canvas* m_Canvas = nullptr;
};

}  // namespace eng
