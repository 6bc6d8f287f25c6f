#pragma once
// What a component implements to hear the pointer on the widget it sits on (or on any widget
// below it in the tree that does not handle the pointer itself). The event system sends:
//   enter  the pointer came over the widget (with a mouse, hovering; with touch, on press)
//   exit   it left, or the widget went away
//   down   pressed over it
//   up     released, after a down on it, wherever the pointer is now
//   click  released over the same widget it was pressed on
// Every exit follows an enter and every up follows a down, so a flag set on enter or down is
// always cleared again.

#include <memory>

#include "engine/base/Vector.hpp"

namespace eng {

struct PointerEventData {
    Vector2 position;  // picture pixels, y down
};

class PointerHandler {
public:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = delete;
    PointerHandler& operator=(const PointerHandler&) = delete;
    virtual ~PointerHandler() = default;

    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}

    // Expires when the handler is gone, so that the event system never calls into freed memory.
    std::weak_ptr<const void> PointerLifetime() const { return m_Lifetime; }

private:
    std::shared_ptr<const int> m_Lifetime = std::make_shared<const int>(0);
};

}  // namespace eng
