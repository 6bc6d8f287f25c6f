#pragma once
// The calendar and the size of each day's level: which day and week it is, how large the maze
// grows (8 to 17 tiles a side), how many enemies it holds and how many item boxes it gets. The
// run controller keeps one of these, advances it with CalculateDay when a day is counted and
// sizes the day with SetLevelAttributes, and does the week's other work (level data, ambience,
// enemy pools, effects) itself when m_NewWeek is set. The values are those the run controller
// saves ("Day", "Week", "Enemy_Count", "Days_Per_Add_Enemy", "Level_Rows", "Level_Columns").
//
// With the initial values, a run develops (columns x rows, enemies, item boxes):
//   day 1: 9x9, 0, 0;  days 2-3: 10x9, 10x10, 1, 1;  days 4-7: 11x10 .. 12x12, 2, 1;
//   days 8-14: 13x12 .. 16x15, 2,3,3,3,4,4,4, 2;  days 15-21: 16x16, 17x16, then 17x17,
//   3,4,4,5,5,6,6, 3;  days 22-28: 17x17, 4 .. 10, 4.

namespace qm {

class LevelAttributes {
public:
    static constexpr int kMinimumMazeSide = 8;
    static constexpr int kMaximumMazeSide = 17;
    static constexpr int kDaysPerWeek = 7;
    static constexpr int kLastDay = 28;

    int m_Day = 1;
    int m_DayOfTheWeek = 1;
    int m_Week = 0;
    bool m_NewWeek = false;
    int m_LevelRows = 9;
    int m_LevelColumns = 9;
    int m_EnemyCount = 1;
    int m_DaysPerAddEnemy = 4;
    // The item boxes the maze places today (ItemMaster.SetItemBoxesPerWeek receives it).
    int m_ItemBoxesPerWeek = 1;

    // A new run: the class's initial values with the day set to 0, before the first day counts.
    static LevelAttributes NewRun();
    // The state of a new run on day t_Day (1-based) after that day's level attributes, reached
    // exactly as the run controller reaches it (day 1's attributes are applied twice).
    static LevelAttributes ForDay(int t_Day);

    // Counts the next day. Returns the number of the weekly survival achievement this day
    // unlocks (1 on day 8, 2 on day 15, 3 on day 22, 4 on day 29), or 0.
    int CalculateDay();
    // Sizes the current day: item boxes, maze growth, enemy count and, on the first day of a
    // week, the week's enemy count and pace.
    void SetLevelAttributes();
    // The level order's index of the current week (0 for week 1), clamped to the four weeks.
    int LevelOrderIndex() const;
};

}  // namespace qm
