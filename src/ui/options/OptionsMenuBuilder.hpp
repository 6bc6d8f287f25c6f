#pragma once
// Builds the options menu on a canvas of its own (drawn over every other interface, and one
// interface pixel per picture pixel in either orientation): the settings page and the keys page,
// every control wired to the menu. What the check boxes and the palette choice switch lies outside
// the interface (the camera, the window, the screen's palette): the game scene wires their events.

#include "doors/GameDoors.hpp"

namespace eng {
class World;
}

namespace qm {

class GUIOptionsMenu;

GUIOptionsMenu& BuildOptionsMenu(eng::World& t_World, const GameDoors& t_Doors);

}  // namespace qm
