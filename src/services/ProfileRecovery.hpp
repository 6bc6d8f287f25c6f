#pragma once
// Bringing a damaged profile back into use. The store refuses every read from and every write
// into a damaged file, so a damaged Save file would silently stop keeping unlocks, best results
// and achievements for good. Recovery sets the damaged bytes aside next to it ("Save.json.damaged",
// replacing an older one), for a person to look at, and removes the file through the store: the
// player goes on with a fresh profile, and the game says so in the log.

namespace eng {
class SaveStore;
}

namespace qm {

// True when the profile was damaged and has been set aside; false when it was fine or absent.
bool RecoverDamagedProfile(eng::SaveStore& t_Store);

}  // namespace qm
