#pragma once
// What the player's profile holds, read in one go for the achievements screens and the
// `achievements` command: the unlocked achievements, the best value (and its date) of every
// board that has one, and per class whether it can be chosen, its best rank and best time.
//
// A class counts as unlocked the way the character select shows it: SURVIVOR always; ASSAULT
// once its "_Unlocked" key exists or SURVIVOR has a best rank; HUNTER once its key exists or
// ASSAULT has a best rank. A best time exists when the class's "_Hours" key does (missing parts
// count 0). Reading never changes the store; a value that cannot be used is logged and left out,
// and a damaged profile reads as a fresh one.

#include <optional>
#include <string>
#include <vector>

#include "doors/GameTypes.hpp"
#include "doors/IAchievementMaster.hpp"
#include "services/LocalAchievementStore.hpp"

namespace eng {
class SaveStore;
}

namespace qm {

struct ClassRecord {
    PlayerClass m_PlayerClass = PlayerClass::SURVIVOR;
    bool m_Unlocked = false;
    std::optional<GameRank> m_BestRank;
    std::optional<std::string> m_BestTime;  // "HH:MM:SS"

    bool operator==(const ClassRecord&) const = default;
};

struct ProfileSummary {
    std::vector<AchievmentType> m_Achievements;     // in the order of their numbers
    std::vector<LeaderboardRecord> m_Leaderboards;  // only boards with a record, in order
    std::vector<ClassRecord> m_Classes;             // SURVIVOR, ASSAULT, HUNTER
};

ProfileSummary ReadProfileSummary(const eng::SaveStore& t_Store);

// One line of JSON:
// {"achievements":["SURVIVALIST_I",...],"leaderboards":{"ENEMIES_DEFEATED":N,...},
//  "classes":{"SURVIVOR":{"unlocked":true,"rank":"B"|null,"time":"00:21:13"|null},...}}
// Time boards hold milliseconds.
std::string ProfileSummaryToJson(const ProfileSummary& t_Summary);

}  // namespace qm
