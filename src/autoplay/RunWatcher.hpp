#pragma once
// Watches a run for the program: notices its end at the run controller's own decision (the game
// over or the win, before the results scene is even loaded), a run stuck without a new round
// for too long, and the save point to stop at; writes what it saw into the RunReport service and
// asks the loop to stop when the options say so.
//
// It also counts the frames of play (those while the run's clock runs) and keeps the count in
// the run's cached Run file, so that a resumed run goes on counting where its save point was.

#include "autoplay/RunReport.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class GameMaster;
class GUIUpgradeMenuV2;

class RunWatcher : public eng::Component {
public:
    static constexpr const char* kPlayedFramesKey = "Played_Frames";

    void LateUpdate() override;
    void OnApplicationQuit() override;

private:
    void Report(GameMaster& t_Run, RunReport::End t_End);
    void Restore(const GameMaster& t_Run);

    const GUIUpgradeMenuV2* m_UpgradeMenu = nullptr;
    bool m_Restored = false;
    long m_Frames = 0;
    int m_LastRound = -1;
    long m_QuietFrames = 0;
};

}  // namespace qm
