#include "run/RunSaveUpgrade.hpp"

#include "engine/store/SaveStore.hpp"
#include "run/GameMaster.hpp"

namespace qm {

namespace {

constexpr const char* kVersionKey = GameMaster::kSaveVersionKey;

}  // namespace

int RunSaveUpgrade::StoredVersion(const eng::SaveStore& t_Store) {
    return t_Store.Read<int>(kVersionKey, static_cast<int>(RunSaveVersion::ORIGINAL), GameMaster::kGameFile);
}

RunSaveUpgrade::Result RunSaveUpgrade::Upgrade(eng::SaveStore& t_Store, std::string& t_Why) {
    int version = 0;
    try {
        version = StoredVersion(t_Store);
    } catch (const eng::SaveError& error) {
        t_Why = error.what();
        return Result::Broken;
    }
    const int current = static_cast<int>(kCurrentRunSave);
    if (version > current) {
        t_Why = "the run was stored by a newer build (version " + std::to_string(version) + "; this build reads up to " +
                std::to_string(current) + ")";
        return Result::Broken;
    }
    if (version < static_cast<int>(RunSaveVersion::ORIGINAL)) {
        t_Why = "the run names the version " + std::to_string(version) + ", which never existed";
        return Result::Broken;
    }
    // One step per version, oldest first, each bringing the run to the next entry.
    if (version == static_cast<int>(RunSaveVersion::ORIGINAL)) {
        // The keys are the same; the version is written so that the next build knows it.
        if (!t_Store.Write(kVersionKey, static_cast<int>(RunSaveVersion::VERSIONED), GameMaster::kGameFile)) {
            t_Why = "the Game file could not be brought to version 2";
            return Result::Broken;
        }
        version = static_cast<int>(RunSaveVersion::VERSIONED);
    }
    return Result::Ready;
}

}  // namespace qm
