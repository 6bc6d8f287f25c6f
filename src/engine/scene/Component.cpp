/*
 * Connects a component to its object and world: placement and name come from the object, enabling
 * goes through the world's wake and disable paths, and routines go to the world's scheduler with
 * the component as owner. m_GameObject is still null in a component's constructor, so nothing that
 * reaches the object or the world can be called there.
 */
#include "engine/scene/Component.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace eng {

Transform& Component::transform() const { return m_GameObject->transform(); }
World& Component::world() const { return m_GameObject->world(); }
const std::string& Component::name() const { return m_GameObject->name(); }

bool Component::isActiveAndEnabled() const { return m_Enabled && !m_Destroyed && m_GameObject->activeInHierarchy(); }

void Component::setEnabled(bool t_Enabled) {
    if (m_Enabled == t_Enabled) return;
    m_Enabled = t_Enabled;
    // Before Awake only the flag changes; WakeAndEnable reads it when the component wakes.
    if (!m_Awoken) return;
    if (t_Enabled)
        world().WakeAndEnable(*this);
    else
        world().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine t_Routine) {
    // m_Enabled is not asked, so a disabled component can still start routines.
    if (!m_GameObject->activeInHierarchy() || m_Destroyed) {
        Log::Warning("[Routine] Could not start a routine on \"" + name() + "\": the object is inactive.");
        return {};
    }
    return world().scheduler().Start(std::move(t_Routine), this);
}

void Component::StopRoutine(RoutineHandle& t_Handle) {
    world().scheduler().Stop(t_Handle);
    t_Handle = {};
}

void Component::StopAllRoutines() { world().scheduler().StopAllOwnedBy(this); }

namespace {
// Taken by value, the callable lives in the coroutine's frame and survives the wait.
Routine DelayedCall(std::function<void()> t_Call, float t_Seconds) {
    co_await WaitForSeconds{t_Seconds};
    t_Call();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> t_Call, float t_Seconds) {
    return StartRoutine(DelayedCall(std::move(t_Call), t_Seconds));
}

}  // namespace eng
