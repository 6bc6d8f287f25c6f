#pragma once
// What the statistics counted in one run, as one value: the results screen types these out and
// builds the shareable text from them, the title screen and the profile keep the best of them.

#include <string>

#include "doors/GameTypes.hpp"

namespace qm {

struct RunStatistics {
    PlayerClass m_PlayerClass = PlayerClass::SURVIVOR;
    // The run's current day number: 1 on the first day, 29 once day 28 is completed.
    int m_DaysSurvived = 0;
    // The play time in three parts: seconds 0 <= s < 60, whole minutes 0..59, whole hours.
    float m_PlaytimeSeconds = 0.0f;
    float m_PlaytimeMinutes = 0.0f;
    float m_PlaytimeHours = 0.0f;
    int m_PurchasedUpgrades = 0;
    int m_EnemiesDefeated = 0;
    int m_ShotsFired = 0;
    int m_KnifeKills = 0;
    int m_RoadKills = 0;
    int m_HealthItemsUsed = 0;
    int m_DamageTaken = 0;
    // Character name of the last enemy that hit the player.
    std::string m_KilledByEnemy = "UNKNOWN";
    bool m_Suicide = false;
    int m_Continues = 0;
    // The date ("2027-01-04") of a daily run; empty for any other run. A later attempt of the
    // same date is practice.
    std::string m_DailyDate;
    bool m_DailyPractice = false;

    bool operator==(const RunStatistics&) const = default;
};

}  // namespace qm
