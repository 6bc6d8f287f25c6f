#pragma once
// The door onto an outside game service (a platform's achievements and leaderboards). A desktop
// build has none: the null provider is never connected, shows nothing, and the achievements
// front then keeps everything in the local profile only. A real service plugs in here: it signs
// the player in, maps the game's kinds to its own identifiers and posts fire-and-forget.
//
// A service that judges runs itself (the game's own leaderboard service) takes the whole run
// instead of its scores: SubmitRun hands over a finished run's recording and result line.

#include <cstdint>
#include <string>

#include "doors/IAchievementMaster.hpp"

namespace qm {

class IGameServiceProvider {
public:
    virtual ~IGameServiceProvider() = default;
    static IGameServiceProvider& Null();

    // Signed in; reports made while not connected are dropped.
    virtual bool IsConnected() const = 0;
    virtual void UnlockAchievment(AchievmentType t_Achievement) = 0;
    virtual void SetLeaderboardScore(LeaderboardType t_Leaderboard, std::int64_t t_Score) = 0;
    // A finished run, for a service that replays it; sent in the background, never waited for.
    virtual void SubmitRun(const std::string& t_Recording, const std::string& t_ResultLine) = 0;
    // Open the service's own screens; false when it has none to show.
    virtual bool ShowAchievmentsGUI() = 0;
    virtual bool ShowLeaderboardGUI() = 0;
};

class NullGameServiceProvider final : public IGameServiceProvider {
public:
    bool IsConnected() const override { return false; }
    void UnlockAchievment(AchievmentType) override {}
    void SetLeaderboardScore(LeaderboardType, std::int64_t) override {}
    void SubmitRun(const std::string&, const std::string&) override {}
    bool ShowAchievmentsGUI() override { return false; }
    bool ShowLeaderboardGUI() override { return false; }
};

inline IGameServiceProvider& IGameServiceProvider::Null() {
    static NullGameServiceProvider s_Null;
    return s_Null;
}

}  // namespace qm
