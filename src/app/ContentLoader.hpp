#pragma once
// Loads every kind of content into the world's libraries at start-up: sprites, palettes,
// fonts, animator controllers, tweens, particle effects, sounds, guns and classes (the levels
// are read by the level library when the game scene opens). Each loader logs its own
// faults (file and line or field) and falls back; this only sums up what came in.

namespace eng {
class World;
}

namespace qm {

// Returns the number of files that failed to load (each already logged).
int LoadContent(eng::World& t_World);

}  // namespace qm
