/*
 * Keeps the statistics of the current run and moves them between memory and the store. The tracker
 * outlives scene changes, and a newer one in the same world takes the place of the older. While
 * the clock is active, Update adds play time each frame. CacheState puts the run's values in the
 * store's cache, LoadState brings a stored run back, and SavePlaytime writes just the play time
 * straight to the file. The rank is worked out from the statistics when asked for.
 */
#include "stats/StatTracker.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "stats/Rank.hpp"

namespace qm {

namespace {

constexpr float kSecondsPerMinute = 60.0f;
constexpr float kMinutesPerHour = 60.0f;

}  // namespace

void StatTracker::Awake() {
    // Only a tracker of this world is this world's to destroy (tests run several worlds).
    if (m_Instance != nullptr && m_Instance != this && &m_Instance->GetWorld() == &GetWorld())
        GetWorld().Destroy(m_Instance->GetGameObject());
    // Set only after the check above, which still needs the previous instance.
    m_Instance = this;
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void StatTracker::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

void StatTracker::Update() {
    if (m_ClockActive) AdvanceClock(GetWorld().GetTime().DeltaTime());
}

void StatTracker::AdvanceClock(float t_ScaledDelta) {
    // Written as a negated comparison so that a NaN delta is refused as well; added once, it would
    // spoil the play time for good.
    if (!m_ClockActive || !(t_ScaledDelta > 0.0f)) return;
    m_Stats.m_PlaytimeSeconds += t_ScaledDelta;
    if (m_Stats.m_PlaytimeSeconds >= kSecondsPerMinute) {
        m_Stats.m_PlaytimeSeconds -= kSecondsPerMinute;
        m_Stats.m_PlaytimeMinutes += 1.0f;
    }
    // Comes after the seconds' carry so that both can happen in one call: 59 minutes 59.9 seconds
    // plus 0.2 becomes 1 hour, 0 minutes and about 0.1 seconds.
    if (m_Stats.m_PlaytimeMinutes >= kMinutesPerHour) {
        m_Stats.m_PlaytimeMinutes -= kMinutesPerHour;
        m_Stats.m_PlaytimeHours += 1.0f;
    }
}

// The flag itself is not among the keys CacheState writes; it lives in memory only.
void StatTracker::Suicide() {
    m_Stats.m_Suicide = true;
    m_AchievementMaster->UnlockAchievment(AchievmentType::I_GIVE_UP);
    CacheState();
}

// Going on takes back an earlier suicide. Each continue also lowers the rank by a step: a
// completed run of 18 minutes is an A, with one continue a B.
void StatTracker::UsedContinue() {
    m_Stats.m_Suicide = false;
    ++m_Stats.m_Continues;
}

// The qm:: is needed, as the member of the same name would otherwise hide the free function.
void StatTracker::CalculateRank() { m_Rank = qm::CalculateRank(m_Stats); }

// Works the rank out anew on each call, so it follows continues and play time that changed since
// the last one.
GameRank StatTracker::GetRank() {
    CalculateRank();
    return m_Rank;
}

// The keys and their types must match what LoadState reads, so a new statistic needs a line in
// both. The player class is not written here; LoadState takes it from the player file.
void StatTracker::CacheState() {
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    constexpr eng::Location cache = eng::Location::Cache;
    store.Write(kContinuesKey, m_Stats.m_Continues, kRunFile, cache);
    store.Write(kDaysSurvivedKey, m_Stats.m_DaysSurvived, kRunFile, cache);
    store.Write(kSecondsKey, m_Stats.m_PlaytimeSeconds, kRunFile, cache);
    store.Write(kMinutesKey, m_Stats.m_PlaytimeMinutes, kRunFile, cache);
    store.Write(kHoursKey, m_Stats.m_PlaytimeHours, kRunFile, cache);
    store.Write(kUpgradesPurchasedKey, m_Stats.m_PurchasedUpgrades, kRunFile, cache);
    store.Write(kEnemiesDefeatedKey, m_Stats.m_EnemiesDefeated, kRunFile, cache);
    store.Write(kShotsFiredKey, m_Stats.m_ShotsFired, kRunFile, cache);
    store.Write(kKnifeKillsKey, m_Stats.m_KnifeKills, kRunFile, cache);
    store.Write(kRoadKillsKey, m_Stats.m_RoadKills, kRunFile, cache);
    store.Write(kHealthItemsUsedKey, m_Stats.m_HealthItemsUsed, kRunFile, cache);
    store.Write(kDamageTakenKey, m_Stats.m_DamageTaken, kRunFile, cache);
    store.Write(kKilledByKey, m_Stats.m_KilledByEnemy, kRunFile, cache);
    store.Write(kDailyDateKey, m_Stats.m_DailyDate, kRunFile, cache);
    store.Write(kDailyPracticeKey, m_Stats.m_DailyPractice, kRunFile, cache);
}

PlayerClass StatTracker::StoredPlayerClass(const eng::SaveStore& t_Store, PlayerClass t_Current) {
    if (!t_Store.FileExists(kPlayerFile, eng::Location::File) || !t_Store.KeyExists(kPlayerClassKey, kPlayerFile))
        return t_Current;
    // The stored number may lie outside the playable classes, so it is checked before use and a
    // bad one costs only a warning.
    const PlayerClass stored = t_Store.ReadEnum<PlayerClass>(kPlayerClassKey, kPlayerFile);
    if (IsPlayableClass(stored)) return stored;
    eng::Log::Warning("[StatTracker:LoadState] The stored \"" + std::string(kPlayerClassKey) + "\" value " +
                      std::to_string(static_cast<int>(stored)) + " names no player class; the run keeps " +
                      std::string(ToString(t_Current)) + ".");
    return t_Current;
}

void StatTracker::LoadState() {
    const eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    // The days key stands for a stored run: without it there is nothing to load and the statistics
    // stay as they are.
    if (!store.FileExists(kRunFile, eng::Location::File) || !store.KeyExists(kDaysSurvivedKey, kRunFile)) return;
    // Read into a copy first, so that a failing key leaves the tracker as it was.
    RunStatistics loaded = m_Stats;
    loaded.m_Continues = store.Read<int>(kContinuesKey, kRunFile);
    loaded.m_DaysSurvived = store.Read<int>(kDaysSurvivedKey, kRunFile);
    loaded.m_PlaytimeSeconds = store.Read<float>(kSecondsKey, kRunFile);
    loaded.m_PlaytimeMinutes = store.Read<float>(kMinutesKey, kRunFile);
    loaded.m_PlaytimeHours = store.Read<float>(kHoursKey, kRunFile);
    loaded.m_PurchasedUpgrades = store.Read<int>(kUpgradesPurchasedKey, kRunFile);
    loaded.m_EnemiesDefeated = store.Read<int>(kEnemiesDefeatedKey, kRunFile);
    loaded.m_ShotsFired = store.Read<int>(kShotsFiredKey, kRunFile);
    loaded.m_KnifeKills = store.Read<int>(kKnifeKillsKey, kRunFile);
    loaded.m_RoadKills = store.Read<int>(kRoadKillsKey, kRunFile);
    loaded.m_HealthItemsUsed = store.Read<int>(kHealthItemsUsedKey, kRunFile);
    loaded.m_DamageTaken = store.Read<int>(kDamageTakenKey, kRunFile);
    loaded.m_KilledByEnemy = store.Read<std::string>(kKilledByKey, kRunFile);
    // A run stored before daily runs existed is no daily run.
    loaded.m_DailyDate = store.Read<std::string>(kDailyDateKey, std::string(), kRunFile);
    loaded.m_DailyPractice = store.Read<bool>(kDailyPracticeKey, false, kRunFile);
    loaded.m_PlayerClass = StoredPlayerClass(store, loaded.m_PlayerClass);
    // Reached only when all reads succeeded. Fields without a key, such as m_Suicide, keep their
    // value because the copy began as m_Stats.
    m_Stats = loaded;
}

// Brings only the play time of an already stored run up to date; its other values stay as last
// stored.
void StatTracker::SavePlaytime() {
    eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
    try {
        // Without this check, a run that was never stored would leave a run file holding times but
        // no days.
        if (!store.KeyExists(kDaysSurvivedKey, kRunFile)) return;
    } catch (const eng::SaveError& error) {
        eng::Log::Error(std::string("[StatTracker:SavePlaytime] The play time is not stored: ") + error.what());
        return;
    }
    store.Write(kSecondsKey, m_Stats.m_PlaytimeSeconds, kRunFile, eng::Location::File);
    store.Write(kMinutesKey, m_Stats.m_PlaytimeMinutes, kRunFile, eng::Location::File);
    store.Write(kHoursKey, m_Stats.m_PlaytimeHours, kRunFile, eng::Location::File);
}

}  // namespace qm
