#pragma once
// A replay the player asked for from inside the game: a row of the title's Replays list, or the
// results screen's Watch. A recording plays in a world of its own (a fresh world, a scratch
// profile, the recording's seed and input), never in the one the player's game runs in, so the
// game only writes the file down here and ends its loop; the launcher reads the request once the
// loop has ended, plays the recording in the viewer on the same window, and then opens the title
// again. A world service, so that the launcher finds it after the scenes are gone.
//
// Where the launcher does not run the loop itself (a browser page keeps the loop for its own
// lifetime), nobody would read a request: m_Available stays false there, and the game hides the
// controls that would ask.

#include <filesystem>
#include <utility>

#include "engine/scene/World.hpp"

namespace qm {

class ReplayRequest : public eng::Service {
public:
    // Set by the launcher before the first scene opens when it can play a request.
    bool m_Available = false;

    bool Asked() const { return !m_File.empty(); }
    const std::filesystem::path& File() const { return m_File; }

    // Asks for t_File and ends this world's loop; false (nothing asked) where no replay can be
    // played from inside the game.
    bool Ask(std::filesystem::path t_File) {
        if (!m_Available || t_File.empty()) return false;
        m_File = std::move(t_File);
        GetWorld().RequestQuit();
        return true;
    }

private:
    std::filesystem::path m_File;
};

}  // namespace qm
