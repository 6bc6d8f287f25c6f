#pragma once
// Brings the pointer and the keyboard to the interface, once a frame before any component
// updates (the BeginFrame hook), so that a press is seen by the game in the frame it happened.
//
// Pointer: it finds the top-most widget under the pointer that catches rays (in drawing order,
// over every canvas), then the nearest object at or above it with a PointerHandler, and sends
// enter, exit, down, up and click there. A widget that catches the pointer but has no handler
// still blocks what lies under it, as a panel should. Hovering counts while the pointer is over
// the window (a mouse) or pressed (a touch). Every further finger on a touch screen is followed
// the same way, on its own, so that two controls can be held at once; only the primary pointer
// counts for pointerOverInterface.
//
// Keyboard and gamepad: arrows, W A S D, the pad's d-pad or stick move the focus between
// Selectables (repeating while held, in real time, so it works in a paused menu); Return,
// keypad Enter, Space or the pad's South button submit the focused control. Nothing has focus
// until a menu gives it (SetSelected) or names a first control (setFirstSelected) that the
// first direction press selects, so that the game's own use of those keys is left alone.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Vector.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace eng {

class Canvas;
class Input;
class Selectable;
class UIGraphic;

class EventSystem : public Service {
public:
    // Delay before a held direction repeats, and the pace of the repeat (real seconds).
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;

    void BeginFrame() override;
    void OnSceneUnloaded() override;
    // The same work on a given input state (BeginFrame passes the Input service).
    void Process(const Input& t_Input);

    // Canvases and controls announce themselves while enabled.
    void RegisterCanvas(Canvas& t_Canvas);
    void UnregisterCanvas(Canvas& t_Canvas);
    void RegisterSelectable(Selectable& t_Selectable);
    void UnregisterSelectable(Selectable& t_Selectable);
    const std::vector<Selectable*>& Selectables() const { return m_Selectables; }
    // A number naming one control for good (given on first use), so that a link to a control
    // that is gone never resolves to another one made in its place.
    std::uint64_t IdentityOf(Selectable& t_Selectable);
    bool IsRegistered(const Selectable* t_Selectable, std::uint64_t t_Id) const;

    // Root canvases from the bottom of the stack to the top (sortingOrder, then registration).
    std::vector<Canvas*> SortedCanvases() const;
    // Base of the drawing orders of a canvas's widgets: canvases never interleave.
    int DrawOrderBase(const Canvas& t_Canvas) const;

    // The top-most widget catching rays at a picture pixel, or null.
    UIGraphic* Raycast(Vector2 t_Pixel) const;
    // The smallest side a control catches the pointer on, in picture pixels (0: its own size).
    // A finger that lands near a smaller control, on nothing that takes a press, goes to the
    // nearest control whose rectangle, grown to this side about its centre, holds the finger;
    // nothing drawn over the finger's spot is passed through.
    float MinimumHitSide() const { return m_MinimumHitSide; }
    void SetMinimumHitSide(float t_Pixels) { m_MinimumHitSide = t_Pixels > 0.0f ? t_Pixels : 0.0f; }
    // Was the pointer over a widget that catches rays in the last processed frame? The game
    // uses it to keep a tap on a button from also counting as a tap on the world.
    bool PointerOverInterface() const { return m_OverInterface; }
    GameObject* HoveredObject() const;
    GameObject* PressedObject() const;

    Selectable* Selected() const;
    void SetSelected(Selectable* t_Selectable);
    void SetFirstSelected(Selectable* t_Selectable);
    bool NavigationEnabled() const { return m_NavigationEnabled; }
    void SetNavigationEnabled(bool t_Enabled) { m_NavigationEnabled = t_Enabled; }

private:
    // The object that receives a pointer's events and its handlers, held without owning them.
    struct Target {
        GameObject* object = nullptr;
        std::vector<std::pair<PointerHandler*, std::weak_ptr<const void>>> handlers;
        bool Alive() const;
    };
    struct Link {
        Selectable* target = nullptr;
        std::uint64_t id = 0;
    };
    enum class Kind { Enter, Exit, Down, Up, Click };
    // What one pointer is over and what it pressed.
    struct Track {
        Target hovered;
        Target pressed;
    };

    static Target TargetFor(GameObject& t_Hit);
    static bool Same(const Target& a, const Target& b);
    static void Send(const Target& t_Target, Kind t_Kind, const PointerEventData& t_Event);
    Selectable* Resolve(const Link& t_Link) const;
    void ProcessPointer(const Input& t_Input);
    void ProcessExtraTouches(const Input& t_Input);
    // Moves one pointer onto t_Hit and sends the edges it had this frame.
    static void Follow(Track& t_Track, const Target& t_Hit, const PointerEventData& t_Event, bool t_Down, bool t_Up,
                       bool t_Held);
    static void Leave(Track& t_Track, const PointerEventData& t_Event);
    void ProcessNavigation(const Input& t_Input);
    void Navigate(Vector2Int t_Direction);

    std::vector<Canvas*> m_Canvases;
    std::vector<Selectable*> m_Selectables;
    std::uint64_t m_NextId = 1;
    Track m_Primary;
    std::vector<std::pair<long, Track>> m_Touches;
    bool m_OverInterface = false;
    float m_MinimumHitSide = 0.0f;
    Link m_Selected;
    Link m_FirstSelected;
    bool m_NavigationEnabled = true;
    Vector2Int m_RepeatDirection;
    float m_RepeatTimer = 0.0f;
};

}  // namespace eng
