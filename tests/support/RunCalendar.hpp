#pragma once
// The 28 days of a run as designed, with the run controller's initial values: each day's maze
// size, the enemies placed, the item boxes and the week. The calendar's own tests and the run
// controller's tests both check against this one table.

#include <array>
#include <cstddef>

namespace qmtest {

struct CalendarDay {
    int columns, rows, enemies, boxes, week;
};

inline constexpr std::array<CalendarDay, 28> kRunCalendar{{
    {9, 9, 0, 0, 1},   {10, 9, 1, 1, 1},  {10, 10, 1, 1, 1}, {11, 10, 2, 1, 1},  {11, 11, 2, 1, 1}, {12, 11, 2, 1, 1},
    {12, 12, 2, 1, 1}, {13, 12, 2, 2, 2}, {13, 13, 3, 2, 2}, {14, 13, 3, 2, 2},  {14, 14, 3, 2, 2}, {15, 14, 4, 2, 2},
    {15, 15, 4, 2, 2}, {16, 15, 4, 2, 2}, {16, 16, 3, 3, 3}, {17, 16, 4, 3, 3},  {17, 17, 4, 3, 3}, {17, 17, 5, 3, 3},
    {17, 17, 5, 3, 3}, {17, 17, 6, 3, 3}, {17, 17, 6, 3, 3}, {17, 17, 4, 4, 4},  {17, 17, 5, 4, 4}, {17, 17, 6, 4, 4},
    {17, 17, 7, 4, 4}, {17, 17, 8, 4, 4}, {17, 17, 9, 4, 4}, {17, 17, 10, 4, 4},
}};

// The day's entry, day 1 first.
inline constexpr const CalendarDay& CalendarOf(int t_Day) { return kRunCalendar[static_cast<std::size_t>(t_Day - 1)]; }

}  // namespace qmtest
