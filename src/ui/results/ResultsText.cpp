/*
 * Turns a run's statistics into the words and numbers of the results screen and into the text the
 * player shares. A caller walks the stages: StageLabel gives the words, IsCountedStage tells
 * whether the value counts up, and StageEndValue, NextCount, CountStepTime and TickPitch drive
 * that count. GenerateShareableStats builds its text directly from the statistics, without the
 * stages. Nothing is stored here, so the same input gives the same result in whatever order the
 * functions are called.
 */
#include "ui/results/ResultsText.hpp"

#include <algorithm>
#include <array>

#include "core/Utilities.hpp"
#include "services/DailyRun.hpp"
#include "stats/PlaytimeText.hpp"
#include "stats/Rank.hpp"

namespace qm {

namespace {

// Indexed by the value of TypingStage, so the order must follow the enum; FINISHED (10) falls just
// past the end and gets no label.
constexpr std::array<const char*, 10> kLabels{"killed by",     "days survived", "playtime",    "continues",
                                              "enemies slain", "shots fired",   "knife kills", "road kills",
                                              "damage taken",  "heals"};
constexpr int kCountStep = 3;
constexpr float kLongestStep = 1.0f;
// Must equal the name the statistics carry when no enemy hit the player; the shared text then says
// "Died to ... ?" instead of naming one.
constexpr const char* kNoKiller = "UNKNOWN";

bool Completed(const RunStatistics& t_Stats) { return t_Stats.m_DaysSurvived > kLastDayOfRun; }

// The day counter stands one ahead of the days completed: 1 gives 0 and 29 gives 28. The clamp
// keeps a counter of 0 from showing as -1.
int DaysCompleted(const RunStatistics& t_Stats) { return std::clamp(t_Stats.m_DaysSurvived - 1, 0, kLastDayOfRun); }

// Each word carries its own trailing space, so NONE adds nothing and leaves no stray gap.
std::string ClassWord(PlayerClass t_PlayerClass) {
    switch (t_PlayerClass) {
        case PlayerClass::SURVIVOR: return "Survivor ";
        case PlayerClass::ASSAULT: return "Assault ";
        case PlayerClass::HUNTER: return "Hunter ";
        case PlayerClass::NONE: break;
    }
    return "";
}

// "an " before a name that starts with a vowel, "a " before any other.
std::string Article(const std::string& t_Name) {
    return !t_Name.empty() && Utilities::EnglsihHelper::IsVowel(t_Name.front()) ? "an " : "a ";
}

}  // namespace

std::string StageLabel(TypingStage t_Stage) {
    const int index = static_cast<int>(t_Stage);
    if (index < 0 || index >= static_cast<int>(kLabels.size())) return "";
    return kLabels[static_cast<std::size_t>(index)];
}

bool IsCountedStage(TypingStage t_Stage) {
    // The range test leans on the enum's order: a stage inserted between DAYS_SURVIVED and HEALS
    // would count as a counted one, and would need its own case in StageEndValue or end on 0.
    return t_Stage >= TypingStage::DAYS_SURVIVED && t_Stage <= TypingStage::HEALS && t_Stage != TypingStage::PLAY_TIME;
}

int StageEndValue(TypingStage t_Stage, const RunStatistics& t_Stats) {
    switch (t_Stage) {
        case TypingStage::DAYS_SURVIVED: return DaysCompleted(t_Stats);
        case TypingStage::CONTINUES: return t_Stats.m_Continues;
        case TypingStage::ENEMIES_SLAIN: return t_Stats.m_EnemiesDefeated;
        case TypingStage::SHOTS_FIRED: return t_Stats.m_ShotsFired;
        case TypingStage::KNIFE_KILLS: return t_Stats.m_KnifeKills;
        case TypingStage::ROAD_KILLS: return t_Stats.m_RoadKills;
        case TypingStage::DAMAGE_TAKEN: return t_Stats.m_DamageTaken;
        case TypingStage::HEALS: return t_Stats.m_HealthItemsUsed;
        default: return 0;
    }
}

std::string KilledByText(const RunStatistics& t_Stats) {
    // A give-up wins over the last enemy that hit the player, as it also does in the shared text.
    return t_Stats.m_Suicide ? "player" : t_Stats.m_KilledByEnemy;
}

std::string GetPlayTimeString(const RunStatistics& t_Stats) {
    return FormatPlaytime(t_Stats.m_PlaytimeHours, t_Stats.m_PlaytimeMinutes, t_Stats.m_PlaytimeSeconds);
}

int NextCount(int t_Shown, int t_EndValue) {
    // The smaller of the two is never above t_EndValue, so the cast back to int loses nothing.
    return static_cast<int>(std::min<long long>(static_cast<long long>(t_Shown) + kCountStep, t_EndValue));
}

std::vector<int> CountSteps(int t_EndValue) {
    std::vector<int> steps;
    // Each pass raises shown by at least 1 until it equals the end value, so the loop ends: 7
    // gives 3, 6, 7.
    for (int shown = 0; shown < t_EndValue;) {
        shown = NextCount(shown, t_EndValue);
        steps.push_back(shown);
    }
    return steps;
}

float CountStepTime(int t_EndValue, float t_TyperSpeed, float t_MinTyperSpeed) {
    if (t_EndValue <= 0) return kLongestStep;
    const float step = t_TyperSpeed / static_cast<float>(t_EndValue);
    // With speed 1 and minimum 0.1, an end value of 4 waits 0.25 s a step, while 50 would give
    // 0.02 and is raised to 0.1. The inner min is needed because std::clamp is undefined when its
    // lower bound exceeds its upper one.
    return std::clamp(step, std::min(t_MinTyperSpeed, kLongestStep), kLongestStep);
}

float TickPitch(int t_Count, int t_EndValue, float t_PitchStart, float t_PitchEnd) {
    if (t_EndValue <= 0) return t_PitchEnd;
    // Count 3 of 10 with pitches 0.5 to 1.0 gives 0.5 + 0.3 * 0.5 = 0.65; a count past the end
    // stays at the end pitch.
    const float progress = std::min(1.0f, static_cast<float>(t_Count) / static_cast<float>(t_EndValue));
    return t_PitchStart + progress * (t_PitchEnd - t_PitchStart);
}

std::string GenerateShareableStats(const RunStatistics& t_Stats, GameRank t_Rank) {
    std::string text = "Quellmoor | ";
    if (!t_Stats.m_DailyDate.empty()) text += DailyLabel(t_Stats.m_DailyDate, t_Stats.m_DailyPractice) + " | ";
    text += ClassWord(t_Stats.m_PlayerClass) + "\n";
    text += "----------------------------\n";
    if (!Completed(t_Stats)) {
        if (t_Stats.m_Suicide)
            text += "💀 Ended it early \n";
        else if (t_Stats.m_KilledByEnemy != kNoKiller)
            text += "💀 Died to " + Article(t_Stats.m_KilledByEnemy) + t_Stats.m_KilledByEnemy + "\n";
        else
            text += "💀 Died to ... ? \n";
        const int days = t_Stats.m_DaysSurvived - 1;
        // Only 1 takes the singular, so a run that ended on its first day reads "0 Days Survived".
        text += "🗓 " + std::to_string(days) + (days == 1 ? " Day Survived\n" : " Days Survived\n");
    } else {
        text += "🏆 Survived the Apocalypse\n";
        text += "🏅 Rank: " + std::string(ToString(t_Rank)) + "\n";
    }
    text += "⏱ " + GetPlayTimeString(t_Stats) + "\n";
    text += "⚔️ " + std::to_string(t_Stats.m_EnemiesDefeated) + " Enemies Defeated\n";
    text += "🔫 " + std::to_string(t_Stats.m_ShotsFired) + " Shots Fired\n";
    text += "🗡 " + std::to_string(t_Stats.m_KnifeKills) + " Knife Kills\n";
    text += "🚗 " + std::to_string(t_Stats.m_RoadKills) + " Road Kills\n";
    text += "💥 " + std::to_string(t_Stats.m_DamageTaken) + " Damage Taken\n";
    text += "💊 " + std::to_string(t_Stats.m_HealthItemsUsed) + " Heals Used\n";
    return text;
}

}  // namespace qm
