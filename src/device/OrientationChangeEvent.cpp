/*
 * Ties a listener to the watcher that exists at its Awake, and keeps the token so that OnDestroy
 * removes just this handler.
 */
#include "device/OrientationChangeEvent.hpp"

#include "device/AspectRatioWatcher.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/World.hpp"

namespace qm {

OrientationMode OrientationChangeEvent::GameOrientation() const {
    if (AspectRatioWatcher::m_Instance != nullptr) return AspectRatioWatcher::m_Instance->m_GameOrientation;
    const eng::Device& device = GetWorld().GetService<eng::Device>();
    return AspectRatioWatcher::Classify(device.ScreenWidth(), device.ScreenHeight());
}

void OrientationChangeEvent::Awake() {
    m_Watcher = AspectRatioWatcher::m_Instance;
    if (m_Watcher == nullptr) return;
    // The raw pointer cannot tell whether the watcher still exists; the weak life can, and
    // IsListening needs both.
    m_WatcherLife = m_Watcher->Life();
    m_Token = m_Watcher->m_OnOrientationChangeEvent.Add([this] { OnOrientationChange(); });
}

void OrientationChangeEvent::OnEnable() { OnOrientationChange(); }

void OrientationChangeEvent::OnDestroy() {
    // A watcher that went first took its event with it.
    if (IsListening()) m_Watcher->m_OnOrientationChangeEvent.Remove(m_Token);
    // From here IsListening is false, so a second call would remove nothing.
    m_Watcher = nullptr;
    m_WatcherLife.reset();
    m_Token = 0;
}

}  // namespace qm
