/*
 * Keeps the best rank and best time of each class in the profile and opens the next class.
 * SaveHighscore reads each stored record through a helper that turns a missing or unreadable one
 * into none, then writes the run's value where that is none or beaten. Rank and time are judged
 * apart, so a rank that cannot be read does not keep the time from being compared. No state is
 * held between calls; all reads and writes go through the store passed in.
 */
#include "ui/results/ResultRecords.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "core/SaveFiles.hpp"
#include "core/SaveKeys.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "stats/BestTime.hpp"

namespace qm {

namespace {

constexpr const char* kProfile = SaveFiles::kProfile;

// The key is the class name with the suffix straight after it, so changing what ToString returns
// for a class would orphan its stored records.
std::string Key(PlayerClass t_PlayerClass, const char* t_Suffix) {
    return std::string(ToString(t_PlayerClass)) + t_Suffix;
}

double TotalSeconds(float t_Hours, float t_Minutes, float t_Seconds) {
    return static_cast<double>(t_Hours) * 3600.0 + static_cast<double>(t_Minutes) * 60.0 +
           static_cast<double>(t_Seconds);
}

// The stored best rank; none when there is none, or when it cannot be read (logged).
std::optional<GameRank> StoredRank(const eng::SaveStore& t_Store, const std::string& t_Key) {
    try {
        if (!t_Store.KeyExists(t_Key, kProfile)) return std::nullopt;
        return t_Store.ReadEnum<GameRank>(t_Key, kProfile);
    } catch (const eng::SaveError& error) {
        eng::Log::Warning("[GUIStatistics:SaveHighscore] The stored " + t_Key + " cannot be read (" + error.what() +
                          "); this run's rank replaces it.");
        return std::nullopt;
    }
}

// The stored best time in seconds; none when there is none, or when it cannot be read (logged).
std::optional<double> StoredTime(const eng::SaveStore& t_Store, PlayerClass t_PlayerClass) {
    try {
        const std::optional<double> seconds = ReadBestTime(t_Store, t_PlayerClass);
        // Every comparison with NaN is false and no play time is below a negative one, so without
        // this check such a stored value could never be beaten.
        if (seconds && (!std::isfinite(*seconds) || *seconds < 0.0)) {
            eng::Log::Warning("[GUIStatistics:SaveHighscore] The stored best time of " +
                              std::string(ToString(t_PlayerClass)) + " is no time; this run's time replaces it.");
            return std::nullopt;
        }
        return seconds;
    } catch (const eng::SaveError& error) {
        eng::Log::Warning("[GUIStatistics:SaveHighscore] The stored best time of " +
                          std::string(ToString(t_PlayerClass)) + " cannot be read (" + error.what() +
                          "); this run's time replaces it.");
        return std::nullopt;
    }
}

}  // namespace

void SaveHighscore(eng::SaveStore& t_Store, PlayerClass t_PlayerClass, GameRank t_Rank, const RunStatistics& t_Stats) {
    if (t_PlayerClass == PlayerClass::NONE || ToString(t_PlayerClass).empty()) {
        eng::Log::Warning("[GUIStatistics:SaveHighscore] The run names no class; no record is kept.");
        return;
    }
    const std::string rankKey = Key(t_PlayerClass, SaveKeys::Profile::kRankSuffix);
    const std::optional<GameRank> bestRank = StoredRank(t_Store, rankKey);
    // The comparison needs GameRank values that rise from worst to best.
    if (!bestRank || *bestRank <= t_Rank) t_Store.WriteEnum(rankKey, t_Rank, kProfile);

    const std::optional<double> bestTime = StoredTime(t_Store, t_PlayerClass);
    // 1 h 2 min 3 s becomes 3600 + 120 + 3 = 3723 seconds.
    const double runTime = TotalSeconds(t_Stats.m_PlaytimeHours, t_Stats.m_PlaytimeMinutes, t_Stats.m_PlaytimeSeconds);
    // The write runs only when the run's time wins, so the error is logged for a failed write and
    // not for a slower run; a tie at 3723 leaves the record alone.
    if ((!bestTime || runTime < *bestTime) && !WriteBestTime(t_Store, t_PlayerClass, runTime))
        eng::Log::Error("[GUIStatistics:SaveHighscore] The best time of " + std::string(ToString(t_PlayerClass)) +
                        " could not be stored; the last one is kept.");
}

void UnlockCharacters(eng::SaveStore& t_Store, PlayerClass t_PlayerClass) {
    // The key written belongs to the class being opened, not to the one played; completing the
    // same class again just writes true once more.
    switch (t_PlayerClass) {
        case PlayerClass::SURVIVOR:
            t_Store.Write(Key(PlayerClass::ASSAULT, SaveKeys::Profile::kUnlockedSuffix), true, kProfile);
            break;
        case PlayerClass::ASSAULT:
            t_Store.Write(Key(PlayerClass::HUNTER, SaveKeys::Profile::kUnlockedSuffix), true, kProfile);
            break;
        default: break;
    }
}

}  // namespace qm
