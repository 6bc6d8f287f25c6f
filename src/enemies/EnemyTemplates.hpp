#pragma once
// The enemy templates and the enemy master of the game scene, built from the enemy data.
//
// A template copy is one object named after its template (the pool adds " [n]"), on the
// characters' layer: the body's collider tagged "Character", the grid mover, the searching
// brain with the data's ranges, the enemy of the data's kind, its pool entry, the trigger that
// meets the leaving car (on a child, on the layer sight lines and shots ignore), a bloater's
// explosion effect, and its picture: a sprite, the animator of the data's animation set and the
// enemy front.

#include "doors/GameDoors.hpp"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace qm {

class EnemyData;
class EnemyMaster;

// The layers an enemy's sight lines test: walls, characters and the player.
int EnemyLineOfSightMask();

// Builds an enemy of the data's kind on t_Root (a template's build step).
void BuildEnemy(eng::World& t_World, eng::GameObject& t_Root, EnemyData& t_Data);

// One template per enemy data in the world's EnemyDataLibrary; returns how many.
int RegisterEnemyTemplates(eng::World& t_World);

// The enemy master with its three pools, resting far outside any maze. It holds t_Doors (with
// itself as the enemy master) and hands them to every enemy it makes; the scene puts the master
// into the doors it gives everyone else.
EnemyMaster& AddEnemies(eng::World& t_World, const GameDoors& t_Doors);

}  // namespace qm
