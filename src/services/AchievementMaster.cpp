/*
 * Takes the game's unlock and score reports and carries each one out in two steps: first into the
 * player's own profile, then to the game service if that is connected. The convenience calls for a
 * finished run only translate a class or a time and then go through the two general ones, so
 * checks, logging and order live in one place.
 */
#include "services/AchievementMaster.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "services/AchievementNames.hpp"
#include "services/ProfileRecovery.hpp"

namespace qm {

IAchievementMaster& AchievementMaster::Front() {
    return m_Instance ? static_cast<IAchievementMaster&>(*m_Instance) : IAchievementMaster::Null();
}

// m_Instance is set by Awake, not here, so a caller should keep the returned reference.
AchievementMaster& AchievementMaster::Install(eng::World& t_World) {
    if (m_Instance) return *m_Instance;
    return t_World.CreateObject("Achievement Master").AddComponent<AchievementMaster>();
}

// The claim comes first: a front that is turned away returns before it is kept across scenes or
// touches the profile.
void AchievementMaster::Awake() {
    if (!eng::ClaimInstance(m_Instance, *this)) return;
    GetWorld().DontDestroyOnLoad(GetGameObject());
    RecoverDamagedProfile(GetWorld().GetService<eng::Storage>().Save());
}

void AchievementMaster::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

// Made anew for each call, so a changed m_Today counts from the next report on.
LocalAchievementStore AchievementMaster::Profile() {
    return LocalAchievementStore(GetWorld().GetService<eng::Storage>().Save(), m_Today);
}

void AchievementMaster::UnlockAchievment(AchievmentType t_Achievement) {
    const std::string_view name = ToString(t_Achievement);
    if (name.empty()) {
        eng::Log::Warning("[AchievementMaster:UnlockAchievment] Unknown achievement " +
                          std::to_string(static_cast<int>(t_Achievement)) + "; nothing is unlocked.");
        return;
    }
    eng::Log::Info("[AchievementMaster:UnlockAchievment] " + std::string(name));
    // The profile is written first, so an unlock is kept whatever the service does with it.
    Profile().Unlock(t_Achievement);
    if (m_Provider->IsConnected()) m_Provider->UnlockAchievment(t_Achievement);
}

// A class without a completion achievement is passed over silently.
void AchievementMaster::UnlockCompleteGameAchievment(PlayerClass t_PlayerClass) {
    if (const std::optional<AchievmentType> achievement = CompletionAchievement(t_PlayerClass))
        UnlockAchievment(*achievement);
}

void AchievementMaster::RequestSetLeaderboard(LeaderboardType t_Leaderboard, std::int64_t t_Score) {
    if (ToString(t_Leaderboard).empty()) {
        eng::Log::Warning("[AchievementMaster:RequestSetLeaderboard] Unknown leaderboard " +
                          std::to_string(static_cast<int>(t_Leaderboard)) + "; nothing is posted.");
        return;
    }
    Profile().Submit(t_Leaderboard, t_Score);
    // The service gets every valid score, also one that does not beat the profile's best.
    if (m_Provider->IsConnected()) m_Provider->SetLeaderboardScore(t_Leaderboard, t_Score);
}

// Finds the class's board, then turns the time into milliseconds; if either is missing nothing is
// posted. For example 1 h 2 min 3.5 s is posted as 3723500.
void AchievementMaster::RequestSetCompletionTimeLeaderboard(PlayerClass t_PlayerClass, float t_Hours, float t_Minutes,
                                                            float t_Seconds) {
    const std::optional<LeaderboardType> board = CompletionTimeLeaderboard(t_PlayerClass);
    if (!board) {
        eng::Log::Info("[AchievementMaster:RequestSetCompletionTimeLeaderboard] Unable to set Completion Time for " +
                       std::string(ToString(t_PlayerClass)));
        return;
    }
    const std::optional<std::int64_t> score = CompletionTimeMilliseconds(t_Hours, t_Minutes, t_Seconds);
    if (!score) {
        eng::Log::Warning("[AchievementMaster:RequestSetCompletionTimeLeaderboard] The play time is not a time; " +
                          std::string(ToString(*board)) + " is not posted.");
        return;
    }
    RequestSetLeaderboard(*board, *score);
}

bool AchievementMaster::IsUnlocked(AchievmentType t_Achievement) { return Profile().IsUnlocked(t_Achievement); }

std::optional<LeaderboardRecord> AchievementMaster::Best(LeaderboardType t_Leaderboard) {
    return Profile().Best(t_Leaderboard);
}

}  // namespace qm
