#pragma once
// The achievements and leaderboards kept in the player's profile (the Save file), for a build
// without an outside game service. Every value is stored straight into the profile: the Save
// file is never written through the cache, whose commit would replace the whole profile with
// only what was cached. Each write replaces the file atomically, and a leaderboard record is one
// value (best and date together), so a crash keeps either the old record or the new one.
//
// Keys: "Achievement_" + name (bool true, once unlocked) and "Leaderboard_" + name (an int array
// [best, date as yyyymmdd]). Best means the shortest time on a time board and the largest count
// on the others; an equal score keeps the earlier date. Scores are kept in 32 bits: a score
// beyond that is capped (no count or time of a run comes near it).

#include <cstdint>
#include <optional>
#include <string>

#include "core/SaveFiles.hpp"
#include "doors/IAchievementMaster.hpp"
#include "services/LocalDate.hpp"

namespace eng {
class SaveStore;
}

namespace qm {

struct LeaderboardRecord {
    LeaderboardType m_Leaderboard = LeaderboardType::ENEMIES_DEFEATED;
    std::int64_t m_Best = 0;
    LocalDate m_Date;

    bool operator==(const LeaderboardRecord&) const = default;
};

class LocalAchievementStore {
public:
    static constexpr const char* kProfileFile = SaveFiles::kProfile;
    static std::string AchievementKey(AchievmentType t_Achievement);
    static std::string LeaderboardKey(LeaderboardType t_Leaderboard);

    LocalAchievementStore(eng::SaveStore& t_Store, DateSource t_Today);

    // True when this report unlocked it (false: already unlocked, or the profile cannot take it,
    // which is logged).
    bool Unlock(AchievmentType t_Achievement);
    // True when the score is the board's new best and was kept.
    bool Submit(LeaderboardType t_Leaderboard, std::int64_t t_Score);

    // Reading a profile that cannot be read logs why and finds nothing.
    bool IsUnlocked(AchievmentType t_Achievement) const;
    std::optional<LeaderboardRecord> Best(LeaderboardType t_Leaderboard) const;

    // The same reads on any store (the achievements command has no front).
    static bool IsUnlocked(const eng::SaveStore& t_Store, AchievmentType t_Achievement);
    static std::optional<LeaderboardRecord> Best(const eng::SaveStore& t_Store, LeaderboardType t_Leaderboard);

private:
    eng::SaveStore& m_Store;
    DateSource m_Today;
};

}  // namespace qm
