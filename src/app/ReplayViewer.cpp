#include "app/ReplayViewer.hpp"

#include <ostream>

#include "autoplay/RunReport.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/ReplayPlatform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "run/GameMaster.hpp"

namespace qm {

void ConnectReplayViewer(eng::ReplayPlatform& t_Viewer, eng::World& t_World, std::ostream* t_ResultOut,
                         std::function<double()> t_CpuSeconds) {
    t_Viewer.SetFont(t_World.GetService<eng::FontLibrary>().DefaultFont());
    t_Viewer.SetRoundCounter([] {
        const GameMaster* run = GameMaster::m_Instance;
        return run ? static_cast<long>(run->m_RoundsTaken) : -1L;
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
