#pragma once
// Builds the HUD coordinator with the screens it owns today: the car prompt, the upgrade menu
// and the continue prompt, on one canvas over the game (drawn with the game's bitmap font, usable
// with the pointer, the keyboard and a gamepad through the event system's focus). Every screen
// starts hidden.

#include "doors/GameDoors.hpp"

namespace eng {
class World;
}

namespace qm {

class PromptItem;
class UIMaster;

namespace MenuTexts {
constexpr const char* kCarQuestion = "Drive on to the next day?";
constexpr const char* kYes = "Yes";
constexpr const char* kNo = "No";
constexpr const char* kUpgradeTitle = "Pick an upgrade";
constexpr const char* kContinue = "Continue";
constexpr const char* kContinueQuestion = "You died. Continue?";
constexpr const char* kGiveUp = "Give up";
constexpr const char* kCountdownLabel = "The run ends in";
}  // namespace MenuTexts

// t_Doors: the doors the menus reach out through (the UIMaster door is set to the new HUD for
// the menus). t_Car: the day's car, whose prompt the car menu answers.
UIMaster& BuildUserInterface(eng::World& t_World, const GameDoors& t_Doors, PromptItem* t_Car);

}  // namespace qm
