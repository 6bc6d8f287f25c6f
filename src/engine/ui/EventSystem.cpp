/*
 * Turns one frame of input into pointer events, focus moves and submits. A raycast over the sorted
 * canvases picks a widget, the nearest usable handler object at or above it becomes the target,
 * and a per-pointer track compares that target with the last one to decide which events to send.
 * Handlers are held by weak lifetimes and controls by address plus id, since a handler may destroy
 * objects or unload the scene in the middle of a frame. Canvases and controls must be registered
 * to be found.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIGraphic.hpp"

namespace eng {

namespace {

// A handler that is not a component has no enabled state to ask for, so it always counts as
// usable.
bool Usable(const PointerHandler* t_Handler) {
    const auto* c = dynamic_cast<const Component*>(t_Handler);
    return !c || c->IsActiveAndEnabled();
}

// The direction the keys, the d-pad and the stick hold this frame (one axis; vertical first,
// as menus are mostly columns).
Vector2Int HeldDirection(const Input& t_In) {
    const Vector2 stick = t_In.PadStick();
    const bool up = t_In.GetKey(Key::Up) || t_In.GetKey(Key::W) || t_In.GetPad(PadButton::DpadUp) || stick.y > 0.5f;
    const bool down =
        t_In.GetKey(Key::Down) || t_In.GetKey(Key::S) || t_In.GetPad(PadButton::DpadDown) || stick.y < -0.5f;
    const bool left =
        t_In.GetKey(Key::Left) || t_In.GetKey(Key::A) || t_In.GetPad(PadButton::DpadLeft) || stick.x < -0.5f;
    const bool right =
        t_In.GetKey(Key::Right) || t_In.GetKey(Key::D) || t_In.GetPad(PadButton::DpadRight) || stick.x > 0.5f;
    // Opposite directions cancel out: up and down held together with right give v = 0, and the
    // result is {1, 0}.
    const int v = (up ? 1 : 0) - (down ? 1 : 0);
    const int h = (right ? 1 : 0) - (left ? 1 : 0);
    if (v != 0) return {0, v};
    return {h, 0};
}

// A direction pressed and released between two frames still moves the focus once.
Vector2Int TappedDirection(const Input& t_In) {
    if (t_In.GetKeyDown(Key::Up) || t_In.GetKeyDown(Key::W) || t_In.GetPadDown(PadButton::DpadUp)) return {0, 1};
    if (t_In.GetKeyDown(Key::Down) || t_In.GetKeyDown(Key::S) || t_In.GetPadDown(PadButton::DpadDown)) return {0, -1};
    if (t_In.GetKeyDown(Key::Left) || t_In.GetKeyDown(Key::A) || t_In.GetPadDown(PadButton::DpadLeft)) return {-1, 0};
    if (t_In.GetKeyDown(Key::Right) || t_In.GetKeyDown(Key::D) || t_In.GetPadDown(PadButton::DpadRight)) return {1, 0};
    return {};
}

bool SubmitPressed(const Input& t_In) {
    return t_In.GetKeyDown(Key::Return) || t_In.GetKeyDown(Key::KeypadEnter) || t_In.GetKeyDown(Key::Space) ||
           t_In.GetPadDown(PadButton::South);
}

}  // namespace

// One surviving handler is enough, and a target without handlers is never alive. Callers test this
// before they follow the object pointer.
bool EventSystem::Target::Alive() const {
    return std::any_of(handlers.begin(), handlers.end(), [](const auto& h) { return !h.second.expired(); });
}

EventSystem::Target EventSystem::TargetFor(GameObject& t_Hit) {
    for (GameObject* o = &t_Hit; o; o = o->Parent()) {
        const std::vector<PointerHandler*> found = o->GetComponents<PointerHandler>();
        if (std::none_of(found.begin(), found.end(), Usable)) continue;
        Target t;
        t.object = o;
        // One usable handler selects the object, but the disabled ones are kept too; Send checks
        // each of them again at the time of the event.
        for (PointerHandler* h : found) t.handlers.emplace_back(h, h->PointerLifetime());
        return t;
    }
    return {};
}

// Two dead or empty targets count as the same, so moving from nothing to nothing sends no events.
// Objects are compared only when both sides are alive.
bool EventSystem::Same(const Target& a, const Target& b) {
    const bool aLive = a.Alive(), bLive = b.Alive();
    if (!aLive || !bLive) return aLive == bLive;
    return a.object == b.object;
}

void EventSystem::Send(const Target& t_Target, Kind t_Kind, const PointerEventData& t_Event) {
    // Exits and ups are owed to whoever had the enter or the down, even if it has since been
    // switched off; the rest go only to handlers that are working.
    const bool owed = t_Kind == Kind::Exit || t_Kind == Kind::Up;
    // Copied because a handler may lead to OnSceneUnloaded, which resets the tracks and would free
    // the list under this loop.
    const auto handlers = t_Target.handlers;
    for (const auto& [handler, life] : handlers) {
        // Tested right before each call, as an earlier handler of the same target may have
        // destroyed this one.
        if (life.expired()) continue;
        if (!owed && (!Usable(handler) || t_Target.object->Destroyed())) continue;
        switch (t_Kind) {
            case Kind::Enter: handler->OnPointerEnter(t_Event); break;
            case Kind::Exit: handler->OnPointerExit(t_Event); break;
            case Kind::Down: handler->OnPointerDown(t_Event); break;
            case Kind::Up: handler->OnPointerUp(t_Event); break;
            case Kind::Click: handler->OnPointerClick(t_Event); break;
        }
    }
}

void EventSystem::BeginFrame() {
    if (const Input* in = GetWorld().FindService<Input>()) Process(*in);
}

// Forgets hover, press and focus without sending exits, ups or deselects. The id counter runs on,
// so ids from the old scene are not handed out again.
void EventSystem::OnSceneUnloaded() {
    m_Primary = {};
    m_Touches.clear();
    m_OverInterface = false;
    m_Selected = {};
    m_FirstSelected = {};
}

void EventSystem::Process(const Input& t_Input) {
    // Pointer events go first, so a focus change made by a click handler is already in force for
    // this frame's navigation and submit.
    ProcessPointer(t_Input);
    ProcessExtraTouches(t_Input);
    if (m_NavigationEnabled) ProcessNavigation(t_Input);
}

void EventSystem::RegisterCanvas(Canvas& t_Canvas) {
    if (std::find(m_Canvases.begin(), m_Canvases.end(), &t_Canvas) == m_Canvases.end()) m_Canvases.push_back(&t_Canvas);
}

void EventSystem::UnregisterCanvas(Canvas& t_Canvas) { std::erase(m_Canvases, &t_Canvas); }

std::uint64_t EventSystem::IdentityOf(Selectable& t_Selectable) {
    // Zero means no id yet. The id may be given before the control registers, as SetFirstSelected
    // does.
    if (t_Selectable.m_Id == 0) t_Selectable.m_Id = m_NextId++;
    return t_Selectable.m_Id;
}

void EventSystem::RegisterSelectable(Selectable& t_Selectable) {
    IdentityOf(t_Selectable);
    if (std::find(m_Selectables.begin(), m_Selectables.end(), &t_Selectable) == m_Selectables.end())
        m_Selectables.push_back(&t_Selectable);
}

void EventSystem::UnregisterSelectable(Selectable& t_Selectable) {
    std::erase(m_Selectables, &t_Selectable);
    if (m_Selected.target == &t_Selectable) {
        // The link is cleared before the callback, so Selected() already gives null inside
        // OnDeselect.
        m_Selected = {};
        t_Selectable.OnDeselect();
    }
}

bool EventSystem::IsRegistered(const Selectable* t_Selectable, std::uint64_t t_Id) const {
    if (!t_Selectable || t_Id == 0) return false;
    // The pointer is only followed once it is known to be a live, registered control.
    const auto it = std::find(m_Selectables.begin(), m_Selectables.end(), t_Selectable);
    // The address alone is not enough: a new control built at the same address carries a different
    // id.
    return it != m_Selectables.end() && (*it)->m_Id == t_Id;
}

std::vector<Canvas*> EventSystem::SortedCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : m_Canvases)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    // The layer outranks the order: layer 0 with order 5 lies below layer 1 with order 0. The
    // stable sort leaves full ties in registration order.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingLayer() != b->SortingLayer()) return a->SortingLayer() < b->SortingLayer();
        return a->SortingOrder() < b->SortingOrder();
    });
    return roots;
}

int EventSystem::DrawOrderBase(const Canvas& t_Canvas) const {
    const std::vector<Canvas*> roots = SortedCanvases();
    const auto it = std::find(roots.begin(), roots.end(), &t_Canvas);
    // The third root from the bottom has rank 2 and starts at 2 * kOrdersPerCanvas. A canvas that
    // is not an active root gets 0, the same base as the bottom one.
    const int rank = it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    return rank * Canvas::kOrdersPerCanvas;
}

UIGraphic* EventSystem::Raycast(Vector2 t_Pixel) const {
    // Every widget that catches rays, the top-most first.
    std::vector<UIGraphic*> catching;
    const std::vector<Canvas*> roots = SortedCanvases();
    for (auto c = roots.rbegin(); c != roots.rend(); ++c) {
        const std::vector<UIGraphic*> graphics = (*c)->CollectGraphics();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            UIGraphic* graphic = *g;
            if (!graphic->RaycastTarget() || !CanvasGroup::EffectiveBlocksRaycasts(graphic->GetGameObject())) continue;
            catching.push_back(graphic);
        }
    }
    // The list size stands for "nothing hit"; the loop ends at the first widget that accepts the
    // pixel, which is the top-most.
    std::size_t top = catching.size();
    for (std::size_t i = 0; i < catching.size() && top == catching.size(); ++i)
        if (catching[i]->Raycast(t_Pixel)) top = i;
    UIGraphic* hit = top < catching.size() ? catching[top] : nullptr;
    // A direct hit wins if a usable handler sits at or above it. Without a minimum side there is
    // no search for a near control, and the result may be null.
    if (m_MinimumHitSide <= 0.0f || (hit != nullptr && !TargetFor(hit->GetGameObject()).handlers.empty())) return hit;
    // The finger missed every control: the nearest one it is within reach of, among those drawn
    // at or above what it landed on.
    UIGraphic* nearest = nullptr;
    float nearestDistance = 0.0f;
    // The widget that was hit stays a candidate, but those below it drop out: a hit at index 2
    // leaves 0 to 2. With no hit, the whole list is searched.
    const std::size_t end = top < catching.size() ? top + 1 : catching.size();
    for (std::size_t i = 0; i < end; ++i) {
        UIGraphic* graphic = catching[i];
        if (TargetFor(graphic->GetGameObject()).handlers.empty()) continue;
        const PixelRect rect = graphic->DrawRect();
        if (rect.empty()) continue;
        // Growth per side: with a minimum of 24, a control 10 wide and 30 high gains 7 on the left
        // and right and nothing above or below.
        const float growX = std::max(0.0f, (m_MinimumHitSide - static_cast<float>(rect.width)) / 2.0f);
        const float growY = std::max(0.0f, (m_MinimumHitSide - static_cast<float>(rect.height)) / 2.0f);
        // Distance outside the rectangle on this axis, 0 within it: for x 20 and width 10, a
        // finger at 34 gives 4.
        const float dx = std::max(
            {static_cast<float>(rect.x) - t_Pixel.x, t_Pixel.x - static_cast<float>(rect.x + rect.width), 0.0f});
        const float dy = std::max(
            {static_cast<float>(rect.y) - t_Pixel.y, t_Pixel.y - static_cast<float>(rect.y + rect.height), 0.0f});
        if (dx > growX || dy > growY) continue;
        // The finger itself must be inside the clip, so a control's grown area does not reach past
        // the region that shows it.
        if (const std::optional<PixelRect> clip = graphic->ClipRect(); clip && !PixelRectContains(*clip, t_Pixel))
            continue;
        const float distance = dx * dx + dy * dy;
        // The strict comparison lets the upper widget win when two are equally near, for example
        // where both hold the finger.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = graphic;
            nearestDistance = distance;
        }
    }
    // With no control in reach the plain hit is returned, so a bare panel still counts as
    // interface under the pointer.
    return nearest != nullptr ? nearest : hit;
}

GameObject* EventSystem::HoveredObject() const {
    return m_Primary.hovered.Alive() ? m_Primary.hovered.object : nullptr;
}
GameObject* EventSystem::PressedObject() const {
    return m_Primary.pressed.Alive() ? m_Primary.pressed.object : nullptr;
}

void EventSystem::ProcessPointer(const Input& t_Input) {
    const Vector2 pos = t_Input.PointerPosition();
    const PointerEventData event{pos};
    // The up edge counts too: a touch lifted in this frame must still find its widget, or the
    // release would give no click. Without tracking the hit is empty, which makes Follow send the
    // exit.
    const bool tracking =
        t_Input.PointerInside() || t_Input.PointerHeld() || t_Input.PointerDown() || t_Input.PointerUp();
    UIGraphic* top = tracking ? Raycast(pos) : nullptr;
    m_OverInterface = top != nullptr;
    const Target hit = top ? TargetFor(top->GetGameObject()) : Target{};
    Follow(m_Primary, hit, event, t_Input.PointerDown(), t_Input.PointerUp(), t_Input.PointerHeld());
}

void EventSystem::Follow(Track& t_Track, const Target& t_Hit, const PointerEventData& t_Event, bool t_Down, bool t_Up,
                         bool t_Held) {
    // A pressed control that was switched off or removed is released now, not at some later up.
    Target& pressed = t_Track.pressed;
    // Alive comes first because the object may only be read while a handler of it still exists.
    // This early release sends no click.
    if (pressed.Alive() && (!pressed.object->ActiveInHierarchy() || pressed.object->Destroyed())) {
        Send(pressed, Kind::Up, t_Event);
        pressed = {};
    }
    if (!Same(t_Hit, t_Track.hovered)) {
        if (t_Track.hovered.Alive()) Send(t_Track.hovered, Kind::Exit, t_Event);
        // Stored between the exit and the enter, and before any press, so a down always goes to
        // the target just entered.
        t_Track.hovered = t_Hit;
        if (t_Track.hovered.Alive()) Send(t_Track.hovered, Kind::Enter, t_Event);
    }

    auto press = [&] {
        // Pressing over nothing stores an empty target, so a later release over a control does not
        // click it.
        pressed = t_Track.hovered;
        if (pressed.Alive()) Send(pressed, Kind::Down, t_Event);
    };
    auto release = [&] {
        if (pressed.Alive()) {
            Send(pressed, Kind::Up, t_Event);
            // A click needs the release on the object that took the press: dragging from one
            // button to another gives the first an up and no click.
            if (Same(pressed, t_Track.hovered)) Send(pressed, Kind::Click, t_Event);
        }
        pressed = {};
    };
    if (t_Down && t_Up) {
        // Both edges in one frame: held now means it was released, then pressed again.
        if (t_Held) {
            release();
            press();
        } else {
            press();
            release();
        }
    } else if (t_Down) {
        press();
    } else if (t_Up) {
        release();
    }
}

void EventSystem::Leave(Track& t_Track, const PointerEventData& t_Event) {
    // Up goes before exit, and no click is sent, since the pointer is being dropped rather than
    // released by Follow.
    if (t_Track.pressed.Alive()) Send(t_Track.pressed, Kind::Up, t_Event);
    if (t_Track.hovered.Alive()) Send(t_Track.hovered, Kind::Exit, t_Event);
    t_Track = {};
}

void EventSystem::ProcessExtraTouches(const Input& t_Input) {
    const std::vector<Touch>& touches = t_Input.ExtraTouches();
    // A finger that vanished without lifting (its input was reset) lets go of what it held.
    std::vector<Track> vanished;
    // Vanished tracks are only moved out here; their events are sent after the erase, because a
    // handler could change m_Touches while it is being walked.
    std::erase_if(m_Touches, [&](std::pair<long, Track>& t_Entry) {
        const bool listed =
            std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == t_Entry.first; });
        if (!listed) vanished.push_back(std::move(t_Entry.second));
        return !listed;
    });
    for (Track& track : vanished) Leave(track, PointerEventData{});
    for (const Touch& touch : touches) {
        // Taken out while its events are sent: a handler may load a scene, which empties the list.
        Track track;
        const auto it =
            std::find_if(m_Touches.begin(), m_Touches.end(), [&](const auto& e) { return e.first == touch.id; });
        if (it != m_Touches.end()) {
            track = std::move(it->second);
            m_Touches.erase(it);
        } else if (!touch.held && !touch.up) {
            // An unknown finger that is neither held nor lifting has nothing to deliver. One that
            // went down and up within the frame passes on and still gets its click.
            continue;
        }
        const PointerEventData event{touch.position};
        UIGraphic* top = Raycast(touch.position);
        const Target hit = top ? TargetFor(top->GetGameObject()) : Target{};
        Follow(track, hit, event, touch.down, touch.up, touch.held);
        if (touch.held) {
            // Only held fingers are stored again, with the state their events left behind.
            m_Touches.emplace_back(touch.id, std::move(track));
            continue;
        }
        // A lifted finger hovers over nothing.
        Leave(track, event);
    }
}

Selectable* EventSystem::Resolve(const Link& t_Link) const {
    return IsRegistered(t_Link.target, t_Link.id) ? t_Link.target : nullptr;
}

Selectable* EventSystem::Selected() const { return Resolve(m_Selected); }

void EventSystem::SetSelected(Selectable* t_Selectable) {
    Selectable* current = Selected();
    if (current == t_Selectable) return;
    // Cleared before OnDeselect runs, so the old control loses the focus even if the new one turns
    // out not to be registered.
    m_Selected = {};
    if (current) current->OnDeselect();
    if (!t_Selectable) return;
    // Looked up after OnDeselect, since that callback may have unregistered the new control.
    const auto it = std::find(m_Selectables.begin(), m_Selectables.end(), t_Selectable);
    if (it == m_Selectables.end()) return;  // not enabled: it cannot hold the focus
    // The link is set before OnSelect, so the callback already sees this control as selected.
    m_Selected = {t_Selectable, t_Selectable->m_Id};
    t_Selectable->OnSelect();
}

void EventSystem::SetFirstSelected(Selectable* t_Selectable) {
    // The control need not be registered yet; the link is resolved only when a direction is
    // pressed with nothing focused.
    m_FirstSelected = t_Selectable ? Link{t_Selectable, IdentityOf(*t_Selectable)} : Link{};
}

void EventSystem::Navigate(Vector2Int t_Direction) {
    Selectable* current = Selected();
    if (!current) {
        Selectable* first = Resolve(m_FirstSelected);
        // The first press only places the focus and does not also move it. With no usable first
        // control, nothing happens.
        if (first && first->IsInteractable()) SetSelected(first);
        return;
    }
    if (Selectable* next = current->FindSelectable(Vector2(t_Direction))) SetSelected(next);
}

void EventSystem::ProcessNavigation(const Input& t_Input) {
    const Vector2Int held = HeldDirection(t_Input);
    // A change of direction, release included, restarts the delay. A new direction moves at once,
    // then after about 0.4 s and every 0.12 s from there: 0, 0.4, 0.52, 0.64.
    if (held != m_RepeatDirection) {
        m_RepeatDirection = held;
        m_RepeatTimer = kRepeatDelay;
        if (held != Vector2Int{}) Navigate(held);
    } else if (held != Vector2Int{}) {
        m_RepeatTimer -= GetWorld().GetTime().UnscaledDeltaTime();
        if (m_RepeatTimer <= 0.0f) {
            // Adding keeps the pace despite uneven frames: a timer at -0.02 becomes 0.10. After a
            // long frame, -0.5 would become -0.38, so it is reset to 0.12 and a single step is
            // taken instead of a burst.
            m_RepeatTimer += kRepeatInterval;
            if (m_RepeatTimer <= 0.0f) m_RepeatTimer = kRepeatInterval;
            Navigate(held);
        }
    } else if (const Vector2Int tap = TappedDirection(t_Input); tap != Vector2Int{}) {
        // Reached only when no direction is held now or was held in the last processed frame, so a
        // tap is not added to a move already made by holding.
        Navigate(tap);
    }

    if (SubmitPressed(t_Input)) {
        // The selection is read again after navigation, so a submit in the same frame goes to the
        // control that has just received the focus.
        if (Selectable* s = Selected(); s && s->IsInteractable()) s->OnSubmit();
    }
}

}  // namespace eng
