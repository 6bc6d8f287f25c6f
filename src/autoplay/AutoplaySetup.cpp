/*
 * Turns the world's AutoplayOptions into scene objects, so the options service has to be set
 * before the call.
 */
#include "autoplay/AutoplaySetup.hpp"

#include "autoplay/AutoplayOptions.hpp"
#include "autoplay/Autoplayer.hpp"
#include "autoplay/RunWatcher.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace qm {

void AddAutoplay(eng::World& t_World) {
    const AutoplayOptions& options = t_World.GetService<AutoplayOptions>();
    // Autoplay or a stopping point brings the watcher in even when m_WatchRun is false.
    if (options.m_WatchRun || options.m_Autoplay || options.m_QuitAfterDay > 0 || options.m_QuitAt != SaveMoment::None)
        t_World.CreateObject("Run Watcher").AddComponent<RunWatcher>();
    if (options.m_Autoplay) t_World.CreateObject("Autoplayer").AddComponent<Autoplayer>();
}

}  // namespace qm
