/*
 * Derives the daily run's seed from its date and keeps each date's attempt mark and best result in
 * the profile, under keys that contain the date. A finished run becomes a DailyResult through
 * DailyResultOf, and SaveDailyBest compares it with the stored one before writing it as a single
 * line of text. WasDailyAttempted has to be asked before MarkDailyAttempted is called, or the
 * first attempt would already look like practice. Profile read errors are logged and treated as
 * nothing stored.
 */
#include "services/DailyRun.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/SaveFiles.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/store/SaveStore.hpp"

namespace qm {

namespace {

constexpr const char* kProfile = SaveFiles::kProfile;
// A number no other part of a run's seeds uses, so that the daily's seed is not simply the date.
constexpr std::uint64_t kDailyPart = 0xDA11;

std::string AttemptedKey(const std::string& t_Date) { return "Daily_" + t_Date + "_Attempted"; }
std::string BestKey(const std::string& t_Date) { return "Daily_" + t_Date + "_Best"; }

double TotalSeconds(const RunStatistics& t_Stats) {
    return static_cast<double>(t_Stats.m_PlaytimeHours) * 3600.0 +
           static_cast<double>(t_Stats.m_PlaytimeMinutes) * 60.0 + static_cast<double>(t_Stats.m_PlaytimeSeconds);
}

// "win 1234.500 28 SURVIVOR counted": one value, so that a best is never half written.
std::string Encode(const DailyResult& t_Result) {
    char seconds[32];
    // Stored times are rounded to milliseconds, so a later result is compared with the rounded
    // value, not the one originally played.
    std::snprintf(seconds, sizeof seconds, "%.3f", t_Result.seconds);
    return std::string(t_Result.won ? "win" : "dead") + " " + seconds + " " + std::to_string(t_Result.days) + " " +
           std::string(ToString(t_Result.playerClass)) + " " + (t_Result.practice ? "practice" : "counted");
}

// Reads the five words back in the order Encode writes them, so the two must change together. A
// missing word, an unknown result or class, or a negative number rejects the whole text rather
// than giving a half-filled result.
std::optional<DailyResult> Decode(const std::string& t_Text) {
    std::istringstream in(t_Text);
    std::string result, playerClass, counted;
    DailyResult decoded;
    if (!(in >> result >> decoded.seconds >> decoded.days >> playerClass >> counted)) return std::nullopt;
    if ((result != "win" && result != "dead") || (counted != "practice" && counted != "counted")) return std::nullopt;
    const auto parsed = ParsePlayerClass(playerClass);
    if (!parsed || decoded.seconds < 0.0 || decoded.days < 0) return std::nullopt;
    decoded.won = result == "win";
    decoded.playerClass = *parsed;
    decoded.practice = counted == "practice";
    return decoded;
}

}  // namespace

// 2027-01-04 becomes 20270104 before it is mixed with kDailyPart. Changing either input changes
// the seed of every date, and players on different builds would no longer share mazes.
std::uint64_t DailySeed(const LocalDate& t_Date) {
    return eng::Random::DeriveSeed(static_cast<std::uint64_t>(t_Date.ToNumber()), kDailyPart);
}

std::string DailyLabel(const std::string& t_Date, bool t_Practice) {
    return "Daily " + t_Date + (t_Practice ? " (practice)" : "");
}

// A win in 1500 seconds beats any death, and a win in 1200 beats that one. Days decide only when
// the seconds are exactly equal, and a full tie returns false, so the result stored first stays.
bool DailyResult::BeatsOther(const DailyResult& t_Other) const {
    if (won != t_Other.won) return won;
    if (seconds != t_Other.seconds) return seconds < t_Other.seconds;
    return days > t_Other.days;
}

DailyResult DailyResultOf(const RunStatistics& t_Stats, bool t_Won) {
    DailyResult result;
    result.won = t_Won;
    result.seconds = TotalSeconds(t_Stats);
    // Days completed, as the results count them.
    result.days = t_Won ? 28 : std::max(0, t_Stats.m_DaysSurvived - 1);
    result.playerClass = t_Stats.m_PlayerClass;
    result.practice = t_Stats.m_DailyPractice;
    return result;
}

bool WasDailyAttempted(const eng::SaveStore& t_Store, const std::string& t_Date) {
    try {
        return t_Store.Read<bool>(AttemptedKey(t_Date), false, kProfile);
    } catch (const eng::SaveError& error) {
        // A profile that cannot be read is set aside elsewhere; this attempt counts.
        eng::Log::Warning(std::string("[DailyRun] The profile cannot be read (") + error.what() + "); the attempt of " +
                          t_Date + " counts.");
        return false;
    }
}

void MarkDailyAttempted(eng::SaveStore& t_Store, const std::string& t_Date) {
    t_Store.Write(AttemptedKey(t_Date), true, kProfile);
}

std::optional<DailyResult> StoredDailyBest(const eng::SaveStore& t_Store, const std::string& t_Date) {
    try {
        const std::string text = t_Store.Read<std::string>(BestKey(t_Date), std::string(), kProfile);
        // The empty default stands for a date without a best, which is normal and so not logged.
        if (text.empty()) return std::nullopt;
        const std::optional<DailyResult> stored = Decode(text);
        if (!stored)
            eng::Log::Warning("[DailyRun] The stored best of " + t_Date + " (\"" + text +
                              "\") cannot be read; the next result replaces it.");
        return stored;
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[DailyRun] The stored best of ") + t_Date + " cannot be read (" + error.what() +
                          "); the next result replaces it.");
        return std::nullopt;
    }
}

bool SaveDailyBest(eng::SaveStore& t_Store, const std::string& t_Date, const DailyResult& t_Result) {
    const std::optional<DailyResult> stored = StoredDailyBest(t_Store, t_Date);
    // A best that could not be read arrives here as none, so any new result overwrites it.
    if (stored && !t_Result.BeatsOther(*stored)) return false;
    return t_Store.Write(BestKey(t_Date), Encode(t_Result), kProfile);
}

}  // namespace qm
