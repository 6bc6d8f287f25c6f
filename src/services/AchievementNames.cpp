/*
 * Maps achievements, leaderboards and player classes to one another and to their names, and turns
 * a play time into milliseconds. The name tables are indexed by the enumerations' numbers, so
 * table order, enumeration order and the two count constants have to change together. Values that
 * match nothing come back as an empty name or an empty optional, which callers test before acting.
 */
#include "services/AchievementNames.hpp"

#include <cmath>

namespace qm {

namespace {

// The position is the enumeration's number, so a name inserted or moved here renames the
// achievements after it. Too many names do not compile, but too few leave empty entries at the
// end, which read as unknown values.
constexpr std::array<std::string_view, kAchievementCount> kAchievementNames{"SURVIVALIST_I",
                                                                            "SURVIVALIST_II",
                                                                            "SURVIVALIST_III",
                                                                            "SURVIVALIST_IV",
                                                                            "YOURE_PRETTY_GOOD",
                                                                            "SPEEDRUNNER",
                                                                            "SURVIVOR",
                                                                            "ASSAULT",
                                                                            "HUNTER",
                                                                            "TLDR",
                                                                            "I_GIVE_UP",
                                                                            "ZED_THEFT_AUTO",
                                                                            "CQC_MASTER",
                                                                            "LITERALLY_CRYING_RIGHT_NOW",
                                                                            "NINE_LIVES",
                                                                            "I_EAT_NAILS_FOR_BREAKFAST"};
// Indexed by number in the same way, with the three time boards first.
constexpr std::array<std::string_view, kLeaderboardCount> kLeaderboardNames{
    "SURVIVOR_TIME", "ASSAULT_TIME", "HUNTER_TIME", "ENEMIES_DEFEATED",
    "KNIFE_KILLS",   "ROAD_KILLS",   "HEALTH_USED", "SHOTS_FIRED"};

template <std::size_t N>
std::string_view Lookup(int t_Value, const std::array<std::string_view, N>& t_Names) {
    // The sign is tested before the cast, because -1 as an unsigned size would be a huge index.
    // The last valid value is N - 1.
    return t_Value >= 0 && static_cast<std::size_t>(t_Value) < N ? t_Names[static_cast<std::size_t>(t_Value)]
                                                                 : std::string_view{};
}

// A play time part beyond this many hours' worth is not a play time (and would not fit).
constexpr float kLargestHours = 1.0e6f;

}  // namespace

std::string_view ToString(AchievmentType t) { return Lookup(static_cast<int>(t), kAchievementNames); }
std::string_view ToString(LeaderboardType t) { return Lookup(static_cast<int>(t), kLeaderboardNames); }

// Casts the numbers from 0 to 15, which relies on the enumeration running from 0 without gaps.
std::array<AchievmentType, kAchievementCount> AllAchievements() {
    std::array<AchievmentType, kAchievementCount> all{};
    for (int i = 0; i < kAchievementCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<AchievmentType>(i);
    return all;
}

std::array<LeaderboardType, kLeaderboardCount> AllLeaderboards() {
    std::array<LeaderboardType, kLeaderboardCount> all{};
    for (int i = 0; i < kLeaderboardCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<LeaderboardType>(i);
    return all;
}

// NONE and any unlisted value give no achievement, so a new class completes nothing until it gets
// a case here.
std::optional<AchievmentType> CompletionAchievement(PlayerClass t_PlayerClass) {
    switch (t_PlayerClass) {
        case PlayerClass::SURVIVOR: return AchievmentType::SURVIVOR;
        case PlayerClass::ASSAULT: return AchievmentType::ASSAULT;
        case PlayerClass::HUNTER: return AchievmentType::HUNTER;
        default: return std::nullopt;
    }
}

std::optional<LeaderboardType> CompletionTimeLeaderboard(PlayerClass t_PlayerClass) {
    switch (t_PlayerClass) {
        case PlayerClass::SURVIVOR: return LeaderboardType::SURVIVOR_TIME;
        case PlayerClass::ASSAULT: return LeaderboardType::ASSAULT_TIME;
        case PlayerClass::HUNTER: return LeaderboardType::HUNTER_TIME;
        default: return std::nullopt;
    }
}

// A new time board has to be added to this list, or it counts as a board where the largest score
// is best. Values outside the enumeration give false as well.
bool LowerIsBetter(LeaderboardType t_Leaderboard) {
    return t_Leaderboard == LeaderboardType::SURVIVOR_TIME || t_Leaderboard == LeaderboardType::ASSAULT_TIME ||
           t_Leaderboard == LeaderboardType::HUNTER_TIME;
}

std::optional<std::int64_t> CompletionTimeMilliseconds(float t_Hours, float t_Minutes, float t_Seconds) {
    // Each part is converted to hours so that one limit serves all three: 3600 seconds are tested
    // as 1. The check comes before the casts below, since casting NaN or a number too large for
    // the integer type is undefined.
    for (const float part : {t_Hours, t_Minutes / 60.0f, t_Seconds / 3600.0f})
        if (!std::isfinite(part) || part < 0.0f || part > kLargestHours) return std::nullopt;
    const float wholeSeconds = std::floor(t_Seconds);
    // Keep the float arithmetic: above 16777216, about 4.66 hours in milliseconds, a 32-bit float
    // no longer holds every whole number, so integers or doubles could give a different score.
    const auto hours = static_cast<std::int64_t>(t_Hours * 3600000.0f);
    const auto minutes = static_cast<std::int64_t>(t_Minutes * 60000.0f);
    const std::int64_t seconds = static_cast<std::int64_t>(wholeSeconds) * 1000;
    // Only the part below one second is scaled here. For 1 h 2 min 3.5 s the sum is 3600000 +
    // 120000 + 3000 + 500 = 3723500.
    const auto fraction = static_cast<std::int64_t>((t_Seconds - wholeSeconds) * 1000.0f);
    return hours + minutes + seconds + fraction;
}

}  // namespace qm
