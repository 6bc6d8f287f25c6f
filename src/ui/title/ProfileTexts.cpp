/*
 * Turns achievements, leaderboards and best values into the words a player reads. The functions
 * hold no state and call no one another, so they can be used in any order. Titles and descriptions
 * come from switches over the enums, with a fallback after each switch for a value that no case
 * names. Best values take one of two forms, a plain number or a clock time, depending on how the
 * board is ranked.
 */
#include "ui/title/ProfileTexts.hpp"

#include <cstdio>

#include "services/AchievementNames.hpp"

namespace qm {

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// newly added one.
std::string AchievementTitle(AchievmentType t_Achievement) {
    switch (t_Achievement) {
        case AchievmentType::SURVIVALIST_I: return "Survivalist I";
        case AchievmentType::SURVIVALIST_II: return "Survivalist II";
        case AchievmentType::SURVIVALIST_III: return "Survivalist III";
        case AchievmentType::SURVIVALIST_IV: return "Survivalist IV";
        case AchievmentType::YOURE_PRETTY_GOOD: return "You're Pretty Good";
        case AchievmentType::SPEEDRUNNER: return "Speedrunner";
        case AchievmentType::SURVIVOR: return "Survivor";
        case AchievmentType::ASSAULT: return "Assault";
        case AchievmentType::HUNTER: return "Hunter";
        case AchievmentType::TLDR: return "TL;DR";
        case AchievmentType::I_GIVE_UP: return "I Give Up";
        case AchievmentType::ZED_THEFT_AUTO: return "Zed Theft Auto";
        case AchievmentType::CQC_MASTER: return "CQC Master";
        case AchievmentType::LITERALLY_CRYING_RIGHT_NOW: return "Literally Crying Right Now";
        case AchievmentType::NINE_LIVES: return "Nine Lives";
        case AchievmentType::I_EAT_NAILS_FOR_BREAKFAST: return "I Eat Nails For Breakfast";
    }
    // A value without a case still gets a readable label, the name ToString gives it.
    return std::string(ToString(t_Achievement));
}

std::string AchievementDescription(AchievmentType t_Achievement) {
    switch (t_Achievement) {
        case AchievmentType::SURVIVALIST_I: return "Live through the first week";
        case AchievmentType::SURVIVALIST_II: return "Live through the second week";
        case AchievmentType::SURVIVALIST_III: return "Live through the third week";
        case AchievmentType::SURVIVALIST_IV: return "Live through all four weeks";
        case AchievmentType::YOURE_PRETTY_GOOD: return "Finish a run with rank A or S";
        case AchievmentType::SPEEDRUNNER: return "Finish a run with rank S";
        case AchievmentType::SURVIVOR: return "Survive all 28 days as Survivor";
        case AchievmentType::ASSAULT: return "Survive all 28 days as Assault";
        case AchievmentType::HUNTER: return "Survive all 28 days as Hunter";
        case AchievmentType::TLDR: return "Close the tutorial within 5 seconds";
        case AchievmentType::I_GIVE_UP: return "Give up from the options";
        case AchievmentType::ZED_THEFT_AUTO: return "Run over 15 enemies in one run";
        case AchievmentType::CQC_MASTER: return "Knife 50 enemies in one run";
        case AchievmentType::LITERALLY_CRYING_RIGHT_NOW: return "Fall on the very last day";
        case AchievmentType::NINE_LIVES: return "Finish a run using 9 heals or fewer";
        case AchievmentType::I_EAT_NAILS_FOR_BREAKFAST: return "Finish a run without an upgrade";
    }
    // Unlike the titles, a missing description falls back to an empty string, so the screen shows
    // nothing rather than an identifier.
    return "";
}

std::string LeaderboardTitle(LeaderboardType t_Leaderboard) {
    switch (t_Leaderboard) {
        case LeaderboardType::SURVIVOR_TIME: return "Survivor best time";
        case LeaderboardType::ASSAULT_TIME: return "Assault best time";
        case LeaderboardType::HUNTER_TIME: return "Hunter best time";
        case LeaderboardType::ENEMIES_DEFEATED: return "Enemies defeated";
        case LeaderboardType::KNIFE_KILLS: return "Knife kills";
        case LeaderboardType::ROAD_KILLS: return "Road kills";
        case LeaderboardType::HEALTH_USED: return "Healing items used";
        case LeaderboardType::SHOTS_FIRED: return "Shots fired";
    }
    return std::string(ToString(t_Leaderboard));
}

// The format rests on LowerIsBetter alone: a board it accepts is read as milliseconds, and the
// others print t_Best unchanged, negative values included.
std::string LeaderboardValueText(LeaderboardType t_Leaderboard, std::int64_t t_Best) {
    if (!LowerIsBetter(t_Leaderboard)) return std::to_string(t_Best);
    // Zero and negative times become 0, and division drops the fraction of a second. For example
    // 3723999 ms gives 3723 s: 3723 / 3600 = 1, 62 % 60 = 2 and 3723 % 60 = 3, so "01:02:03".
    const std::int64_t seconds = t_Best > 0 ? t_Best / 1000 : 0;
    char text[48];
    // Hours are not wrapped at 24, so 360000 s prints "100:00:00". The casts make the arguments
    // match %lld, since std::int64_t may be a plain long.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace qm
