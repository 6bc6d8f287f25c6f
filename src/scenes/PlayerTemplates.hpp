#pragma once
// The three player templates ("Survivor", "Assault", "Hunter"), which the run controller copies
// to create the player of the chosen class. A copy is one object named after its template (the
// name prefixes the player's save keys, so it never changes) carrying the ranged player with the
// live data of its class, the player's mover, the gun with the class's live weapon, the body and
// its collider, the player's sound and heartbeat sources, the field of view, the input's
// controls, and its picture: a sprite, the animator of the class's animation set and the
// animator front the player's requests go through.
//
// The physics layers below are the ones the player's queries are set up with; walls, enemies and
// item boxes must sit on them for the player to bump, knife, use and shoot them.

#include <string>

#include "core/PhysicsLayers.hpp"

#include "doors/GameTypes.hpp"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace qm {

// What blocks or is attacked by a step, and what the lock-on rays meet.
int PlayerMovementMask();
// What a shot tests: walls and characters (never the shooter's own layer).
int PlayerWeaponMask();

// The template name of a class: "Survivor", "Assault", "Hunter" (NONE gives the survivor's).
std::string PlayerTemplateName(PlayerClass t_Class);

// Builds a player of the class on t_Root (the template's build step).
void BuildPlayer(eng::World& t_World, eng::GameObject& t_Root, PlayerClass t_Class);

// Registers the three templates with the world.
void RegisterPlayerTemplates(eng::World& t_World);

}  // namespace qm
