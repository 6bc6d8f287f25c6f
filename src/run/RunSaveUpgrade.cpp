#include "run/RunSaveUpgrade.hpp"

#include <algorithm>

#include "core/SaveFiles.hpp"
#include "core/SaveKeys.hpp"
#include "engine/store/SaveStore.hpp"

namespace qm {

namespace {

int ToInt(RunSaveVersion t_Version) { return static_cast<int>(t_Version); }

// The names of a "Save_Files" list.
std::vector<std::string> Names(const std::string& t_List) {
    std::vector<std::string> names;
    for (std::size_t start = 0; start < t_List.size();) {
        const std::size_t end = std::min(t_List.find('\n', start), t_List.size());
        if (end > start) names.push_back(t_List.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Every file the save point wrote is still stored (one that is missing was lost or removed
// since: the run cannot be played on without it), and every stored run file names the save
// point of the Game file. A run of a version before the list has no list to check.
RunSaveUpgrade::Result CheckOneSavePoint(const eng::SaveStore& t_Store, std::string& t_Why) {
    const int savePoint = t_Store.Read<int>(SaveKeys::kSavePoint, SaveFiles::kGame);
    const std::vector<std::string> written =
        Names(t_Store.Read<std::string>(SaveKeys::kSaveFiles, "", SaveFiles::kGame));
    for (const std::string& file : written) {
        if (t_Store.FileExists(file, eng::Location::File)) continue;
        t_Why = "the " + file + " file of its save point is missing";
        return RunSaveUpgrade::Result::Broken;
    }
    for (const std::string& file : RunSaveUpgrade::RunFiles()) {
        if (!t_Store.FileExists(file, eng::Location::File)) continue;
        if (!t_Store.KeyExists(SaveKeys::kSavePoint, file)) {
            t_Why = "the " + file + " file belongs to no save point";
            return RunSaveUpgrade::Result::Broken;
        }
        const int other = t_Store.Read<int>(SaveKeys::kSavePoint, file);
        if (other != savePoint) {
            t_Why = "the " + file + " file comes from save point " + std::to_string(other) + ", the Game file from " +
                    std::to_string(savePoint);
            return RunSaveUpgrade::Result::Broken;
        }
    }
    return RunSaveUpgrade::Result::Ready;
}

}  // namespace

const std::vector<std::string>& RunSaveUpgrade::RunFiles() {
    static const std::vector<std::string> kFiles{SaveFiles::kGame,    SaveFiles::kMaze,   SaveFiles::kItems,
                                                 SaveFiles::kActors,  SaveFiles::kPlayer, SaveFiles::kRun,
                                                 SaveFiles::kUpgrades};
    return kFiles;
}

int RunSaveUpgrade::StoredVersion(const eng::SaveStore& t_Store) {
    return t_Store.Read<int>(SaveKeys::kSaveVersion, ToInt(RunSaveVersion::ORIGINAL), SaveFiles::kGame);
}

RunSaveUpgrade::Result RunSaveUpgrade::Upgrade(eng::SaveStore& t_Store, std::string& t_Why) {
    try {
        int version = StoredVersion(t_Store);
        const int current = ToInt(kCurrentRunSave);
        if (version > current) {
            t_Why = "the run was stored by a newer build (version " + std::to_string(version) +
                    "; this build reads up to " + std::to_string(current) + ")";
            return Result::Broken;
        }
        if (version < ToInt(RunSaveVersion::ORIGINAL)) {
            t_Why = "the run names the version " + std::to_string(version) + ", which never existed";
            return Result::Broken;
        }
        // One step per version, oldest first, each bringing the run to the next entry.
        if (version == ToInt(RunSaveVersion::ORIGINAL)) {
            // The keys are the same; only the version is new, and it is written with the next step.
            version = ToInt(RunSaveVersion::VERSIONED);
        }
        if (version == ToInt(RunSaveVersion::VERSIONED)) {
            // The files of the older run are taken as one save point (they were never marked) and
            // marked as the first, together, with the current version.
            eng::SaveValues stamp{{SaveKeys::kSaveVersion, eng::SaveValue(current)},
                                  {SaveKeys::kSavePoint, eng::SaveValue(1)}};
            if (!t_Store.CommitTogether(RunFiles(), {}, stamp)) {
                t_Why = "the run could not be brought to version " + std::to_string(current);
                return Result::Broken;
            }
            version = ToInt(RunSaveVersion::SAVE_POINT);
        }
        if (version == ToInt(RunSaveVersion::SAVE_POINT)) {
            // Nothing to rewrite: without the random stream, the resumed run draws on from the
            // stream of this start, as runs of that version always did.
            version = ToInt(RunSaveVersion::RANDOM_STATE);
        }
        if (version == ToInt(RunSaveVersion::RANDOM_STATE)) {
            // Nothing to rewrite: without the order of entry, the enemies come back pool by
            // pool, as runs of that version always did.
            version = ToInt(RunSaveVersion::TURN_ORDER);
        }
        if (version == ToInt(RunSaveVersion::TURN_ORDER)) {
            // Nothing to rewrite: the stored maze and level order are kept, and the days still to
            // come are generated from their own streams.
            version = ToInt(RunSaveVersion::DAY_STREAMS);
        }
        if (version == ToInt(RunSaveVersion::DAY_STREAMS)) {
            // Nothing to rewrite: without the list, the files that are there are checked, as
            // runs of that version always were; the next save point writes the list. A run
            // without a count of its resumes has had none that counted; a box without its draws
            // draws them again, as boxes of that version always did.
            version = ToInt(RunSaveVersion::SAVE_FILES);
        }
        if (version == ToInt(RunSaveVersion::SAVE_FILES)) {
            // Nothing to rewrite: an upgrade without its mark is taken as never acquired, as runs
            // of that version always resumed; the next save point writes the marks.
            version = ToInt(RunSaveVersion::UPGRADE_MARK);
        }
        if (version == ToInt(RunSaveVersion::UPGRADE_MARK)) {
            // Nothing to rewrite: a run without the name of its recording was not recorded from
            // its start, and its resume starts a recording of its own.
            version = ToInt(RunSaveVersion::RECORDING);
        }
        return CheckOneSavePoint(t_Store, t_Why);
    } catch (const eng::SaveError& error) {
        t_Why = error.what();
        return Result::Broken;
    }
}

}  // namespace qm
