/*
 * Finds the clip of an object by walking from it to the top of the tree and intersecting the pixel
 * rectangles of the enabled masks on the way.
 */
#include "engine/ui/RectMask.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

std::optional<PixelRect> RectMask::ClipFor(const GameObject& t_Object) {
    std::optional<PixelRect> clip;
    for (const GameObject* o = &t_Object; o; o = o->Parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        const RectTransform* rect = o->GetComponent<RectTransform>();
        if (!mask || !mask->Enabled() || !rect) continue;
        const PixelRect r = rect->GetPixelRect();
        // The first mask sets the clip unchanged. Later ones can only narrow it, and the optional
        // stays filled even when nothing is left to see.
        clip = clip ? clip->Intersect(r) : r;
    }
    return clip;
}

void RectMask::Awake() {
    // ClipFor skips a mask that has no rectangle.
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

}  // namespace eng
