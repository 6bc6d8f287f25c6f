#pragma once
// The physics layers every subsystem agrees on: walls, enemies, the player and the objects the
// player walks into. Queries build their masks from these, so a new kind of object only has to
// pick its layer here.

namespace qm::Layers {

// Pick-ups stay on the default layer 0, which the step test leaves out and the pick-up probe reads.
constexpr int Level = 8;
constexpr int Characters = 9;
constexpr int Player = 10;
constexpr int Interactables = 11;

}  // namespace qm::Layers
