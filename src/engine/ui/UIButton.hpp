#pragma once
// A button: scene code wires operations to its moments,
//
//     button.onClick.Add([&] { menu.RequestSuicideButton(); });
//     padUp.onPointerEnter.Add([&] { touch.TouchInputEnterUp(); });
//     padUp.onPointerExit.Add([&] { touch.TouchInputExitUp(); });
//
// Click fires on a release over the button after a press on it, or on Return, Space or the pad's
// South button while it has keyboard focus. A button that is not interactable (itself, or
// through a group above it) starts nothing: no click, enter or down. An exit still follows every
// enter and an up every down, so a zone that set a flag on enter always clears it again.

#include "engine/ui/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace eng {

class UIButton : public Selectable {
public:
    Event<> onClick;
    Event<> onPointerEnter;
    Event<> onPointerExit;
    Event<> onPointerDown;
    Event<> onPointerUp;

    // Clicks as the player would; refused while not interactable.
    void Click();

    void OnPointerEnter(const PointerEventData& t_Event) override;
    void OnPointerExit(const PointerEventData& t_Event) override;
    void OnPointerDown(const PointerEventData& t_Event) override;
    void OnPointerUp(const PointerEventData& t_Event) override;
    void OnPointerClick(const PointerEventData& t_Event) override;
    void OnSubmit() override;

private:
    bool m_EnterSent = false;
    bool m_DownSent = false;
};

}  // namespace eng
