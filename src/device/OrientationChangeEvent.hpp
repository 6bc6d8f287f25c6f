#pragma once
// The base of every component that lays itself out by the screen's shape class. It joins the
// aspect-ratio watcher's change event when it is created and leaves it again when it is
// destroyed, so a watcher that outlives a scene never calls into a listener of that scene.

#include <memory>

#include "doors/GameTypes.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Event.hpp"

namespace qm {

class AspectRatioWatcher;

// A listener: a derived class overrides OnOrientationChange and reads GameOrientation() there.
// It lays out each time it becomes active, so it always starts in the current class; a
// listener made while no watcher exists gets no change events, and then classifies the screen
// itself whenever it lays out. Derived classes that override the life calls call these first.
class OrientationChangeEvent : public eng::Component {
public:
    virtual void OnOrientationChange() {}

    // The class the game lays out for: the watcher's, or the screen's own without a watcher.
    OrientationMode GameOrientation() const;
    // Whether the listener's handler is in the watcher's event.
    bool IsListening() const { return m_Watcher != nullptr && !m_WatcherLife.expired(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    AspectRatioWatcher* m_Watcher = nullptr;
    std::weak_ptr<const bool> m_WatcherLife;
    eng::EventToken m_Token = 0;
};

}  // namespace qm
