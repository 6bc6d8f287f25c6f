#pragma once
// What the game scene adds when the command line brought the machine in (AutoplayOptions): the
// run watcher, and the built-in player.

namespace eng {
class World;
}

namespace qm {

void AddAutoplay(eng::World& t_World);

}  // namespace qm
