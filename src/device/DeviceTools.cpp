/*
 * Puts the shared helpers in place: the watcher first, then the screenshot object, unless a
 * ScreenshotTool is found.
 */
#include "device/DeviceTools.hpp"

#include "device/AspectRatioWatcher.hpp"
#include "device/PlatformEnabler.hpp"
#include "device/ScreenshotTool.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace qm {

namespace {
constexpr const char* kScreenshotObject = "Screenshot Tool";
}

void InstallDeviceTools(eng::World& t_World) {
    AspectRatioWatcher::Install(t_World);
    if (t_World.FindObjectOfType<ScreenshotTool>(true) != nullptr) return;
    // Holds back waking until the object is complete, so that the enabler's Awake finds its mode
    // set and the screenshot tool already beside it.
    eng::World::ConstructionScope scope(t_World);
    eng::GameObject& object = t_World.CreateObject(kScreenshotObject);
    t_World.DontDestroyOnLoad(object);
    // A phone takes screenshots its own way; the key belongs to a keyboard.
    object.AddComponent<PlatformEnabler>().m_EnabledPlatform = PlatformMode::DESKTOP;
    object.AddComponent<ScreenshotTool>();
}

}  // namespace qm
