#pragma once
// The world's drawing order in one place, lowest first, so that a new sprite finds its place
// beside the others instead of guessing a number. The rule the orders keep: a living character
// is never hidden. The player and every enemy draw above the floor, the decorations, the walls,
// the bodies of the dead, every item, the item boxes, the car and its lock, on any tile and in
// any animation; only the effects over the whole picture (the field of view, the damage
// numbers, the aim markers) draw above them.

namespace qm::DrawOrder {

constexpr int kFloor = -30;
constexpr int kDecoration = -20;
constexpr int kWall = -10;
// A character that has died lies under what stands on its tile.
constexpr int kDeadCharacter = 1;
// Items, boxes and the car; a pick-up just out of a box and the car's lock draw one above.
constexpr int kItem = 5;
constexpr int kItemRaised = kItem + 1;
constexpr int kLivingCharacter = 10;

static_assert(kItemRaised < kLivingCharacter, "a character stands above every item");

}  // namespace qm::DrawOrder
