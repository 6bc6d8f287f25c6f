#pragma once
// The statistics' door (StatTracker): what happens in a run is counted here, and a finished run
// is turned into a rank. The run controller reports days and runs the play-time clock; the
// player, its mover and its gun report shots, knife kills, heals, damage and a give-up; enemies
// report deaths, road kills and who last hurt the player; the item master reports a spent
// upgrade. The null object counts nothing and names no class.

#include <string>

#include "doors/GameTypes.hpp"
#include "doors/RunStatistics.hpp"

namespace qm {

class IStatTracker {
public:
    virtual ~IStatTracker() = default;
    static IStatTracker& Null();

    // m_PlayerClass: the class chosen for this run; NONE when nobody chose.
    virtual PlayerClass GetPlayerClass() const = 0;
    // The run controller names the run's class at start-up.
    virtual void SetPlayerClass(PlayerClass t_PlayerClass) = 0;
    // The run controller names the date of a daily run as it starts one (t_Practice: a later
    // attempt of the date); the results and the shared text name it.
    virtual void SetDailyRun(const std::string& t_Date, bool t_Practice) = 0;
    virtual void SetDaysSurvived(int t_Days) = 0;
    virtual void StartClock() = 0;
    virtual void StopClock() = 0;
    // Whether play time is running (m_ClockActive).
    virtual bool IsClockActive() const = 0;

    virtual void ShotFired() = 0;
    virtual void KnifeKill() = 0;
    virtual void HealthUsed() = 0;
    virtual void DamageTaken(int t_DamageAmount) = 0;
    virtual void Suicide() = 0;
    // A medkit turned the give-up into a heal: the run goes on, and its end is not the player's.
    virtual void SuicidePrevented() = 0;
    virtual void EnemyDefeated() = 0;
    virtual void RoadKill() = 0;
    virtual void SetKilledByEnemy(const std::string& t_KilledByEnemyName) = 0;
    virtual void UpgradePurchased() = 0;
    virtual void UsedContinue() = 0;
    virtual GameRank GetRank() = 0;
    // Every counter of the run, for the results screen.
    virtual RunStatistics GetStatistics() const = 0;

    virtual void CacheState() = 0;
    virtual void LoadState() = 0;
    // Stores the play time straight into the Run file (when the application quits).
    virtual void SavePlaytime() = 0;
};

class NullStatTracker : public IStatTracker {
public:
    PlayerClass GetPlayerClass() const override { return PlayerClass::NONE; }
    void SetPlayerClass(PlayerClass) override {}
    void SetDailyRun(const std::string&, bool) override {}
    void SetDaysSurvived(int) override {}
    void StartClock() override {}
    void StopClock() override {}
    bool IsClockActive() const override { return false; }
    void ShotFired() override {}
    void KnifeKill() override {}
    void HealthUsed() override {}
    void DamageTaken(int) override {}
    void Suicide() override {}
    void SuicidePrevented() override {}
    void EnemyDefeated() override {}
    void RoadKill() override {}
    void SetKilledByEnemy(const std::string&) override {}
    void UpgradePurchased() override {}
    void UsedContinue() override {}
    GameRank GetRank() override { return GameRank::NONE; }
    RunStatistics GetStatistics() const override {
        RunStatistics none;
        none.m_PlayerClass = PlayerClass::NONE;
        return none;
    }
    void CacheState() override {}
    void LoadState() override {}
    void SavePlaytime() override {}
};

inline IStatTracker& IStatTracker::Null() {
    static NullStatTracker s_Null;
    return s_Null;
}

}  // namespace qm
