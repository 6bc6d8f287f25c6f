/*
 * Takes a snapshot of the finished run and types it out row by row, then reveals the rank and the
 * buttons. Start fills the statistics, rank and completed flag that everything later reads, and
 * launches the ShowResultsOverTime coroutine, which awaits ShowResult and TextCountStage for its
 * rows. Two strings hold the text settled so far, labels in one and values in the other, and
 * ShowColumns copies both to the screen. A daily result is stored straight from Start, while the
 * high score and leaderboard values of a completed run follow the last row.
 */
#include "ui/results/GUIStatistics.hpp"

#include "audio/SoundEntity.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "services/DailyRun.hpp"
#include "stats/Rank.hpp"
#include "stats/StatTracker.hpp"
#include "ui/results/ResultRecords.hpp"

namespace qm {

void GUIStatistics::Start() {
    if (m_RankObject) m_RankObject->SetActive(false);
    if (m_GameOverButtons) m_GameOverButtons->SetActive(false);
    if (m_CopiedNote) m_CopiedNote->SetActive(false);
    StatTracker* tracker = StatTracker::m_Instance;
    // Leaving here means no sequence starts and no share text is made, and CopyStatsToClipboard
    // does nothing while that text is empty.
    if (tracker == nullptr) {
        eng::Log::Warning("[GUIStatistics] No run statistics to show: the screen was opened without a run.");
        return;
    }
    m_HasRun = true;
    m_Stats = tracker->GetStatistics();
    m_Rank = tracker->GetRank();
    // A rank of NONE marks a run that was not completed. This flag later picks the opening row and
    // gates the rank, the high score and the leaderboards.
    m_Completed = m_Rank != GameRank::NONE;
    m_ShareStats = GenerateShareableStats(m_Stats, m_Rank);
    // The coroutine reads the snapshot, rank and flag, so all three must be set before it is
    // started.
    PrintResultsEffect();
    eng::SaveStore& profile = GetWorld().GetService<eng::Storage>().Save();
    if (m_Completed) UnlockCharacters(profile, m_Stats.m_PlayerClass);
    if (!m_Stats.m_DailyDate.empty()) {
        if (m_DailyText) m_DailyText->SetText(DailyLabel(m_Stats.m_DailyDate, m_Stats.m_DailyPractice));
        // Kept at once, so that leaving the screen early loses nothing.
        if (SaveDailyBest(profile, m_Stats.m_DailyDate, DailyResultOf(m_Stats, m_Completed)))
            eng::Log::Info("[GUIStatistics] The best result of " + DailyLabel(m_Stats.m_DailyDate, false) + ".");
    }
}

void GUIStatistics::Update() {
    // Zero or less means no note is showing. The note is hidden in the frame that takes the timer
    // across zero, and unscaled time keeps it running down when the game clock is slowed.
    if (m_CopiedFor <= 0.0f) return;
    m_CopiedFor -= GetWorld().GetTime().UnscaledDeltaTime();
    if (m_CopiedFor <= 0.0f && m_CopiedNote) m_CopiedNote->SetActive(false);
}

void GUIStatistics::PrintResultsEffect() {
    // Stopping the old sequence first keeps two coroutines from appending to the same column
    // strings.
    StopRoutine(m_Sequence);
    m_Sequence = StartRoutine(ShowResultsOverTime());
}

const std::string& GUIStatistics::GetPlayTimeString() {
    // The text is built on the first call and reused afterwards, so changes to m_Stats after that
    // would not show in it.
    if (!m_PlaytimeTaken) {
        m_PlaytimeString = qm::GetPlayTimeString(m_Stats);
        m_PlaytimeTaken = true;
    }
    return m_PlaytimeString;
}

void GUIStatistics::CopyStatsToClipboard() {
    if (m_ShareStats.empty()) return;
    if (!GetWorld().GetService<eng::Device>().SetClipboardText(m_ShareStats)) {
        eng::Log::Warning("[GUIStatistics:CopyStatsToClipboard] The clipboard did not take the statistics.");
        return;
    }
    eng::Log::Info("[GUIStatistics:CopyStatsToClipboard] The statistics are on the clipboard.");
    if (m_CopiedNote) m_CopiedNote->SetActive(true);
    // Copying again while the note is up restarts its full time.
    m_CopiedFor = kCopiedNoteTime;
}

void GUIStatistics::ShowColumns() {
    if (m_StatLabelsTextMesh) m_StatLabelsTextMesh->SetText(m_StaticLabelString);
    if (m_StatValuesTextMesh) m_StatValuesTextMesh->SetText(m_StaticValuesString);
}

eng::Routine GUIStatistics::ShowResultsOverTime() {
    // A restarted sequence would otherwise add its rows below the old ones.
    m_StaticLabelString.clear();
    m_StaticValuesString.clear();
    ShowColumns();
    co_await Pause(kFirstWait);

    // The starting stage decides which rows appear, because the loop steps upward through the enum
    // values to HEALS inclusive. The order of TypingStage is therefore the order on screen, and a
    // new row has to sit inside that range.
    if (m_Completed) {
        m_CurrentStage = TypingStage::DAYS_SURVIVED;
        m_AchievementMaster->UnlockCompleteGameAchievment(m_Stats.m_PlayerClass);
    } else {
        m_CurrentStage = TypingStage::KILLED_BY;
    }
    for (; m_CurrentStage <= TypingStage::HEALS;
         m_CurrentStage = static_cast<TypingStage>(static_cast<int>(m_CurrentStage) + 1)) {
        co_await ShowResult(m_CurrentStage);
        // Both columns get the line break together. A break in only one would put each later value
        // beside the wrong label.
        m_StaticLabelString += "\n";
        m_StaticValuesString += "\n";
        ShowColumns();
        co_await Pause(m_StageWaitTime);
    }
    m_CurrentStage = TypingStage::FINISHED;

    if (m_StatLabelsEntity) m_StatLabelsEntity->RequestPlaySound(m_StatsFinishedClip);
    co_await Pause(m_StageWaitTime);

    // A run that was not completed skips straight to the buttons.
    if (m_Completed) {
        SetRankImage();
        SaveHighscore(GetWorld().GetService<eng::Storage>().Save(), m_Stats.m_PlayerClass, m_Rank, m_Stats);
        SaveLeaderboardStats();
        co_await Pause(m_StageWaitTime);
    }
    ShowButtons();
}

eng::Routine GUIStatistics::ShowResult(TypingStage t_Stage) {
    m_StaticLabelString += StageLabel(t_Stage);
    ShowColumns();
    if (m_StatLabelsEntity) m_StatLabelsEntity->RequestPlaySoundPitchShift(m_StatsLabelClip);
    // The killer and the play time are ready-made text, so they appear whole, without counting or
    // ticks.
    if (t_Stage == TypingStage::KILLED_BY) {
        m_StaticValuesString += KilledByText(m_Stats);
        ShowColumns();
        co_return;
    }
    if (t_Stage == TypingStage::PLAY_TIME) {
        m_StaticValuesString += GetPlayTimeString();
        ShowColumns();
        co_return;
    }
    co_await TextCountStage(t_Stage);
}

void GUIStatistics::ReportCountAchievements(TypingStage t_Stage) {
    // The days must match exactly, while the two kill counts below only need to reach their
    // threshold.
    if (t_Stage == TypingStage::DAYS_SURVIVED && m_Stats.m_DaysSurvived == kCryingDays)
        m_AchievementMaster->UnlockAchievment(AchievmentType::LITERALLY_CRYING_RIGHT_NOW);
    if (t_Stage == TypingStage::KNIFE_KILLS && m_Stats.m_KnifeKills >= kKnifeMasterKills)
        m_AchievementMaster->UnlockAchievment(AchievmentType::CQC_MASTER);
    if (t_Stage == TypingStage::ROAD_KILLS && m_Stats.m_RoadKills >= kCarThiefKills)
        m_AchievementMaster->UnlockAchievment(AchievmentType::ZED_THEFT_AUTO);
}

eng::Routine GUIStatistics::TextCountStage(TypingStage t_Stage) {
    // The label is already on screen by now, so a stage that is not counted shows it with an empty
    // value.
    if (!IsCountedStage(t_Stage)) co_return;
    ReportCountAchievements(t_Stage);
    const int endValue = StageEndValue(t_Stage, m_Stats);
    // A zero, a negative value or m_AtOnce skips the count, but the final number and its tick
    // still follow. The flag is read once per row, so setting it during a count takes effect from
    // the next row.
    if (endValue > 0 && !m_AtOnce) {
        const float stepTime = CountStepTime(endValue, m_TyperSpeed, m_MinTyperSpeed);
        for (int shown = 0; shown < endValue;) {
            // The loop ends only if NextCount moves forward on every pass.
            shown = NextCount(shown, endValue);
            m_CountedValues.push_back(shown);
            // The running number is joined to a temporary copy. Appending it to the stored string
            // would leave every step behind, so 1 followed by 2 would read as 12.
            if (m_StatValuesTextMesh) m_StatValuesTextMesh->SetText(m_StaticValuesString + std::to_string(shown));
            PlayTick(TickPitch(shown, endValue, m_PitchStart, m_PitchEnd));
            co_await eng::WaitForSecondsRealtime{stepTime};
        }
    }
    // Only the end value enters the stored column, with negatives shown as 0: an end value of -1
    // prints "0".
    m_StaticValuesString += std::to_string(endValue < 0 ? 0 : endValue);
    ShowColumns();
    PlayTick(m_PitchEnd);
}

void GUIStatistics::PlayTick(float t_Pitch) {
    if (m_StatCounterAudio == nullptr) return;
    // Stopping first lets each tick start afresh at its own pitch, even when the previous one is
    // still sounding.
    m_StatCounterAudio->Stop();
    m_StatCounterAudio->SetPitch(t_Pitch);
    m_StatCounterAudio->Play();
}

void GUIStatistics::SetRankImage() {
    // Ranks start one above the sprite index: value 1 takes sprite 0 and value 3 takes sprite 2.
    // An index outside the list leaves the image's sprite unchanged.
    const int entry = static_cast<int>(m_Rank) - 1;
    if (m_RankImage && entry >= 0 && entry < static_cast<int>(m_RankSprites.size()))
        m_RankImage->SetSprite(m_RankSprites[static_cast<std::size_t>(entry)]);
    if (m_RankObject) {
        // Switching off and on again gives a fresh activation even if the object is already
        // visible, as when the sequence is run a second time.
        m_RankObject->SetActive(false);
        m_RankObject->SetActive(true);
    }
    // An S rank earns this achievement as well as the next one.
    if (m_Rank == GameRank::A || m_Rank == GameRank::S)
        m_AchievementMaster->UnlockAchievment(AchievmentType::YOURE_PRETTY_GOOD);
    if (m_Rank == GameRank::S) m_AchievementMaster->UnlockAchievment(AchievmentType::SPEEDRUNNER);
    // Low use counts only for a completed run, since this method is called from that branch alone.
    // The same holds for the upgrade check below.
    if (m_Stats.m_HealthItemsUsed <= kNineLivesHeals) m_AchievementMaster->UnlockAchievment(AchievmentType::NINE_LIVES);
    if (m_Stats.m_PurchasedUpgrades == 0)
        m_AchievementMaster->UnlockAchievment(AchievmentType::I_EAT_NAILS_FOR_BREAKFAST);
}

void GUIStatistics::SaveLeaderboardStats() {
    m_AchievementMaster->RequestSetLeaderboard(LeaderboardType::ENEMIES_DEFEATED, m_Stats.m_EnemiesDefeated);
    m_AchievementMaster->RequestSetLeaderboard(LeaderboardType::KNIFE_KILLS, m_Stats.m_KnifeKills);
    m_AchievementMaster->RequestSetLeaderboard(LeaderboardType::ROAD_KILLS, m_Stats.m_RoadKills);
    m_AchievementMaster->RequestSetLeaderboard(LeaderboardType::HEALTH_USED, m_Stats.m_HealthItemsUsed);
    m_AchievementMaster->RequestSetLeaderboard(LeaderboardType::SHOTS_FIRED, m_Stats.m_ShotsFired);
    m_AchievementMaster->RequestSetCompletionTimeLeaderboard(m_Stats.m_PlayerClass, m_Stats.m_PlaytimeHours,
                                                             m_Stats.m_PlaytimeMinutes, m_Stats.m_PlaytimeSeconds);
}

void GUIStatistics::ShowButtons() {
    // Last step for completed and failed runs alike; the buttons have been hidden since Start.
    m_Finished = true;
    if (m_GameOverButtons) m_GameOverButtons->SetActive(true);
}

}  // namespace qm
