#include "input/PlayerSettings.hpp"

#include "core/ControlBindings.hpp"
#include "core/PreferenceKeys.hpp"
#include "device/GraphicsController.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"

namespace qm {

namespace {

// Set once the window has been given the stored full-screen choice, so that a later scene does
// not undo an F11 the player pressed since.
struct FullscreenApplied : eng::Service {
    bool done = false;
};

}  // namespace

GraphicsController& ApplyPlayerSettings(eng::World& t_World) {
    const eng::PreferenceStore& preferences = t_World.GetService<eng::Storage>().Preferences();
    t_World.GetService<ControlBindings>().LoadKeys(preferences);
    FullscreenApplied& fullscreen = t_World.GetService<FullscreenApplied>();
    if (!fullscreen.done) {
        fullscreen.done = true;
        // Full screen chosen in an earlier session fills the screen from the start; --fullscreen
        // on the command line fills it whatever was stored.
        eng::Device& device = t_World.GetService<eng::Device>();
        if (preferences.GetInt(PreferenceKeys::kFullscreen, 0) > 0 && !device.FullScreen()) device.SetFullScreen(true);
    }
    if (GraphicsController::m_Instance) return *GraphicsController::m_Instance;
    // Made while a scene is being built, the controller wakes (and claims the instance) only
    // once the build ends: the one made is the one handed out, and a second call finds it.
    if (GraphicsController* waking = t_World.FindObjectOfType<GraphicsController>(true)) return *waking;
    return t_World.CreateObject("Graphics Controller").AddComponent<GraphicsController>();
}

}  // namespace qm
