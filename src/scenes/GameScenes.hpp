#pragma once
// Every scene of the program as shipped, registered in one place: main hands it to the launcher,
// and so do the leaderboard service's replay worker and the tests that play the whole program,
// so that a replay meets exactly the scenes a player's run does.

namespace eng {
class World;
}

namespace qm {

void RegisterGameScenes(eng::World& t_World);

}  // namespace qm
