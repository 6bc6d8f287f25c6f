#pragma once
// The achievements front (AchievementMaster): every unlock and leaderboard score of the game goes
// through it. It keeps them in the player's profile (LocalAchievementStore) and, when a game
// service is plugged in and signed in, passes each report on to it as well (fire-and-forget,
// repeated each time a trigger fires, as services expect). Each unlock report is logged with
// "[AchievementMaster:UnlockAchievment] " and the achievement's name.
//
// One front exists: the first registers itself in m_Instance and outlives scene changes (put it
// on a root object of its own); any later one removes its own object. When it wakes it brings a
// damaged profile back into use (ProfileRecovery), since the title screen and the results screen
// keep their records in the same file.
//
// The profile is reached through the world's save store at each report; the date of a record
// comes from m_Today, the local calendar unless a test or a tool sets another.

#include <cstdint>
#include <optional>

#include "doors/Door.hpp"
#include "doors/IAchievementMaster.hpp"
#include "doors/IGameServiceProvider.hpp"
#include "engine/scene/Component.hpp"
#include "services/LocalAchievementStore.hpp"
#include "services/LocalDate.hpp"

namespace eng {
class World;
}

namespace qm {

class AchievementMaster final : public eng::Component, public IAchievementMaster {
public:
    static inline AchievementMaster* m_Instance = nullptr;
    // The front when one exists, the null object otherwise: what a holder of the door is given.
    static IAchievementMaster& Front();
    // The front kept across scenes, made here when there is none yet. A scene that makes it
    // hands out this one at once: Front() would still give the null object until it wakes, and a
    // run opened straight from the command line would then report to nothing.
    static AchievementMaster& Install(eng::World& t_World);

    Door<IGameServiceProvider> m_Provider;
    DateSource m_Today = TodayLocal;

    void Awake() override;
    void OnDestroy() override;

    void UnlockAchievment(AchievmentType t_Achievement) override;
    void UnlockCompleteGameAchievment(PlayerClass t_PlayerClass) override;
    void RequestSetLeaderboard(LeaderboardType t_Leaderboard, std::int64_t t_Score) override;
    void RequestSetCompletionTimeLeaderboard(PlayerClass t_PlayerClass, float t_Hours, float t_Minutes,
                                             float t_Seconds) override;
    bool RequestShowAchievments() override { return m_Provider->ShowAchievmentsGUI(); }
    bool RequestShowLeaderboard() override { return m_Provider->ShowLeaderboardGUI(); }

    // What the profile holds, for the game's own screens.
    bool IsUnlocked(AchievmentType t_Achievement);
    std::optional<LeaderboardRecord> Best(LeaderboardType t_Leaderboard);

private:
    LocalAchievementStore Profile();
};

}  // namespace qm
