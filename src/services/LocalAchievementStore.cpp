/*
 * Keeps achievement flags and best scores in the profile by reading the stored value first and
 * writing only when a report adds to it or beats it. Unlock and Submit both ask the static
 * readers, which turn a SaveError into "locked" or "no record", so a failed read does not throw at
 * their callers. The outcome of the write then decides the return value. Nothing is remembered
 * between calls: each answer comes from the store itself.
 */
#include "services/LocalAchievementStore.hpp"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "services/AchievementNames.hpp"

namespace qm {

namespace {

// Scores are stored as int, so Submit caps them before its cast: 3000000000 is kept as 2147483647.
constexpr std::int64_t kLargestScore = std::numeric_limits<int>::max();

void LogUnreadable(std::string_view t_What, const eng::SaveError& t_Error) {
    eng::Log::Error(std::string("[AchievementMaster] The profile's ") + std::string(t_What) +
                    " cannot be read: " + t_Error.what());
}

}  // namespace

std::string LocalAchievementStore::AchievementKey(AchievmentType t) {
    return "Achievement_" + std::string(ToString(t));
}
std::string LocalAchievementStore::LeaderboardKey(LeaderboardType t) {
    return "Leaderboard_" + std::string(ToString(t));
}

// An empty DateSource is replaced by TodayLocal, because calling an empty std::function in Submit
// would throw. The store is held by reference and must outlive this object.
LocalAchievementStore::LocalAchievementStore(eng::SaveStore& t_Store, DateSource t_Today)
    : m_Store(t_Store), m_Today(t_Today ? std::move(t_Today) : DateSource(TodayLocal)) {}

bool LocalAchievementStore::IsUnlocked(const eng::SaveStore& t_Store, AchievmentType t_Achievement) {
    const std::string key = AchievementKey(t_Achievement);
    try {
        return t_Store.Read<bool>(key, false, kProfileFile);
    } catch (const eng::SaveError& error) {
        LogUnreadable(key, error);
        return false;
    }
}

std::optional<LeaderboardRecord> LocalAchievementStore::Best(const eng::SaveStore& t_Store,
                                                             LeaderboardType t_Leaderboard) {
    const std::string key = LeaderboardKey(t_Leaderboard);
    std::vector<int> record;
    try {
        // A board without a record is the normal case, so it returns here and logs nothing.
        if (!t_Store.KeyExists(key, kProfileFile)) return std::nullopt;
        record = t_Store.Read<std::vector<int>>(key, kProfileFile);
    } catch (const eng::SaveError& error) {
        LogUnreadable(key, error);
        return std::nullopt;
    }
    // The size is tested before either element is used. FromNumber also refuses impossible days:
    // [1200, 20250228] is a record, [1200, 20250230] counts as empty.
    const std::optional<LocalDate> date = record.size() == 2 ? LocalDate::FromNumber(record[1]) : std::nullopt;
    if (!date || record[0] < 0) {
        eng::Log::Warning("[AchievementMaster] The profile's " + key +
                          " is not a [best, yyyymmdd] record; the board counts as empty.");
        return std::nullopt;
    }
    return LeaderboardRecord{t_Leaderboard, record[0], *date};
}

bool LocalAchievementStore::IsUnlocked(AchievmentType t_Achievement) const {
    return IsUnlocked(m_Store, t_Achievement);
}

std::optional<LeaderboardRecord> LocalAchievementStore::Best(LeaderboardType t_Leaderboard) const {
    return Best(m_Store, t_Leaderboard);
}

bool LocalAchievementStore::Unlock(AchievmentType t_Achievement) {
    // A value without a name would share the bare prefix as its key, so it is refused before the
    // store is touched.
    if (ToString(t_Achievement).empty() || IsUnlocked(t_Achievement)) return false;
    if (m_Store.Write(AchievementKey(t_Achievement), true, kProfileFile)) return true;
    eng::Log::Error("[AchievementMaster] " + std::string(ToString(t_Achievement)) +
                    " could not be kept in the profile.");
    return false;
}

bool LocalAchievementStore::Submit(LeaderboardType t_Leaderboard, std::int64_t t_Score) {
    const std::string_view name = ToString(t_Leaderboard);
    if (name.empty()) return false;
    if (t_Score < 0) {
        eng::Log::Warning("[AchievementMaster] A negative score for " + std::string(name) + " is not kept.");
        return false;
    }
    const std::int64_t score = std::min(t_Score, kLargestScore);
    if (const std::optional<LeaderboardRecord> best = Best(t_Leaderboard)) {
        // The comparison is strict. With 90000 stored on a board where lower is better, 85000
        // replaces it, while 90000 or 95000 returns false without a write.
        const bool better = LowerIsBetter(t_Leaderboard) ? score < best->m_Best : score > best->m_Best;
        if (!better) return false;
    }
    const std::vector<int> record{static_cast<int>(score), m_Today().ToNumber()};
    if (m_Store.Write(LeaderboardKey(t_Leaderboard), record, kProfileFile)) return true;
    eng::Log::Error("[AchievementMaster] The " + std::string(name) + " record could not be kept in the profile.");
    return false;
}

}  // namespace qm
