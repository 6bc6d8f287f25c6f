/*
 * Works out the alpha, interactable and raycast settings in force for an object by walking from it
 * up to the root. Alphas are multiplied and flags are ANDed, so an object with no enabled group
 * gets 1 and true.
 */
#include "engine/ui/CanvasGroup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.hpp"

namespace eng {

namespace {

// Calls t_Visit for each enabled group from the object upwards, until one ignores its parents.
template <class Visit>
void WalkGroups(const GameObject& t_Object, Visit t_Visit) {
    for (const GameObject* o = &t_Object; o; o = o->Parent()) {
        bool stop = false;
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            t_Visit(*g);
            stop = stop || g->IgnoreParentGroups();
        }
        // Tested after the inner loop, so all enabled groups on this object count even when one of
        // them ignores its parents.
        if (stop) return;
    }
}

}  // namespace

// Any non-finite value, negative infinity included, becomes 1.
void CanvasGroup::SetAlpha(float t_Alpha) { m_Alpha = std::isfinite(t_Alpha) ? std::clamp(t_Alpha, 0.0f, 1.0f) : 1.0f; }

float CanvasGroup::EffectiveAlpha(const GameObject& t_Object) {
    float alpha = 1.0f;
    WalkGroups(t_Object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& t_Object) {
    bool on = true;
    WalkGroups(t_Object, [&](const CanvasGroup& g) { on = on && g.Interactable(); });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& t_Object) {
    bool on = true;
    WalkGroups(t_Object, [&](const CanvasGroup& g) { on = on && g.BlocksRaycasts(); });
    return on;
}

}  // namespace eng
