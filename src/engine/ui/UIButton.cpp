/*
 * Turns pointer and submit callbacks into button events. Enter and down need an interactable
 * button and set a flag; exit and up look only at that flag, so the closing event still fires if
 * the button was disabled in between.
 */
#include "engine/ui/UIButton.hpp"

namespace eng {

void UIButton::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void UIButton::OnPointerEnter(const PointerEventData& t_Event) {
    Selectable::OnPointerEnter(t_Event);
    if (!IsInteractable() || m_EnterSent) return;
    m_EnterSent = true;
    onPointerEnter.Invoke();
}

void UIButton::OnPointerExit(const PointerEventData& t_Event) {
    Selectable::OnPointerExit(t_Event);
    if (!m_EnterSent) return;
    // Cleared before the listeners run, so they find the state already settled.
    m_EnterSent = false;
    onPointerExit.Invoke();
}

void UIButton::OnPointerDown(const PointerEventData& t_Event) {
    Selectable::OnPointerDown(t_Event);
    if (!IsInteractable() || m_DownSent) return;
    m_DownSent = true;
    onPointerDown.Invoke();
}

void UIButton::OnPointerUp(const PointerEventData& t_Event) {
    Selectable::OnPointerUp(t_Event);
    if (!m_DownSent) return;
    m_DownSent = false;
    onPointerUp.Invoke();
}

void UIButton::OnPointerClick(const PointerEventData&) { Click(); }

void UIButton::OnSubmit() { Click(); }

}  // namespace eng
