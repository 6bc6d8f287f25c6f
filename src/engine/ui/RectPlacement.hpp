#pragma once
// The two ways a builder of a screen puts a rectangle on an object: at one point of its parent
// (anchor, pivot, position from that point, size), or stretched over the whole parent with a
// margin. Every screen's builder used to write these few lines again for itself.

#include "engine/base/Vector.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

inline RectTransform& PlaceRect(GameObject& t_Object, Vector2 t_Anchor, Vector2 t_Pivot, Vector2 t_Position,
                                Vector2 t_Size) {
    RectTransform& rect = t_Object.AddComponent<RectTransform>();
    rect.SetAnchors(t_Anchor, t_Anchor);
    rect.SetPivot(t_Pivot);
    rect.SetAnchoredPosition(t_Position);
    rect.SetSizeDelta(t_Size);
    return rect;
}

inline RectTransform& StretchRect(GameObject& t_Object, float t_Inset = 0.0f) {
    RectTransform& rect = t_Object.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({-2.0f * t_Inset, -2.0f * t_Inset});
    return rect;
}

}  // namespace eng
