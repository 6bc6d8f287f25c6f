#pragma once
// The base of the game's larger components (the run controller, the maze, actors, enemy brains):
// one scene setting that switches on their extra log lines, and a hook through which the
// development view (--debug-view) asks each of them for its own debug picture. No game rule
// depends on it.

#include "core/DebugCanvas.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class DebugObject : public eng::Component {
public:
    bool m_DebugMode = false;

    // Adds this object's debug picture to t_Canvas; called only in debug mode.
    virtual void DrawDebugView(DebugCanvas&) const {}

    // Asks for the debug picture the way the development view does: only in debug mode.
    void RequestDebugView(DebugCanvas& t_Canvas) const {
        if (m_DebugMode) DrawDebugView(t_Canvas);
    }
};

}  // namespace qm
