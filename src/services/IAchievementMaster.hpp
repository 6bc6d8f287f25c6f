#pragma once
// The achievements' door (AchievementMaster): unlocks and leaderboard scores. The run controller
// unlocks the survival achievements as weeks pass; the statistics and the result screens report
// the rest. The null object keeps nothing.

namespace qm {

// The achievements, by their numbers in the profile.
enum class AchievmentType : int {
    SURVIVALIST_I = 0, SURVIVALIST_II = 1, SURVIVALIST_III = 2, SURVIVALIST_IV = 3, YOURE_PRETTY_GOOD = 4,
    SPEEDRUNNER = 5, SURVIVOR = 6, ASSAULT = 7, HUNTER = 8, TLDR = 9, I_GIVE_UP = 10, ZED_THEFT_AUTO = 11,
    CQC_MASTER = 12, LITERALLY_CRYING_RIGHT_NOW = 13, NINE_LIVES = 14, I_EAT_NAILS_FOR_BREAKFAST = 15
};

class IAchievementMaster {
public:
    virtual ~IAchievementMaster() = default;
    static IAchievementMaster& Null();

    virtual void UnlockAchievment(AchievmentType t_Achievement) = 0;
};

class NullAchievementMaster : public IAchievementMaster {
public:
    void UnlockAchievment(AchievmentType) override {}
};

inline IAchievementMaster& IAchievementMaster::Null() {
    static NullAchievementMaster s_Null;
    return s_Null;
}

}  // namespace qm
