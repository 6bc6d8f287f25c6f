#pragma once
// What lies above a widget that changes how it draws: the rectangle masks that clip it and the
// canvas groups that fade it, with its own RectTransform. Finding them walks the parents and asks
// every object for its components, which every widget drawn or hit-tested did each frame; the
// ancestry walks once per change of the tree instead (the world's hierarchy version: a parent
// set, a component added, enabled, disabled or destroyed) and reads the components' live
// settings (a mask's rectangle, a group's alpha) at every question.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ui/UIRect.hpp"

namespace eng {

class CanvasGroup;
class GameObject;
class RectMask;
class RectTransform;

class UIAncestry {
public:
    // Walks the parents of t_Object again when the tree changed since the last walk.
    void Refresh(const GameObject& t_Object);

    // The object's own rectangle (null before it has one).
    RectTransform* Rect() const { return m_Rect; }
    // What RectMask::ClipFor gives: the masks' rectangles intersected, from the object up.
    std::optional<PixelRect> Clip() const;
    // What CanvasGroup::EffectiveAlpha gives: the enabled groups' alphas multiplied, from the
    // object up to the first object with a group that ignores its parents.
    float Alpha() const;

private:
    struct Mask {
        const RectMask* mask;
        const RectTransform* rect;
    };
    struct Group {
        const CanvasGroup* group;
        bool lastOfObject;
    };

    std::optional<std::uint64_t> m_WalkedFor;
    RectTransform* m_Rect = nullptr;
    std::vector<Mask> m_Masks;
    std::vector<Group> m_Groups;
};

}  // namespace eng
