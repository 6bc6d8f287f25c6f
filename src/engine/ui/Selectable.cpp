/*
 * Reduces the flags set by pointer and focus callbacks to one state and shows it on the target
 * graphic and the marker. The callbacks change a flag and call ApplyState, which touches the
 * graphic only when the state differs from the one last shown. LateUpdate calls it again, because
 * a group above can change the result without any callback here. While enabled, the control is
 * registered with the EventSystem, whose list FindSelectable searches and whose ids Resolve
 * checks.
 */
#include "engine/ui/Selectable.hpp"

#include <cmath>
#include <limits>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"

namespace eng {

namespace {

// Is the object t_Object, or anything below it, the one t_Candidate points to? Compares
// pointers only, so a stale pointer is never followed.
bool InTree(const GameObject& t_Root, const GameObject* t_Candidate) {
    if (&t_Root == t_Candidate) return true;
    for (const GameObject* c : t_Root.Children())
        if (InTree(*c, t_Candidate)) return true;
    return false;
}

// Compares addresses like InTree, so a graphic that has been removed is just not found.
bool GraphicInTree(const GameObject& t_Root, const UIGraphic* t_Graphic) {
    for (const auto& c : t_Root.Components())
        if (c.get() == t_Graphic) return true;
    for (const GameObject* child : t_Root.Children())
        if (GraphicInTree(*child, t_Graphic)) return true;
    return false;
}

// Centre of a control on the picture, y up, so that "up" means towards the top of the screen.
bool CentreOf(const Selectable& t_Control, Vector2& t_Out) {
    const RectTransform* rt = t_Control.GetComponent<RectTransform>();
    if (!rt) return false;
    const PixelRect r = rt->GetPixelRect();
    // Negating y turns picture rows into heights: a control at y 100 with height 20 gets -110, one
    // at y 40 gets -50, which is larger and so counts as higher up.
    t_Out = {static_cast<float>(r.x) + static_cast<float>(r.width) * 0.5f,
             -(static_cast<float>(r.y) + static_cast<float>(r.height) * 0.5f)};
    return true;
}

}  // namespace

void Selectable::SetInteractable(bool t_Interactable) {
    m_Interactable = t_Interactable;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return m_Interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetGameObject());
}

UIGraphic* Selectable::TargetGraphic() const {
    // Looked up at each call until a graphic is chosen, so one added later is found. A chosen one
    // that is null or has left the tree gives null, with no return to this default.
    if (!m_TargetChosen) return GetComponent<UIGraphic>();
    return m_TargetGraphic && GraphicInTree(GetGameObject(), m_TargetGraphic) ? m_TargetGraphic : nullptr;
}

void Selectable::SetTargetGraphic(UIGraphic* t_Graphic) {
    m_TargetGraphic = t_Graphic;
    m_TargetChosen = true;
    // The new graphic has not been given the state yet; without this ApplyState would return early
    // when the state is unchanged.
    m_ShownOnce = false;
    ApplyState();
}

bool Selectable::MarkerIsOurs() const { return m_SelectionMarker && InTree(GetGameObject(), m_SelectionMarker); }

void Selectable::SetExplicitNavigation(Selectable* t_Up, Selectable* t_Down, Selectable* t_Left, Selectable* t_Right) {
    EventSystem& events = GetWorld().GetService<EventSystem>();
    // The id is stored beside the pointer so that Resolve can recognise the control later without
    // following the pointer.
    auto link = [&](Selectable* s) { return s ? Link{s, events.IdentityOf(*s)} : Link{}; };
    m_Up = link(t_Up);
    m_Down = link(t_Down);
    m_Left = link(t_Left);
    m_Right = link(t_Right);
    m_Navigation = NavigationMode::Explicit;
}

Selectable* Selectable::Resolve(const Link& t_Link) const {
    if (!t_Link.target) return nullptr;
    const EventSystem* events = GetWorld().FindService<EventSystem>();
    // This test has to come before t_Link.target is used, since the pointer may be stale.
    // Disabling a control unregisters it, so a link to it leads nowhere until it is registered
    // again.
    if (!events || !events->IsRegistered(t_Link.target, t_Link.id)) return nullptr;
    return t_Link.target->IsInteractable() ? t_Link.target : nullptr;
}

Selectable* Selectable::FindSelectable(Vector2 t_Direction) const {
    if (m_Navigation == NavigationMode::None || t_Direction.SqrMagnitude() < 1e-8f) return nullptr;
    if (m_Navigation == NavigationMode::Explicit) {
        // The larger axis decides, and a tie goes to the vertical one: (1, 1) means up.
        if (std::fabs(t_Direction.x) > std::fabs(t_Direction.y)) return Resolve(t_Direction.x > 0 ? m_Right : m_Left);
        return Resolve(t_Direction.y > 0 ? m_Up : m_Down);
    }
    const EventSystem* events = GetWorld().FindService<EventSystem>();
    Vector2 from;
    if (!events || !CentreOf(*this, from)) return nullptr;
    const Vector2 dir = t_Direction.Normalized();
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* s : events->Selectables()) {
        if (s == this || !s->IsInteractable() || s->m_Navigation == NavigationMode::None) continue;
        // Focus should not land on a control whose graphic is hidden. A control without a target
        // graphic still takes part.
        if (const UIGraphic* g = s->TargetGraphic(); g && !g->Visible()) continue;
        Vector2 to;
        if (!CentreOf(*s, to)) continue;
        const Vector2 v = to - from;
        const float dot = Vector2::Dot(dir, v);
        // Drops controls behind or exactly to the side. It also drops one with the same centre,
        // which would make the division below 0 / 0.
        if (dot <= 0.0f) continue;
        // Near and straight ahead beats far or off to the side.
        const float score = dot / v.SqrMagnitude();
        // For up, a control 100 straight above scores 100 / 10000 = 0.01, while one 100 above and
        // 100 aside scores 100 / 20000 = 0.005. On equal scores the earlier one in the list stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

// The order of the tests is the priority: a control that is selected, hovered and held down shows
// as pressed, and one that is not interactable shows as disabled whatever its flags say.
SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_Pressed) return SelectionState::Pressed;
    if (m_Selected) return SelectionState::Selected;
    if (m_Hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    // Done before the early return, because the selection can change while the state stays the
    // same, as when focus leaves a control that is still held down.
    if (MarkerIsOurs() && m_SelectionMarker->ActiveSelf() != m_Selected) m_SelectionMarker->SetActive(m_Selected);
    // State() would give Disabled for an inactive control; Normal is shown instead, so the graphic
    // goes back to its plain look when the control is switched off.
    const SelectionState s = IsActiveAndEnabled() ? State() : SelectionState::Normal;
    if (m_ShownOnce && s == m_Shown) return;
    m_Shown = s;
    m_ShownOnce = true;
    UIGraphic* g = TargetGraphic();
    if (!g) return;
    if (m_Transition == Transition::ColorTint) {
        // Indexed by the value of SelectionState, so the order here and in the sprite list below
        // must follow that enum.
        const Color tints[] = {m_Colors.normal, m_Colors.highlighted, m_Colors.pressed, m_Colors.selected,
                               m_Colors.disabled};
        g->SetStateTint(tints[static_cast<int>(s)]);
    } else if (m_Transition == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<UIImage*>(g)) {
            // Null for Normal, which takes the override away and brings back the image's own
            // sprite.
            const Sprite* sprites[] = {nullptr, m_SpriteState.highlighted, m_SpriteState.pressed,
                                       m_SpriteState.selected, m_SpriteState.disabled};
            image->SetOverrideSprite(sprites[static_cast<int>(s)]);
        }
    }
}

void Selectable::OnSelect() {
    m_Selected = true;
    ApplyState();
}

void Selectable::OnDeselect() {
    m_Selected = false;
    ApplyState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    m_Hovered = true;
    ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    m_Hovered = false;
    ApplyState();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // Only the press is refused. OnPointerUp clears the flag without asking, so a control made not
    // interactable while held does not stay pressed.
    if (!IsInteractable()) return;
    m_Pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    m_Pressed = false;
    ApplyState();
}

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

void Selectable::OnEnable() {
    GetWorld().GetService<EventSystem>().RegisterSelectable(*this);
    // The graphic may have been changed while the control was off, so the state is sent again even
    // if it is the same.
    m_ShownOnce = false;
    ApplyState();
}

void Selectable::OnDisable() {
    if (EventSystem* events = GetWorld().FindService<EventSystem>()) events->UnregisterSelectable(*this);
    // The flags are dropped so that the control does not come back hovered, pressed or selected.
    // Clearing m_Selected also lets ApplyState hide the marker.
    m_Hovered = false;
    m_Pressed = false;
    m_Selected = false;
    m_ShownOnce = false;
    ApplyState();
}

void Selectable::LateUpdate() { ApplyState(); }

}  // namespace eng
