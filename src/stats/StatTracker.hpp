#pragma once
// The statistics of a run (StatTracker): the counters every part of the game reports, the
// play-time clock and the rank of a finished run.
//
// One tracker exists at a time, reached through m_Instance, and it outlives scene changes so that
// the result scenes find the run that just ended. It is the reverse of the other coordinators: a
// tracker created while another exists replaces it (the old one's object is destroyed), so each
// load of the game scene starts a run's counters from zero. Put it on a root object of its own:
// that whole object is kept across loads, and destroyed when a newer tracker arrives.
//
// The clock runs on the game's scaled time: every frame while it runs, the frame's scaled delta
// is added to the seconds, and a full minute (then a full hour) carries over, one per frame.
// Nothing starts it by itself; the run controller starts it when play runs (a level start, a
// restarted level, a resumed day) and stops it on every way out of play.
//
// Saving: CacheState writes the counters into the cached Run file, committed with the run's
// next save point; SavePlaytime stores the three play-time keys straight into the stored Run file
// when the application quits; LoadState reads them back on a resume. The class, the give-up
// flag and the rank are not saved. A resume takes the class from the run's Player file, which
// names it: LoadState runs before the resumed player is made, and the run controller asks the
// tracker which class to make, so a resumed run keeps its class, and the results screen, which
// opens after the run's files are gone, unlocks after the class that was really played. The tracker deletes nothing:
// the Run file goes as a whole with the run's files.
//
// The give-up achievement is reported through m_AchievementMaster, the one door it holds: the
// achievements front also outlives scene changes, while the game scene's other subsystems do not,
// so a set of the scene's doors would dangle once the results scene opens.

#include <string>

#include "core/SaveFiles.hpp"
#include "core/SaveKeys.hpp"
#include "doors/Door.hpp"
#include "doors/IAchievementMaster.hpp"
#include "doors/ISaveable.hpp"
#include "doors/IStatTracker.hpp"
#include "doors/RunStatistics.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class SaveStore;
}

namespace qm {

class StatTracker final : public eng::Component, public IStatTracker, public ISaveable {
public:
    static inline StatTracker* m_Instance = nullptr;

    static constexpr const char* kRunFile = SaveFiles::kRun;
    static constexpr const char* kPlayerFile = SaveFiles::kPlayer;
    static constexpr const char* kPlayerClassKey = SaveKeys::Player::kPlayerClass;
    static constexpr const char* kContinuesKey = SaveKeys::Run::kContinues;
    static constexpr const char* kDaysSurvivedKey = SaveKeys::Run::kDaysSurvived;
    static constexpr const char* kSecondsKey = SaveKeys::Run::kPlayTimeSeconds;
    static constexpr const char* kMinutesKey = SaveKeys::Run::kPlayTimeMinutes;
    static constexpr const char* kHoursKey = SaveKeys::Run::kPlayTimeHours;
    static constexpr const char* kUpgradesPurchasedKey = SaveKeys::Run::kUpgradesPurchased;
    static constexpr const char* kEnemiesDefeatedKey = SaveKeys::Run::kEnemiesDefeated;
    static constexpr const char* kShotsFiredKey = SaveKeys::Run::kShotsFired;
    static constexpr const char* kKnifeKillsKey = SaveKeys::Run::kKnifeKills;
    static constexpr const char* kRoadKillsKey = SaveKeys::Run::kRoadKills;
    static constexpr const char* kHealthItemsUsedKey = SaveKeys::Run::kHealthItemsUsed;
    static constexpr const char* kDamageTakenKey = SaveKeys::Run::kDamageTaken;
    static constexpr const char* kKilledByKey = SaveKeys::Run::kKilledBy;
    static constexpr const char* kDailyDateKey = SaveKeys::Run::kDailyDate;
    static constexpr const char* kDailyPracticeKey = SaveKeys::Run::kDailyPractice;

    Door<IAchievementMaster> m_AchievementMaster;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Adds one frame of scaled time while the clock runs (Update passes the world's delta).
    void AdvanceClock(float t_ScaledDelta);

    PlayerClass GetPlayerClass() const override { return m_Stats.m_PlayerClass; }
    void SetPlayerClass(PlayerClass t_PlayerClass) override { m_Stats.m_PlayerClass = t_PlayerClass; }
    void SetDailyRun(const std::string& t_Date, bool t_Practice) override {
        m_Stats.m_DailyDate = t_Date;
        m_Stats.m_DailyPractice = t_Practice;
    }
    void SetDaysSurvived(int t_Days) override { m_Stats.m_DaysSurvived = t_Days; }
    void StartClock() override { m_ClockActive = true; }
    void StopClock() override { m_ClockActive = false; }
    bool IsClockActive() const override { return m_ClockActive; }

    void ShotFired() override { ++m_Stats.m_ShotsFired; }
    void KnifeKill() override { ++m_Stats.m_KnifeKills; }
    void HealthUsed() override { ++m_Stats.m_HealthItemsUsed; }
    void DamageTaken(int t_DamageAmount) override { m_Stats.m_DamageTaken += t_DamageAmount; }
    // The run ends by the player's own hand: flagged, the give-up achievement reported, and the
    // counters cached for the save that follows.
    void Suicide() override;
    void SuicidePrevented() override { m_Stats.m_Suicide = false; }
    void EnemyDefeated() override { ++m_Stats.m_EnemiesDefeated; }
    void RoadKill() override { ++m_Stats.m_RoadKills; }
    void SetKilledByEnemy(const std::string& t_KilledByEnemyName) override {
        m_Stats.m_KilledByEnemy = t_KilledByEnemyName;
    }
    void UpgradePurchased() override { ++m_Stats.m_PurchasedUpgrades; }
    void UsedContinue() override;

    // Computes m_Rank from the counters; GetRank recomputes it and returns it.
    void CalculateRank();
    GameRank GetRank() override;
    RunStatistics GetStatistics() const override { return m_Stats; }
    // The counters are readable and writable as a whole (a results preview, tests).
    void SetStatistics(const RunStatistics& t_Statistics) { m_Stats = t_Statistics; }

    void CacheState() override;
    // Restores the saved counters when the stored Run file holds "Days_Survived"; otherwise the
    // current values stay. Every key is then required: a missing key, a value of the wrong type or
    // a damaged file throws eng::SaveError (the resume turns that into its broken-save handling),
    // and nothing is changed.
    void LoadState() override;
    // The tracker keeps no keys of its own to delete.
    void DeleteState() override {}
    // Stores the play time straight into the stored Run file. Only a run that is stored has a
    // play time to keep: without a stored run (none yet, or already ended) nothing is written.
    void SavePlaytime() override;

private:
    // The class the stored Player file names; t_Current when it names none (a class outside the
    // three is logged and left alone).
    static PlayerClass StoredPlayerClass(const eng::SaveStore& t_Store, PlayerClass t_Current);

    RunStatistics m_Stats;
    GameRank m_Rank = GameRank::NONE;
    bool m_ClockActive = false;
};

}  // namespace qm
