#pragma once
// Keeps the player's full-screen choice whichever way it was made. The options menu's "Full
// screen" box writes "Fullscreen" itself, but F11 and Alt+Enter are the window's own keys: the
// platform switches the window at once and the game hears nothing of it. So one kept object
// looks at the window every frame and, when it has changed since the last look, writes the new
// state under the same key, and the next session opens the way the player left it.
//
// It starts from the window as the program opened it, so a --fullscreen on the command line
// (which fills the screen for this session only) is not taken for the player's choice; a
// switch made after that is.

#include "engine/scene/Component.hpp"

namespace eng {
class World;
}

namespace qm {

class FullscreenPreference : public eng::Component {
public:
    void Awake() override;
    void Update() override;

private:
    bool m_Seen = false;
};

// Adds the keeper on a kept object, once.
void InstallFullscreenPreference(eng::World& t_World);

}  // namespace qm
