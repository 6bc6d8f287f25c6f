#pragma once
// The daily run: one seed a day, taken from the date (UTC), so that everyone who plays on a day
// meets the same 28 mazes. The first attempt of a date is the one that counts; later ones are
// practice and say so. The profile (the Save file) remembers which dates were attempted and the
// best result of each date: a win before a death, then fewer seconds of play, then more days.
// Written straight into the stored profile, as the class records are: the run's own files come
// and go with the run.

#include <cstdint>
#include <optional>
#include <string>

#include "doors/RunStatistics.hpp"
#include "services/LocalDate.hpp"

namespace eng {
class SaveStore;
}

namespace qm {

// The run's seed of the daily run of t_Date.
std::uint64_t DailySeed(const LocalDate& t_Date);
// "Daily 2027-01-04", and " (practice)" after it for a later attempt: how the results and the
// shared text name a daily run.
std::string DailyLabel(const std::string& t_Date, bool t_Practice);

// The best result the profile keeps for one date.
struct DailyResult {
    bool won = false;
    double seconds = 0.0;  // play time
    int days = 0;          // days survived
    PlayerClass playerClass = PlayerClass::NONE;
    bool practice = false;

    // True when this result ranks above t_Other.
    bool BeatsOther(const DailyResult& t_Other) const;
};

// The result of a finished run, as the profile keeps it.
DailyResult DailyResultOf(const RunStatistics& t_Stats, bool t_Won);

// Whether t_Date's daily was attempted before (the next attempt is practice).
bool WasDailyAttempted(const eng::SaveStore& t_Store, const std::string& t_Date);
// Marks t_Date's daily as attempted, in the stored profile.
void MarkDailyAttempted(eng::SaveStore& t_Store, const std::string& t_Date);
// The best result kept for t_Date; none when there is none or it cannot be read (logged).
std::optional<DailyResult> StoredDailyBest(const eng::SaveStore& t_Store, const std::string& t_Date);
// Keeps t_Result as t_Date's best when there is none yet or it ranks above the stored one.
// Returns whether it was kept.
bool SaveDailyBest(eng::SaveStore& t_Store, const std::string& t_Date, const DailyResult& t_Result);

}  // namespace qm
