#pragma once
// The results screen of a finished run (GUIStatistics). When it first becomes active it takes the
// run's numbers from the statistics (which outlive the game scene), builds the shareable text,
// applies the class unlock of a completed run and starts the results sequence:
//
//   1. both columns cleared; 1.5 s;
//   2. a completed run starts at "days survived" and reports the class's completion
//      achievement; any other starts at "killed by";
//   3. each line: its label typed with a blip, its value typed at once ("killed by",
//      "playtime") or counted up by 3 with a rising tick (counting waits real time, so a
//      paused or slowed game cannot stall it); a line break; m_StageWaitTime;
//   4. the finished chime; m_StageWaitTime;
//   5. a completed run: the rank badge and its achievements, the class's best rank and time
//      (ResultRecords), the leaderboards; m_StageWaitTime; then, for every run, the buttons.
//
// Counting reports three achievements at their thresholds: exactly 28 days survived (the run
// died on the last day), 50 knife kills, 15 road kills.
//
// Without a stat tracker the screen stays empty: nothing is saved or reported. The class of the
// run is the one the statistics recorded for it (the run's own files are gone by now, so they
// cannot tell). The scene wires the texts, the badge, the sounds and the buttons.

#include <string>
#include <vector>

#include "doors/Door.hpp"
#include "doors/GameTypes.hpp"
#include "doors/IAchievementMaster.hpp"
#include "doors/RunStatistics.hpp"
#include "engine/scene/Component.hpp"
#include "engine/time/Routine.hpp"
#include "ui/results/ResultsText.hpp"

namespace eng {
struct AudioClip;
class AudioSource;
class GameObject;
struct Sprite;
class UIImage;
class UIText;
}  // namespace eng

namespace qm {

class SoundEntity;

class GUIStatistics : public eng::Component {
public:
    static constexpr float kFirstWait = 1.5f;
    static constexpr float kCopiedNoteTime = 2.0f;
    static constexpr int kCryingDays = 28;
    static constexpr int kKnifeMasterKills = 50;
    static constexpr int kCarThiefKills = 15;
    static constexpr int kNineLivesHeals = 9;

    eng::UIText* m_StatLabelsTextMesh = nullptr;
    eng::UIText* m_StatValuesTextMesh = nullptr;
    eng::UIText* m_DailyText = nullptr;  // "Daily 2027-01-04" under the title of a daily run
    std::string m_StaticLabelString;
    std::string m_StaticValuesString;

    eng::UIImage* m_RankImage = nullptr;
    eng::GameObject* m_RankObject = nullptr;
    // C, B, A, S in that order.
    std::vector<const eng::Sprite*> m_RankSprites;

    std::string m_ShareStats;
    eng::GameObject* m_GameOverButtons = nullptr;
    // The short "Copied" line shown after the share text went to the clipboard.
    eng::GameObject* m_CopiedNote = nullptr;

    float m_StageWaitTime = 1.0f;
    // The whole sequence at once, without a wait or a count (a machine's run that quits at the
    // end): the same lines, records, leaderboards and achievements, within a few frames.
    bool m_AtOnce = false;
    float m_TyperSpeed = 1.0f;
    float m_MinTyperSpeed = 0.1f;

    SoundEntity* m_StatLabelsEntity = nullptr;
    const eng::AudioClip* m_StatsLabelClip = nullptr;
    const eng::AudioClip* m_StatsFinishedClip = nullptr;
    eng::AudioSource* m_StatCounterAudio = nullptr;
    float m_PitchStart = 0.5f;
    float m_PitchEnd = 0.5f;

    TypingStage m_CurrentStage = TypingStage::DAYS_SURVIVED;

    // Where achievements and leaderboard scores go (the achievements front; null: nowhere).
    Door<IAchievementMaster> m_AchievementMaster;

    void Start() override;
    void Update() override;

    // Puts the shareable text on the system clipboard and shows "Copied" for a moment.
    void CopyStatsToClipboard();
    // The run's play time, "HH:MM:SS"; worked out once per screen.
    const std::string& GetPlayTimeString();

    // The run this screen shows (none: opened without statistics).
    bool HasRun() const { return m_HasRun; }
    const RunStatistics& Statistics() const { return m_Stats; }
    GameRank Rank() const { return m_Rank; }
    // The sequence has ended and the buttons are up.
    bool Finished() const { return m_Finished; }
    // Counting steps shown so far (each value the count put on screen), for the screen's tests.
    const std::vector<int>& CountedValues() const { return m_CountedValues; }

private:
    void PrintResultsEffect();
    // A wait of the sequence; none at all when it goes at once.
    eng::WaitForSeconds Pause(float t_Seconds) const { return eng::WaitForSeconds{m_AtOnce ? 0.0f : t_Seconds}; }
    eng::Routine ShowResultsOverTime();
    eng::Routine ShowResult(TypingStage t_Stage);
    eng::Routine TextCountStage(TypingStage t_Stage);
    void ReportCountAchievements(TypingStage t_Stage);
    void SetRankImage();
    void SaveLeaderboardStats();
    void PlayTick(float t_Pitch);
    void ShowColumns();
    void ShowButtons();

    bool m_HasRun = false;
    bool m_Finished = false;
    bool m_Completed = false;
    RunStatistics m_Stats;
    GameRank m_Rank = GameRank::NONE;
    std::string m_PlaytimeString;
    bool m_PlaytimeTaken = false;
    float m_CopiedFor = 0.0f;
    eng::RoutineHandle m_Sequence;
    std::vector<int> m_CountedValues;
};

}  // namespace qm
