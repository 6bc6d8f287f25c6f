#pragma once
// A list of handlers for one moment of a widget or a coordinator ("clicked", "pointer entered",
// "orientation changed"). Scene code wires operations to it:
//
//     const eng::EventToken t = button.onClick.Add([&] { menu.ToggleOptionsMenu(); });
//     ...
//     button.onClick.Remove(t);
//
// Handlers run in the order they were added. A handler may add or remove handlers (itself
// included), clear the event or invoke it again while it runs: a handler removed during an
// invoke is not called any more, even later in the same invoke, and a handler added during an
// invoke is first called by the next one. That is what lets a button's handler close the menu
// that owns the button, or a one-shot handler remove itself.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

// Names one added handler. Zero names nothing and is never handed out.
using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Handlers usually capture the owner of the event; a copy would call into the wrong owner.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // An empty handler is refused (token 0).
    EventToken Add(Handler t_Handler) {
        if (!t_Handler) return 0;
        const EventToken token = m_NextToken++;
        m_Slots.push_back({token, std::make_shared<Handler>(std::move(t_Handler)), true});
        return token;
    }

    // True when the token named a handler that was still there.
    bool Remove(EventToken t_Token) {
        for (std::size_t i = 0; i < m_Slots.size(); ++i) {
            if (m_Slots[i].token != t_Token || !m_Slots[i].live) continue;
            Drop(i);
            return true;
        }
        return false;
    }

    void Clear() {
        if (m_Depth == 0) {
            m_Slots.clear();
            return;
        }
        for (Slot& s : m_Slots) s.live = false;
        m_Sweep = true;
    }

    void Invoke(Args... t_Args) {
        ++m_Depth;
        // Handlers added from now on wait for the next invoke.
        const std::size_t count = m_Slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!m_Slots[i].live) continue;
            // Holding the handler keeps it alive even if it removes itself while it runs.
            const std::shared_ptr<Handler> call = m_Slots[i].call;
            (*call)(t_Args...);
        }
        if (--m_Depth == 0 && m_Sweep) {
            std::erase_if(m_Slots, [](const Slot& s) { return !s.live; });
            m_Sweep = false;
        }
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (const Slot& s : m_Slots) n += s.live ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    struct Slot {
        EventToken token;
        std::shared_ptr<Handler> call;
        bool live;
    };

    void Drop(std::size_t t_Index) {
        // While an invoke walks the list, slots only die; they are swept when it ends, so the
        // walk's indices stay valid.
        if (m_Depth > 0) {
            m_Slots[t_Index].live = false;
            m_Sweep = true;
            return;
        }
        m_Slots.erase(m_Slots.begin() + static_cast<std::ptrdiff_t>(t_Index));
    }

    std::vector<Slot> m_Slots;
    EventToken m_NextToken = 1;
    int m_Depth = 0;
    bool m_Sweep = false;
};

}  // namespace eng
