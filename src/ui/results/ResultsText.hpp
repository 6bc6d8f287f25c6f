#pragma once
// What the results screen says about a finished run, as plain functions of its statistics: the
// label and value of each line the screen types, how a counted number steps up, and the
// shareable text the player copies. The screen, the autoplay report and the tests all build their
// text from here, so the words can never drift apart.

#include <string>
#include <vector>

#include "doors/GameTypes.hpp"
#include "doors/RunStatistics.hpp"

namespace qm {

// The lines of the results, in the order they are typed. A run that was not completed starts at
// KILLED_BY; a completed one at DAYS_SURVIVED. FINISHED ends the list.
enum class TypingStage : int {
    KILLED_BY = 0,
    DAYS_SURVIVED = 1,
    PLAY_TIME = 2,
    CONTINUES = 3,
    ENEMIES_SLAIN = 4,
    SHOTS_FIRED = 5,
    KNIFE_KILLS = 6,
    ROAD_KILLS = 7,
    DAMAGE_TAKEN = 8,
    HEALS = 9,
    FINISHED = 10
};

// "killed by", "days survived", ...; empty for FINISHED or a value outside the list.
std::string StageLabel(TypingStage t_Stage);
// Whether the stage's value is counted up (every stage but KILLED_BY and PLAY_TIME).
bool IsCountedStage(TypingStage t_Stage);
// The number a counted stage ends on; 0 for a stage that is not counted. Days survived are the
// days completed: the day the run ended on does not count, and a completed run shows 28.
int StageEndValue(TypingStage t_Stage, const RunStatistics& t_Stats);

// Who ended a run that was not completed, as the screen names it: "player" after a give-up,
// otherwise the character name of the last enemy that hit the player ("UNKNOWN" when none did).
std::string KilledByText(const RunStatistics& t_Stats);
// "HH:MM:SS" of the run's play time.
std::string GetPlayTimeString(const RunStatistics& t_Stats);

// The value a count shows after t_Shown: three more, capped at the end value, so 10 shows
// 3, 6, 9, 10. Worked out wide, so a count near the top of int cannot overflow.
int NextCount(int t_Shown, int t_EndValue);
// Every value a count shows, one per step; empty for 0 or less (a zero is typed at once).
std::vector<int> CountSteps(int t_EndValue);
// Real seconds between two steps: t_TyperSpeed / E, kept within t_MinTyperSpeed ... 1.
float CountStepTime(int t_EndValue, float t_TyperSpeed, float t_MinTyperSpeed);
// The tick's pitch at count c of E: the start pitch moving to the end pitch as c nears E.
float TickPitch(int t_Count, int t_EndValue, float t_PitchStart, float t_PitchEnd);

// The text the player shares, line by line with emoji ("Quellmoor | Survivor \n" ...). The rank
// is the run's (NONE for a run that was not completed).
std::string GenerateShareableStats(const RunStatistics& t_Stats, GameRank t_Rank);

}  // namespace qm
