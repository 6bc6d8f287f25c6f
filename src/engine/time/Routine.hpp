#pragma once
// Routines: C++20 coroutines resumed once per frame on the game thread. A timed sequence is
// written step by step:
//
//     eng::Routine GameMaster::StartLevelWithDelay() {
//         co_await eng::WaitForSeconds{1.0f};
//         StartLevel();
//     }
//
// and started with Component::StartRoutine. It runs at once up to its first wait. The waits:
// WaitForSeconds (scaled time), WaitForSecondsRealtime (real time), NextFrame, EndOfFrame,
// WaitUntil(predicate), and another Routine (runs it as a child and continues when it ends).
// A wait set during frame F starts counting with frame F + 1, as a player would expect of
// "wait one second". Stopping a routine, or destroying its component, destroys the coroutine
// frame (its locals' destructors run) and stops its children.

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/base/Compat.hpp"

namespace eng {

class Scheduler;

struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};

enum class WaitKind { None, Scaled, Real, NextFrame, EndOfFrame, Child, Until };

// Names a started routine; an empty handle names nothing. Stopping a finished routine is harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    explicit operator bool() const { return Valid(); }
    bool operator==(const RoutineHandle&) const = default;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct Wait {
        WaitKind kind = WaitKind::None;
        float remaining = 0.0f;
        long setFrame = 0;
        std::uint64_t child = 0;
        std::function<bool()> until;
    };

    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint64_t id = 0;
        Wait wait;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        struct SimpleAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept {}
            void await_resume() const noexcept {}
        };
        struct ChildAwaiter {
            promise_type* parent;
            coro::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(Handle) noexcept;
            void await_resume() const noexcept {}
        };

        SimpleAwaiter await_transform(WaitForSeconds w);
        SimpleAwaiter await_transform(WaitForSecondsRealtime w);
        SimpleAwaiter await_transform(NextFrame);
        SimpleAwaiter await_transform(EndOfFrame);
        SimpleAwaiter await_transform(WaitUntil w);
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    explicit Routine(Handle t_Handle) : m_Handle(t_Handle) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }

    // Gives the coroutine to the scheduler, which owns it from then on.
    Handle Release() { return std::exchange(m_Handle, {}); }
    bool empty() const { return !m_Handle; }

private:
    Handle m_Handle;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    return ChildAwaiter{this, child.Release()};
}

}  // namespace eng
