#pragma once
// The base of the game's larger components (the run controller, the maze, actors, enemy brains):
// one scene setting that switches on their extra log lines, and a hook through which the
// development view asks each of them for its own debug picture. No game rule depends on it.

#include "engine/scene/Component.hpp"

namespace qm {

class DebugObject : public eng::Component {
public:
    bool m_DebugMode = false;

    // Drawn only while m_DebugMode is set and the development view shows its overlay.
    virtual void DrawDebugView() {}

    // Asks for the debug picture the way the development view does: only in debug mode.
    void RequestDebugView() {
        if (m_DebugMode) DrawDebugView();
    }
};

}  // namespace qm
