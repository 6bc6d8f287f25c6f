/*
 * Passes a component's requests on to its object, its world and the world's scheduler. The object
 * pointer is null until the component is attached, so these calls must wait until after the
 * constructor.
 */
#include "engine/scene/Component.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace eng {

Transform& Component::GetTransform() const { return m_GameObject->GetTransform(); }
World& Component::GetWorld() const { return m_GameObject->GetWorld(); }
const std::string& Component::Name() const { return m_GameObject->Name(); }

bool Component::IsActiveAndEnabled() const { return m_Enabled && !m_Destroyed && m_GameObject->ActiveInHierarchy(); }

void Component::SetEnabled(bool t_Enabled) {
    if (m_Enabled == t_Enabled) return;
    m_Enabled = t_Enabled;
    ++GetWorld().m_HierarchyVersion;
    // Before Awake only the flag changes; WakeAndEnable reads it later and holds OnEnable back
    // while it is false.
    if (!m_Awoken) return;
    if (t_Enabled)
        GetWorld().WakeAndEnable(*this);
    else
        GetWorld().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine t_Routine) {
    // The component's own enabled flag is not asked: a disabled one on an active object may still
    // start routines.
    if (!m_GameObject->ActiveInHierarchy() || m_Destroyed) {
        Log::Warning("[Routine] Could not start a routine on \"" + Name() + "\": the object is inactive.");
        return {};
    }
    return GetWorld().GetScheduler().Start(std::move(t_Routine), this);
}

void Component::StopRoutine(RoutineHandle& t_Handle) {
    GetWorld().GetScheduler().Stop(t_Handle);
    t_Handle = {};
}

void Component::StopAllRoutines() { GetWorld().GetScheduler().StopAllOwnedBy(this); }

namespace {
// Parameters are taken by value so that they live in the coroutine's frame; references would
// dangle once Invoke returns.
Routine DelayedCall(std::function<void()> t_Call, float t_Seconds) {
    co_await WaitForSeconds{t_Seconds};
    t_Call();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> t_Call, float t_Seconds) {
    return StartRoutine(DelayedCall(std::move(t_Call), t_Seconds));
}

}  // namespace eng
