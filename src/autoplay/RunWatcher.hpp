#pragma once
// Watches a run for the program: notices its end at the run controller's own decision (the game
// over or the win, before the results scene is even loaded), a run stuck without progress for
// too long, and the save point to stop at; writes what it saw into the RunReport service and
// asks the loop to stop when the options say so (after the results screen, for a run of the
// built-in player that was won or lost).
//
// Progress is a new day, a kill, a pick-up or a step onto a tile not stood on before that day.
// Rounds played without any (skipped turns, or a walk back and forth) count towards the stall
// as much as frames without a round do, so a run played by the machine always ends.
//
// It also counts the frames of play (those while the run's clock runs) and keeps the count in
// the run's cached Run file, so that a resumed run goes on counting where its save point was.

#include <set>
#include <utility>

#include "autoplay/AutoplayOptions.hpp"
#include "autoplay/RunReport.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class GameMaster;
class GUIUpgradeMenuV2;

class RunWatcher : public eng::Component {
public:
    static constexpr const char* kPlayedFramesKey = "Played_Frames";
    // Frames after a won or lost run's end within which its results screen must have opened:
    // far beyond the sequence that leads there.
    static constexpr long kResultsFrames = 60L * 60L;

    void LateUpdate() override;
    void OnApplicationQuit() override;

private:
    void Report(GameMaster& t_Run, RunReport::End t_End);
    void Restore(const GameMaster& t_Run);
    // Called once a round: whether anything moved the run on since the last round.
    bool MadeProgress(const GameMaster& t_Run);
    // Whether the run has just made a new save point of kind t_Moment.
    bool ReachedSavePoint(const GameMaster& t_Run, SaveMoment t_Moment);

    const GUIUpgradeMenuV2* m_UpgradeMenu = nullptr;
    bool m_Restored = false;
    // The number of the last save point seen (the resumed one, at first).
    int m_SeenSavePoint = 0;
    long m_Frames = 0;
    int m_LastRound = -1;
    // Rounds and frames since the last progress.
    long m_QuietRounds = 0;
    long m_QuietFrames = 0;
    // What the last progress saw.
    int m_ProgressDay = -1;
    int m_ProgressKills = 0;
    int m_ProgressUses = 0;
    std::set<std::pair<int, int>> m_TilesToday;
    // The run ended as a run ends and the results screen, not the watcher, ends the program.
    bool m_AwaitingResults = false;
    long m_FramesAfterEnd = 0;
};

}  // namespace qm
