#pragma once
// The screen-shape watcher's door (AspectRatioWatcher): the run controller raises the
// orientation-change event at every level start so that every listener lays itself out for the
// current window. The null object has no listeners and lays out for no shape.

#include "doors/GameTypes.hpp"

namespace qm {

class IAspectRatioWatcher {
public:
    virtual ~IAspectRatioWatcher() = default;
    static IAspectRatioWatcher& Null();

    virtual void RaiseOrientationChangeEvent() = 0;
    // The shape class the game currently lays out for.
    virtual OrientationMode GameOrientation() const = 0;
};

class NullAspectRatioWatcher : public IAspectRatioWatcher {
public:
    void RaiseOrientationChangeEvent() override {}
    OrientationMode GameOrientation() const override { return OrientationMode::UNKNOWN; }
};

inline IAspectRatioWatcher& IAspectRatioWatcher::Null() {
    static NullAspectRatioWatcher s_Null;
    return s_Null;
}

}  // namespace qm
