#pragma once
// The achievements' door (AchievementMaster): unlocks and leaderboard scores. The run controller
// unlocks the survival achievements as weeks pass; the statistics and the result screens report
// the rest, and the results screen posts the leaderboards of a completed run. The null object
// keeps nothing.

#include <cstdint>

#include "doors/GameTypes.hpp"

namespace qm {

// The achievements, by their numbers in the profile.
enum class AchievmentType : int {
    SURVIVALIST_I = 0,
    SURVIVALIST_II = 1,
    SURVIVALIST_III = 2,
    SURVIVALIST_IV = 3,
    YOURE_PRETTY_GOOD = 4,
    SPEEDRUNNER = 5,
    SURVIVOR = 6,
    ASSAULT = 7,
    HUNTER = 8,
    TLDR = 9,
    I_GIVE_UP = 10,
    ZED_THEFT_AUTO = 11,
    CQC_MASTER = 12,
    LITERALLY_CRYING_RIGHT_NOW = 13,
    NINE_LIVES = 14,
    I_EAT_NAILS_FOR_BREAKFAST = 15
};

// The leaderboards. The three time boards hold milliseconds, the others counts.
enum class LeaderboardType : int {
    SURVIVOR_TIME = 0,
    ASSAULT_TIME = 1,
    HUNTER_TIME = 2,
    ENEMIES_DEFEATED = 3,
    KNIFE_KILLS = 4,
    ROAD_KILLS = 5,
    HEALTH_USED = 6,
    SHOTS_FIRED = 7
};

class IAchievementMaster {
public:
    virtual ~IAchievementMaster() = default;
    static IAchievementMaster& Null();

    virtual void UnlockAchievment(AchievmentType t_Achievement) = 0;
    // The class's completion achievement; a class without one unlocks nothing.
    virtual void UnlockCompleteGameAchievment(PlayerClass t_PlayerClass) = 0;
    virtual void RequestSetLeaderboard(LeaderboardType t_Leaderboard, std::int64_t t_Score) = 0;
    // The play time of a completed run, posted in milliseconds to the class's time board.
    virtual void RequestSetCompletionTimeLeaderboard(PlayerClass t_PlayerClass, float t_Hours, float t_Minutes,
                                                     float t_Seconds) = 0;
    // Opens the game service's own screens. False when no service can show them: the game then
    // shows its own screens, which read the profile.
    virtual bool RequestShowAchievments() = 0;
    virtual bool RequestShowLeaderboard() = 0;
};

class NullAchievementMaster : public IAchievementMaster {
public:
    void UnlockAchievment(AchievmentType) override {}
    void UnlockCompleteGameAchievment(PlayerClass) override {}
    void RequestSetLeaderboard(LeaderboardType, std::int64_t) override {}
    void RequestSetCompletionTimeLeaderboard(PlayerClass, float, float, float) override {}
    bool RequestShowAchievments() override { return false; }
    bool RequestShowLeaderboard() override { return false; }
};

inline IAchievementMaster& IAchievementMaster::Null() {
    static NullAchievementMaster s_Null;
    return s_Null;
}

}  // namespace qm
