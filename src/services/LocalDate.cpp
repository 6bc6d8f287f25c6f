/*
 * Converts calendar days between their parts, the yyyymmdd number and the "YYYY-MM-DD" text, and
 * reads today from the system clock. Parse turns its digits into the number and leaves the
 * calendar check to FromNumber.
 */
#include "services/LocalDate.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace qm {

std::optional<LocalDate> LocalDate::FromNumber(int t_Number) {
    const int year = t_Number / 10000;
    const int month = t_Number / 100 % 100;
    const int day = t_Number % 100;
    // This range check also keeps negative parts out of the unsigned casts below.
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // ok() knows month lengths and leap years: 20240229 passes, 20250229 does not.
    if (!date.ok()) return std::nullopt;
    return LocalDate{year, month, day};
}

std::string LocalDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", m_Year, m_Month, m_Day);
    return text;
}

std::optional<LocalDate> LocalDate::Parse(const std::string& t_Text) {
    // The fixed length leaves eight digits, at most 99999999, so number cannot overflow an int.
    if (t_Text.size() != 10 || t_Text[4] != '-' || t_Text[7] != '-') return std::nullopt;
    int number = 0;
    for (std::size_t i = 0; i < t_Text.size(); ++i) {
        if (i == 4 || i == 7) continue;
        if (t_Text[i] < '0' || t_Text[i] > '9') return std::nullopt;
        number = number * 10 + (t_Text[i] - '0');
    }
    return FromNumber(number);
}

LocalDate TodayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (gmtime_r(&now, &utc) == nullptr) return LocalDate{};
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 2 mean March 2025.
    return LocalDate{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

LocalDate TodayLocal() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return LocalDate{};
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace qm
