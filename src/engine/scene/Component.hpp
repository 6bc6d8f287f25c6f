#pragma once
// A behaviour attached to a GameObject. The world calls the life calls below; a component
// overrides those it needs. Order of the calls, for one component:
//
//   Awake      once, when the component exists and its object is first active in the hierarchy
//              (objects built by a scene or a template get theirs after the whole tree is built)
//   OnEnable   right after Awake, and whenever it becomes enabled and active again
//   Start      once, before its first Update (at the start of the next frame's update phase)
//   FixedUpdate, Update, LateUpdate   every frame while enabled and active (see World::Frame)
//   OnDisable  when it is disabled, its object deactivated, or before OnDestroy
//   OnDestroy  once, when it or its object is destroyed (only if Awake ran)
//
// Routines started by a component stop when its object is deactivated or the component is
// destroyed; disabling only the component leaves them running.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/time/Routine.hpp"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider2D;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool t_Enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine t_Routine);
    void StopRoutine(RoutineHandle& t_Handle);
    void StopAllRoutines();
    // Calls t_Call after t_Seconds of scaled time, unless the component's routines are stopped.
    RoutineHandle Invoke(std::function<void()> t_Call, float t_Seconds);

    template <class T>
    T* GetComponent() const;

    // Life calls. The three frame calls of this base do nothing but tell the world that the
    // component has no such call of its own, so the frame stops visiting it for that call.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { m_FrameCalls &= ~kFixedUpdateCall; }
    virtual void Update() { m_FrameCalls &= ~kUpdateCall; }
    virtual void LateUpdate() { m_FrameCalls &= ~kLateUpdateCall; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Application events, sent to every active component.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    // Physics notifications for the colliders of this object.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    static constexpr std::uint8_t kFixedUpdateCall = 1;
    static constexpr std::uint8_t kUpdateCall = 2;
    static constexpr std::uint8_t kLateUpdateCall = 4;

    GameObject* m_GameObject = nullptr;
    std::uint64_t m_Serial = 0;    // order of attachment, across the world
    std::uint64_t m_SkipPass = 0;  // a frame pass that must not visit it (see World::Visit)
    std::uint8_t m_FrameCalls = kFixedUpdateCall | kUpdateCall | kLateUpdateCall;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool m_Destroyed = false;
};

}  // namespace eng
