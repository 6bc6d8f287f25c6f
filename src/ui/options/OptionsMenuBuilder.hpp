#pragma once
// Builds the options menu's panel under the HUD's canvas: the settings page and the keys page,
// every control wired to the menu. What the check boxes and the palette choice switch lies outside
// the interface (the camera, the window, the screen's palette): the game scene wires their events.

#include "core/GameDoors.hpp"

namespace eng {
class GameObject;
}

namespace qm {

class GUIOptionsMenu;

GUIOptionsMenu& BuildOptionsMenu(eng::GameObject& t_Canvas, const GameDoors& t_Doors);

}  // namespace qm
