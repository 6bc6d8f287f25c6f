#pragma once
// The player's settings that belong to the whole program rather than to one scene, applied once
// at start-up before the first scene opens: the chosen keys (so the tutorial on the title screen
// already names them), the frame rate (the process's GraphicsController, made here) and full
// screen. The settings of one scene (volumes, camera, palette) are read by their owners as they
// wake. Applying again changes nothing, so a scene may call it too when the program did not.

namespace eng {
class World;
}

namespace qm {

class GraphicsController;

GraphicsController& ApplyPlayerSettings(eng::World& t_World);

}  // namespace qm
