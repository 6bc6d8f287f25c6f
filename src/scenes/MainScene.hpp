#pragma once
// The game scene: the run controller, the maze with its three tile maps (floor, walls and
// fences, decorations) and the physics cells of its walls, the camera that follows the player,
// the palette swapper, the keyboard and gamepad controls, and the three player templates.
// It answers to "Main Scene [PC]" and "Main Scene [Mobile]" alike, so that every path into the
// game (the title screen, the intro's end on any platform, a broken-save reload) finds it.

#include <string>

#include "core/SceneNames.hpp"

namespace eng {
class World;
}

namespace qm {

void BuildMainScene(eng::World& t_World);
void RegisterMainScene(eng::World& t_World);

}  // namespace qm
