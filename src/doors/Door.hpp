#pragma once
// A held door onto a subsystem: a pointer that is never null. A holder that was given nothing
// reaches the door's null object, which accepts every call and does nothing, so no call site
// tests whether a subsystem is in the scene. Each door header defines `static T& Null()`. The
// null objects are open to derivation: a stand-in or a test recorder overrides only the calls it
// answers and inherits "do nothing" for the rest.

namespace qm {

template <class T>
class Door {
public:
    Door() : m_Target(&T::Null()) {}
    // Implicit on purpose: a subsystem is handed over as itself (`doors.m_UIMaster = hud;`).
    Door(T& t_Target) : m_Target(&t_Target) {}  // NOLINT(google-explicit-constructor)

    T* operator->() const { return m_Target; }
    T& operator*() const { return *m_Target; }
    // True while the holder was given nothing; only wiring (keeping a stand-in in place of a null
    // door), tests and debug lines ask, never a call site.
    bool IsNull() const { return m_Target == &T::Null(); }

private:
    T* m_Target;
};

}  // namespace qm
