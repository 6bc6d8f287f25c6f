#pragma once
// The rank of a run: a completed run is graded by its play time, and every continue used costs
// one step, never below C. A run that did not get past day 28 has no rank.

#include "doors/GameTypes.hpp"
#include "doors/RunStatistics.hpp"

namespace qm {

// The last day of a run; m_DaysSurvived passes it only once that day is survived.
inline constexpr int kLastDayOfRun = 28;

GameRank CalculateRank(const RunStatistics& t_Statistics);

}  // namespace qm
