#pragma once
// Reads the level as the built-in player sees it: the maze's floor, the run's living enemies, the
// items lying in the level, and the player's own health and rounds. Everything it reads a person
// sees on the screen too; it changes nothing.

#include "autoplay/LevelView.hpp"

namespace eng {
class World;
}

namespace qm {

class GameMaster;
class RangedPlayer;

LevelView LookAtLevel(const eng::World& t_World, const GameMaster& t_Run, const RangedPlayer& t_Player);

}  // namespace qm
