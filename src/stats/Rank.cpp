#include "stats/Rank.hpp"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// The base rank of a completed run, from whole minutes (seconds do not count).
int BaseRankValue(const RunStatistics& t_Statistics) {
    if (t_Statistics.m_PlaytimeHours > 0.0f) return static_cast<int>(GameRank::C);
    const float minutes = std::floor(t_Statistics.m_PlaytimeMinutes);
    if (minutes > 25.0f) return static_cast<int>(GameRank::C);
    if (minutes > 20.0f) return static_cast<int>(GameRank::B);
    if (minutes > 15.0f) return static_cast<int>(GameRank::A);
    return static_cast<int>(GameRank::S);
}

}  // namespace

GameRank CalculateRank(const RunStatistics& t_Statistics) {
    if (t_Statistics.m_DaysSurvived <= kLastDayOfRun) return GameRank::NONE;
    // Wide arithmetic: a damaged continue count must not overflow the subtraction.
    const long long value = static_cast<long long>(BaseRankValue(t_Statistics)) - t_Statistics.m_Continues;
    return static_cast<GameRank>(
        std::clamp<long long>(value, static_cast<long long>(GameRank::C), static_cast<long long>(GameRank::S)));
}

}  // namespace qm
