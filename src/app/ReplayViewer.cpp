#include "app/ReplayViewer.hpp"

#include <ostream>
#include <string>
#include <vector>

#include "autoplay/RunReport.hpp"
#include "core/SceneNames.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/ReplayPlatform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "run/GameMaster.hpp"
#include "ui/results/GUIStatistics.hpp"

namespace qm {

void ConnectReplayViewer(eng::ReplayPlatform& t_Viewer, eng::World& t_World, std::ostream* t_ResultOut,
                         std::function<double()> t_CpuSeconds) {
    t_Viewer.SetFont(t_World.GetService<eng::FontLibrary>().DefaultFont());
    t_Viewer.SetRoundCounter([] {
        const GameMaster* run = GameMaster::m_Instance;
        return run ? static_cast<long>(run->m_RoundsTaken) : -1L;
    });
    // A run's own recording (recordings/) stops with the run, not with a quit: its end is where
    // the results screen has counted up its statistics, as the recorded process saw it.
    t_Viewer.SetRunOver([&t_World] {
        const std::string& scene = t_World.ActiveSceneName();
        if (!t_World.GetService<RunReport>().Ended() || (scene != kGameWinScene && scene != kGameOverScene))
            return false;
        // Not before the screen shows the run and has counted it up.
        const std::vector<GUIStatistics*> screens = t_World.FindObjectsOfType<GUIStatistics>();
        if (screens.empty()) return false;
        for (const GUIStatistics* statistics : screens)
            if (!statistics->HasRun() || !statistics->Finished()) return false;
        return true;
    });
    if (t_ResultOut == nullptr) return;
    t_Viewer.SetOnEnd([&t_World, t_ResultOut, cpu = std::move(t_CpuSeconds)] {
        const RunReport& report = t_World.GetService<RunReport>();
        if (!report.Ended()) {
            eng::Log::Warning("[Replay] The recording stops before its run has ended.");
            return;
        }
        *t_ResultOut << report.ToJson(cpu ? cpu() : 0.0) << "\n" << std::flush;
    });
}

}  // namespace qm
