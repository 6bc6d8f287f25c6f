/*
 * Checks how the size, enemy count and calendar of a run grow from day to day. Each step calls
 * CalculateDay first, which moves the day on, and then SetLevelAttributes, which derives the level
 * from it.
 */
#include <gtest/gtest.h>

#include "../support/RunCalendar.hpp"
#include "run/LevelAttributes.hpp"

using namespace qm;

TEST(LevelAttributes, TheRunGrowsDayByDayAsDesigned) {
    // Step by step as the run controller goes, and by the day alone: both must agree.
    LevelAttributes run = LevelAttributes::NewRun();
    for (int day = 1; day <= 28; ++day) {
        run.CalculateDay();
        run.SetLevelAttributes();
        // A second call on day 1 must not make the level grow again.
        if (day == 1) run.SetLevelAttributes();
        const qmtest::CalendarDay& want = qmtest::CalendarOf(day);
        for (const LevelAttributes& a : {run, LevelAttributes::ForDay(day)}) {
            EXPECT_EQ(a.m_Day, day);
            EXPECT_EQ(a.m_LevelColumns, want.columns) << "day " << day;
            EXPECT_EQ(a.m_LevelRows, want.rows) << "day " << day;
            EXPECT_EQ(a.m_EnemyCount, want.enemies) << "day " << day;
            EXPECT_EQ(a.m_ItemBoxesPerWeek, want.boxes) << "day " << day;
            EXPECT_EQ(a.m_Week, want.week) << "day " << day;
            EXPECT_EQ(a.m_NewWeek, day % 7 == 1) << "day " << day;
            // Days of the week run from 1 to 7: day 7 gives 7 and day 8 gives 1 again.
            EXPECT_EQ(a.m_DayOfTheWeek, (day - 1) % 7 + 1) << "day " << day;
            EXPECT_EQ(a.LevelOrderIndex(), want.week - 1);
        }
    }
}

TEST(LevelAttributes, EachWeeksFirstDayUnlocksTheLastWeeksSurvival) {
    LevelAttributes run = LevelAttributes::NewRun();
    for (int day = 1; day <= 29; ++day) {
        const int unlocked = run.CalculateDay();
        run.SetLevelAttributes();
        // The return value is the number of the week just survived, or 0 on other days; day 29
        // reports the fourth week.
        const int expected = day == 8 ? 1 : day == 15 ? 2 : day == 22 ? 3 : day == 29 ? 4 : 0;
        EXPECT_EQ(unlocked, expected) << "day " << day;
    }
}

TEST(LevelAttributes, RestoredValuesOutsideTheirRangeAreBroughtBack) {
    // A resumed run carries its saved values; the growth clamps the maze and the week's pace.
    LevelAttributes a;
    a.m_Day = 28;
    a.m_Week = 4;
    a.m_LevelColumns = 40;
    a.m_LevelRows = 2;
    a.m_DaysPerAddEnemy = 0;
    a.CalculateDay();
    a.SetLevelAttributes();
    EXPECT_EQ(a.m_LevelColumns, 17);
    EXPECT_EQ(a.m_LevelRows, 8);
    EXPECT_EQ(a.m_DaysPerAddEnemy, 1);
    EXPECT_EQ(a.m_Week, 5);
    // Day 28 moves on to day 29 and week 5, but the index stays at 3, the last of four entries.
    EXPECT_EQ(a.LevelOrderIndex(), 3);
}
