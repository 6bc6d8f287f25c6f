#pragma once
// A control the player can use with the pointer or, in menus, with the keyboard and gamepad:
// it can be interactable or not (also through the groups above it), it shows its state (normal,
// highlighted under the pointer, pressed, selected by keyboard focus, disabled) on its target
// graphic, and it knows its neighbours for focus moves: automatically the nearest control in the
// pressed direction, or neighbours named explicitly.

#include <cstdint>

#include "engine/base/Vector.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace eng {

class EventSystem;
class GameObject;
class UIGraphic;

enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

// How the state shows: as a tint on the target graphic, as sprites swapped on a target image.
enum class Transition : std::uint8_t { None, ColorTint, SpriteSwap };

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted = Color::White();
    // Dark enough to cross the one-bit threshold, so a press flashes light pixels dark.
    Color pressed{110, 110, 110, 255};
    Color selected = Color::White();
    Color disabled{110, 110, 110, 255};
};

// Sprites for the states (null = the image's own sprite).
struct SpriteState {
    const Sprite* highlighted = nullptr;
    const Sprite* pressed = nullptr;
    const Sprite* selected = nullptr;
    const Sprite* disabled = nullptr;
};

enum class NavigationMode : std::uint8_t { None, Automatic, Explicit };

class Selectable : public Component, public PointerHandler {
public:
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool t_Interactable);
    // Usable now: its own flag, every group above it, and active and enabled.
    bool IsInteractable() const;

    UIGraphic* TargetGraphic() const;
    // The graphic that shows the state; by default the first graphic on the same object.
    void SetTargetGraphic(UIGraphic* t_Graphic);
    Transition GetTransition() const { return m_Transition; }
    void SetTransition(Transition t_Transition) { m_Transition = t_Transition; }
    ColorBlock& Colors() { return m_Colors; }
    SpriteState& GetSpriteState() { return m_SpriteState; }
    // An object shown while this control has keyboard focus (an arrow beside a menu entry).
    // It must be this control's object or below it; anything else is ignored.
    void SetSelectionMarker(GameObject* t_Marker) { m_SelectionMarker = t_Marker; }

    NavigationMode GetNavigationMode() const { return m_Navigation; }
    void SetNavigationMode(NavigationMode t_Mode) { m_Navigation = t_Mode; }
    // Neighbours for explicit navigation (null = no move that way).
    void SetExplicitNavigation(Selectable* t_Up, Selectable* t_Down, Selectable* t_Left, Selectable* t_Right);
    // The control focus moves to for a direction (y up), or null.
    Selectable* FindSelectable(Vector2 t_Direction) const;

    SelectionState State() const;
    bool IsHovered() const { return m_Hovered; }
    bool IsPressed() const { return m_Pressed; }
    bool IsSelected() const { return m_Selected; }

    // Keyboard or gamepad confirmation while selected.
    virtual void OnSubmit() {}
    virtual void OnSelect();
    virtual void OnDeselect();

    void OnPointerEnter(const PointerEventData& t_Event) override;
    void OnPointerExit(const PointerEventData& t_Event) override;
    void OnPointerDown(const PointerEventData& t_Event) override;
    void OnPointerUp(const PointerEventData& t_Event) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Given by the event system when the control registers; names this control only.
    std::uint64_t SelectableId() const { return m_Id; }

protected:
    // Shows the current state on the target graphic and the marker.
    void ApplyState();

private:
    friend class EventSystem;
    struct Link {
        Selectable* target = nullptr;
        std::uint64_t id = 0;
    };
    Selectable* Resolve(const Link& t_Link) const;
    bool MarkerIsOurs() const;

    bool m_Interactable = true;
    bool m_Hovered = false;
    bool m_Pressed = false;
    bool m_Selected = false;
    UIGraphic* m_TargetGraphic = nullptr;
    bool m_TargetChosen = false;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    GameObject* m_SelectionMarker = nullptr;
    NavigationMode m_Navigation = NavigationMode::Automatic;
    Link m_Up, m_Down, m_Left, m_Right;
    std::uint64_t m_Id = 0;
    SelectionState m_Shown = SelectionState::Normal;
    bool m_ShownOnce = false;
};

}  // namespace eng
