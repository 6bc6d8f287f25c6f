/*
 * Gathers what the profile holds about achievements, leaderboard records and the three classes
 * into a ProfileSummary, and turns that into JSON. ReadProfileSummary probes the file once to
 * report damage, then reads each value on its own, so one bad entry is logged and left out while
 * the others still show. HasKey comes before most reads, which keeps values that were simply never
 * saved out of the log. Nothing here writes to the store.
 */
#include "services/ProfileSummary.hpp"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/SaveKeys.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "services/AchievementNames.hpp"
#include "stats/BestTime.hpp"
#include "stats/PlaytimeText.hpp"

namespace qm {

namespace {

constexpr const char* kProfile = LocalAchievementStore::kProfileFile;
// This order is also the order of the classes in the summary and in the JSON.
constexpr std::array<PlayerClass, 3> kClasses{PlayerClass::SURVIVOR, PlayerClass::ASSAULT, PlayerClass::HUNTER};
// No best time of a real run comes near this many hours.
constexpr float kLargestHours = 100000.0f;

std::string Key(PlayerClass t_PlayerClass, const char* t_Suffix) {
    return std::string(ToString(t_PlayerClass)) + t_Suffix;
}

bool HasKey(const eng::SaveStore& t_Store, const std::string& t_Key) {
    try {
        return t_Store.KeyExists(t_Key, kProfile);
    } catch (const eng::SaveError&) {
        return false;  // the damage was reported once for the whole profile
    }
}

std::optional<GameRank> BestRank(const eng::SaveStore& t_Store, PlayerClass t_PlayerClass) {
    const std::string key = Key(t_PlayerClass, SaveKeys::Profile::kRankSuffix);
    if (!HasKey(t_Store, key)) return std::nullopt;
    try {
        const GameRank rank = t_Store.ReadEnum<GameRank>(key, kProfile);
        // The range test relies on GameRank listing its ranks without a break from C up to S. NONE
        // is a valid way to say there is no rank and passes quietly; any other number falls
        // through to the warning at the end.
        if (rank >= GameRank::C && rank <= GameRank::S) return rank;
        if (rank == GameRank::NONE) return std::nullopt;
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[Profile] ") + error.what() + "; the class shows no best rank.");
        return std::nullopt;
    }
    eng::Log::Warning("[Profile] " + key + " holds no rank; the class shows no best rank.");
    return std::nullopt;
}

std::optional<std::string> BestTime(const eng::SaveStore& t_Store, PlayerClass t_PlayerClass) {
    try {
        const std::optional<double> seconds = ReadBestTime(t_Store, t_PlayerClass);
        if (!seconds) return std::nullopt;
        // isfinite has to be tested, because NaN compares false with both bounds and would slip
        // through. The upper bound is 100000 hours, or 360,000,000 seconds.
        if (!std::isfinite(*seconds) || *seconds < 0.0 || *seconds > kLargestHours * 3600.0) {
            eng::Log::Warning("[Profile] The best time of " + std::string(ToString(t_PlayerClass)) +
                              " is out of range; the class shows no best time.");
            return std::nullopt;
        }
        return FormatSeconds(*seconds);
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[Profile] ") + error.what() + "; the class shows no best time.");
        return std::nullopt;
    }
}

ClassRecord ReadClass(const eng::SaveStore& t_Store, PlayerClass t_PlayerClass) {
    ClassRecord record;
    record.m_PlayerClass = t_PlayerClass;
    record.m_BestRank = BestRank(t_Store, t_PlayerClass);
    record.m_BestTime = BestTime(t_Store, t_PlayerClass);
    // A class is open if its own unlock key exists or the class before it has a rank key:
    // SURVIVOR's opens ASSAULT, and ASSAULT's opens HUNTER. Only the presence of the key counts,
    // so a rank that BestRank rejects still opens the next class.
    bool unlocked = HasKey(t_Store, Key(t_PlayerClass, SaveKeys::Profile::kUnlockedSuffix));
    if (t_PlayerClass == PlayerClass::SURVIVOR) unlocked = true;
    if (t_PlayerClass == PlayerClass::ASSAULT)
        unlocked = unlocked || HasKey(t_Store, Key(PlayerClass::SURVIVOR, SaveKeys::Profile::kRankSuffix));
    if (t_PlayerClass == PlayerClass::HUNTER)
        unlocked = unlocked || HasKey(t_Store, Key(PlayerClass::ASSAULT, SaveKeys::Profile::kRankSuffix));
    record.m_Unlocked = unlocked;
    return record;
}

}  // namespace

ProfileSummary ReadProfileSummary(const eng::SaveStore& t_Store) {
    ProfileSummary summary;
    // The answer is thrown away; the call is made only to see whether the file can be read.
    // Reading goes on after a failure, and the summary then comes out as a new player's, with just
    // SURVIVOR open.
    try {
        (void)t_Store.KeyExists(SaveKeys::Profile::kShownTutorial, kProfile);
    } catch (const eng::SaveError& error) {
        eng::Log::Error(std::string("[Profile] The profile cannot be read; it shows as new: ") + error.what());
    }
    for (const AchievmentType achievement : AllAchievements())
        if (HasKey(t_Store, LocalAchievementStore::AchievementKey(achievement)) &&
            LocalAchievementStore::IsUnlocked(t_Store, achievement))
            summary.m_Achievements.push_back(achievement);
    // A board without a readable record is left out altogether, so a reader must not expect an
    // entry for each board.
    for (const LeaderboardType board : AllLeaderboards())
        if (HasKey(t_Store, LocalAchievementStore::LeaderboardKey(board)))
            if (const std::optional<LeaderboardRecord> best = LocalAchievementStore::Best(t_Store, board))
                summary.m_Leaderboards.push_back(*best);
    for (const PlayerClass playerClass : kClasses) summary.m_Classes.push_back(ReadClass(t_Store, playerClass));
    return summary;
}

std::string ProfileSummaryToJson(const ProfileSummary& t_Summary) {
    // ordered_json keeps insertion order; the plain json type would sort the keys and put ASSAULT
    // before SURVIVOR.
    nlohmann::ordered_json out;
    // Set up as an empty array, so that a profile without achievements gives [] and not null; the
    // objects below are set up for the same reason.
    out["achievements"] = nlohmann::ordered_json::array();
    for (const AchievmentType achievement : t_Summary.m_Achievements)
        out["achievements"].push_back(std::string(ToString(achievement)));
    out["leaderboards"] = nlohmann::ordered_json::object();
    for (const LeaderboardRecord& record : t_Summary.m_Leaderboards)
        out["leaderboards"][std::string(ToString(record.m_Leaderboard))] = record.m_Best;
    out["classes"] = nlohmann::ordered_json::object();
    for (const ClassRecord& record : t_Summary.m_Classes) {
        nlohmann::ordered_json entry;
        entry["unlocked"] = record.m_Unlocked;
        // A missing rank or time is written as null instead of being dropped, so a class never
        // played reads {"unlocked":false,"rank":null,"time":null}, with true for SURVIVOR.
        entry["rank"] = record.m_BestRank ? nlohmann::ordered_json(std::string(ToString(*record.m_BestRank))) : nullptr;
        entry["time"] = record.m_BestTime ? nlohmann::ordered_json(*record.m_BestTime) : nullptr;
        out["classes"][std::string(ToString(record.m_PlayerClass))] = entry;
    }
    return out.dump();
}

}  // namespace qm
