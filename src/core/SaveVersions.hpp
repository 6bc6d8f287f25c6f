#pragma once
// The version of the run files' contents, as this game reads them. It is separate from the save
// store's container format (the "format" number of every file on disk, which says how values
// are encoded): this one says which keys a run's files hold and what they mean. The Game file
// and every other run file carry it under "Save_Version"; a run stored before the key existed is
// the first version.
//
// One entry per change, never renumbered. A change adds an entry, moves kCurrentRunSave to it,
// and gives RunSaveUpgrade (run/RunSaveUpgrade.cpp) the step from the entry before.

namespace qm {

enum class RunSaveVersion : int {
    ORIGINAL = 1,      // runs stored before the Game file named its version; keys as in the first release
    VERSIONED = 2,     // the Game file names its version under "Save_Version"
    SAVE_POINT = 3,    // every run file names its version and its save point ("Save_Point")
    RANDOM_STATE = 4,  // the Game file keeps the run's seed and its rules' random stream ("Seed", "Rules_Random")
    TURN_ORDER = 5,    // the Actors file keeps the enemies' order of entry ("Turn_Order") and what every pool
                       // entry's brain carries between spawns ("_Alerted", "_Hunting_Turns", "_Direction");
                       // the Upgrades file the order of the upgrades on offer ("Offer_Order")
    DAY_STREAMS = 6,   // the level order and each day's maze draw from streams of the seed and the day, no longer
                       // from "Rules_Random"; the Run file names a daily run's date ("Daily_Date",
                       // "Daily_Practice"; a run without them is no daily run)
    SAVE_FILES = 7,    // every run file names the files of its save point ("Save_Files"); the Game file
                       // counts the run's resumes ("Resumes") and marks the menu's close
                       // ("Upgrade_Menu_Closed"); the Items file keeps each box's upgrade
                       // chance ("_Upgrade_Chance")
    UPGRADE_MARK = 8,  // the Upgrades file keeps which upgrades were taken and not declined since
                       // ("_Acquired")
    RECORDING = 9,     // the Run file names the run's recording ("Recording"); a new run reseeds its random
                       // source with its own seed, so a run plays the same from the title as from its
                       // recording's start
};

inline constexpr RunSaveVersion kCurrentRunSave = RunSaveVersion::RECORDING;

// The version of the profile (the Save file), under "Profile_Version"; a profile without it is
// the first. One entry per change; UpgradeProfile (stats/BestTime.cpp) takes an older one up.
enum class ProfileSaveVersion : int {
    ORIGINAL = 1,   // a class's best time in three parts ("_Hours", "_Minutes", "_Seconds")
    BEST_TIME = 2,  // a class's best time as one value in seconds ("_Best_Time")
};

inline constexpr ProfileSaveVersion kCurrentProfileSave = ProfileSaveVersion::BEST_TIME;

}  // namespace qm
