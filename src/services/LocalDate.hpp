#pragma once
// A calendar day on the player's own clock, as the local leaderboards date their records. The
// source of "today" is passed in wherever a date is taken, so that tests choose the day.

#include <functional>
#include <optional>
#include <string>

namespace qm {

struct LocalDate {
    int m_Year = 1970;
    int m_Month = 1;
    int m_Day = 1;

    // 20250314 for 14 March 2025: how a date is kept in the profile.
    int ToNumber() const { return m_Year * 10000 + m_Month * 100 + m_Day; }
    // None unless the number names a real day of a year 1970..9999.
    static std::optional<LocalDate> FromNumber(int t_Number);
    // "2025-03-14".
    std::string ToString() const;
    // The date "YYYY-MM-DD" names; none for anything else, or a day no calendar has.
    static std::optional<LocalDate> Parse(const std::string& t_Text);

    bool operator==(const LocalDate&) const = default;
};

using DateSource = std::function<LocalDate()>;

// Today on the system clock, in the local time zone.
LocalDate TodayLocal();
// Today on the system clock in UTC: the day of the daily run, the same for every player.
LocalDate TodayUtc();

}  // namespace qm
