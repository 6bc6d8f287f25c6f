/*
 * Steps a run's calendar and level size one day at a time. CalculateDay must come first, because
 * SetLevelAttributes reads the day, week and new-week flag it leaves behind. From day 2 each
 * sizing builds on the previous one, so a repeated call grows the maze again; ForDay therefore
 * replays every day from the start.
 */
#include "run/LevelAttributes.hpp"

#include <algorithm>

namespace qm {

LevelAttributes LevelAttributes::NewRun() {
    LevelAttributes attributes;
    attributes.m_Day = 0;
    return attributes;
}

LevelAttributes LevelAttributes::ForDay(int t_Day) {
    LevelAttributes attributes = NewRun();
    // The first level start sizes day 1 once before its delayed start and once inside it.
    attributes.CalculateDay();
    attributes.SetLevelAttributes();
    attributes.SetLevelAttributes();
    while (attributes.m_Day < t_Day) {
        attributes.CalculateDay();
        attributes.SetLevelAttributes();
    }
    return attributes;
}

int LevelAttributes::CalculateDay() {
    ++m_Day;
    // Day 7 gives remainder 0 and becomes 7; day 8 gives 1 and opens week 8 / 7 + 1 = 2.
    m_DayOfTheWeek = m_Day % kDaysPerWeek;
    if (m_DayOfTheWeek == 0) m_DayOfTheWeek = kDaysPerWeek;
    if (m_DayOfTheWeek != 1) {
        m_NewWeek = false;
        return 0;
    }
    m_Week = m_Day / kDaysPerWeek + 1;
    m_NewWeek = true;
    return m_Day / kDaysPerWeek;
}

void LevelAttributes::SetLevelAttributes() {
    m_ItemBoxesPerWeek = m_Day == 1 ? 0 : m_Week;

    if (m_Day >= 2) {
        if (m_LevelRows == m_LevelColumns)
            ++m_LevelColumns;
        else
            ++m_LevelRows;
        m_LevelColumns = std::clamp(m_LevelColumns, kMinimumMazeSide, kMaximumMazeSide);
        m_LevelRows = std::clamp(m_LevelRows, kMinimumMazeSide, kMaximumMazeSide);
    }

    if (m_Day == 2) m_EnemyCount = 1;
    // A pace below one would divide by zero; the week's pace is clamped the same way below.
    if (m_DaysPerAddEnemy >= 1 && m_Day % m_DaysPerAddEnemy == 0) ++m_EnemyCount;

    // Runs after the daily increase and overwrites it: day 8 first counts up to 3 enemies, then
    // week 2 sets 2 and shortens the pace from 4 days to 3.
    if (m_NewWeek) {
        if (m_Week <= 3) {
            m_EnemyCount = m_Week == 1 ? 0 : m_Week;
            if (m_Week >= 2) --m_DaysPerAddEnemy;
        } else {
            m_EnemyCount = m_Week;
            --m_DaysPerAddEnemy;
        }
        m_DaysPerAddEnemy = std::clamp(m_DaysPerAddEnemy, 1, kDaysPerWeek);
    }
}

int LevelAttributes::LevelOrderIndex() const { return std::clamp(m_Week - 1, 0, 3); }

}  // namespace qm
