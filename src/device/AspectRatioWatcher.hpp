#pragma once
// Watches the shape of the screen every frame and tells the interested components when it
// changes class (portrait, landscape, square), so that each one switches to the position,
// scale, visibility or crop its designer set for that class. One watcher serves the whole
// process: it survives scene loads, and the listeners of later scenes join the same one.

#include <memory>

#include "doors/IAspectRatioWatcher.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Event.hpp"

namespace eng {
class World;
}

namespace qm {

// The one watcher of the process. Created by the first scene that needs it (Install); a second
// copy removes itself (the component only). Every frame it measures the screen through the
// Device service; when the class differs from the one the game lays out for, it switches and
// raises the change event. The run controller raises the event itself after building a level,
// so that everything lays out again. Listeners add a handler and take it away again when they
// are destroyed (OrientationChangeEvent), so the event never reaches a listener of an old scene.
class AspectRatioWatcher : public eng::Component, public IAspectRatioWatcher {
public:
    static inline AspectRatioWatcher* m_Instance = nullptr;

    float m_AspectRatio = 0.0f;
    OrientationMode m_GameOrientation = OrientationMode::PORTRAIT;
    OrientationMode m_CurrentOrientation = OrientationMode::UNKNOWN;
    eng::Event<> m_OnOrientationChangeEvent;

    // The class of a screen of t_Width x t_Height pixels: square strictly between 0.75 and 1.25,
    // else landscape when wider, portrait when taller; unknown for an empty screen.
    static OrientationMode Classify(int t_Width, int t_Height);
    // The watcher of the world, made on a kept object if there is none yet.
    static AspectRatioWatcher& Install(eng::World& t_World);

    // Measures the screen; switches the game's class and raises the event on a change.
    void CheckDeviceOrientation();

    void RaiseOrientationChangeEvent() override { m_OnOrientationChangeEvent.Invoke(); }
    OrientationMode GameOrientation() const override { return m_GameOrientation; }

    // Expires with the watcher: a listener holds it weakly to know whether its handler is
    // still in this watcher's event.
    std::weak_ptr<const bool> Life() const { return m_Life; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const bool> m_Life = std::make_shared<const bool>(true);
};

}  // namespace qm
