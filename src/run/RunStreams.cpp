#include "run/RunStreams.hpp"

#include "engine/base/Random.hpp"

namespace qm {

namespace {
// Part numbers: the days are 1 to 28, the level order takes one no day can have, and a restart
// draws from its day's seed.
constexpr std::uint64_t kLevelOrderPart = 1000;
constexpr std::uint64_t kRestartPart = 1;
}  // namespace

std::uint64_t LevelOrderSeed(std::uint64_t t_RunSeed) { return eng::Random::DeriveSeed(t_RunSeed, kLevelOrderPart); }

std::uint64_t DayMazeSeed(std::uint64_t t_RunSeed, int t_Day) {
    return eng::Random::DeriveSeed(t_RunSeed, static_cast<std::uint64_t>(t_Day));
}

std::uint64_t RestartMazeSeed(std::uint64_t t_RunSeed, int t_Day) {
    return eng::Random::DeriveSeed(DayMazeSeed(t_RunSeed, t_Day), kRestartPart);
}

}  // namespace qm
