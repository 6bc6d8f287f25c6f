/*
 * Keeps, for one widget, the masks and canvas groups found on its parent chain, so that clip and
 * alpha questions only loop over two lists. Refresh has to run before Clip or Alpha, since neither
 * looks at the tree itself. Both lists run from the object upwards, the order Alpha needs to know
 * where to stop.
 */
#include "engine/ui/UIAncestry.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

void UIAncestry::Refresh(const GameObject& t_Object) {
    const std::uint64_t version = t_Object.GetWorld().HierarchyVersion();
    // The optional starts empty and so equals no version, which makes the first call walk. Only
    // the version is compared, so one instance has to be refreshed with the same object each time.
    if (m_WalkedFor == version) return;
    m_WalkedFor = version;
    m_Rect = t_Object.GetComponent<RectTransform>();
    m_Masks.clear();
    m_Groups.clear();
    for (const GameObject* o = &t_Object; o; o = o->Parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        const RectTransform* rect = o->GetComponent<RectTransform>();
        if (mask && rect) m_Masks.push_back({mask, rect});
        const std::vector<CanvasGroup*> groups = o->GetComponents<CanvasGroup>();
        for (std::size_t i = 0; i < groups.size(); ++i) m_Groups.push_back({groups[i], i + 1 == groups.size()});
    }
}

std::optional<PixelRect> UIAncestry::Clip() const {
    std::optional<PixelRect> clip;
    for (const Mask& m : m_Masks) {
        if (!m.mask->Enabled()) continue;
        const PixelRect r = m.rect->GetPixelRect();
        // With no enabled mask the result stays empty, meaning unclipped, which differs from an
        // empty rectangle.
        clip = clip ? clip->Intersect(r) : r;
    }
    return clip;
}

float UIAncestry::Alpha() const {
    float alpha = 1.0f;
    bool stop = false;
    for (const Group& g : m_Groups) {
        if (g.group->Enabled()) {
            alpha *= g.group->Alpha();
            stop = stop || g.group->IgnoreParentGroups();
        }
        // Groups on the same object all count before the walk stops: two at 0.5, the first
        // ignoring its parents, still give 0.25.
        if (g.lastOfObject && stop) break;
    }
    return alpha;
}

}  // namespace eng
