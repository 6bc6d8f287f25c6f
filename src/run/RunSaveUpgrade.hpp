#pragma once
// The one place where a stored run of an older version is brought up to the current one before
// it is resumed, or declared unusable. The resume asks it first; anything it cannot upgrade (a
// version from a newer build, a version number that never existed, a damaged Game file) or any
// set whose files come from different save points goes to the broken-save recovery, which
// deletes the run and starts a new one.

#include <string>
#include <vector>

#include "core/SaveVersions.hpp"

namespace eng {
class SaveStore;
}

namespace qm {

class RunSaveUpgrade {
public:
    enum class Result { Ready, Broken };

    // Every file of a run, the Game file first.
    static const std::vector<std::string>& RunFiles();

    // The version of the stored run (ORIGINAL when the Game file holds no version key). Throws
    // eng::SaveError for a damaged Game file or a version of the wrong type.
    static int StoredVersion(const eng::SaveStore& t_Store);

    // Upgrades the stored run in place to kCurrentRunSave and checks that its files form one
    // save point. On Broken, t_Why names the reason.
    static Result Upgrade(eng::SaveStore& t_Store, std::string& t_Why);
};

}  // namespace qm
