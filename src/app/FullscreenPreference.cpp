/*
 * Polls the device's full-screen state from a component kept across scene loads; Awake takes the
 * baseline in m_Seen, and Update stores 1 or 0 only when the state differs from it.
 */
#include "app/FullscreenPreference.hpp"

#include "core/PreferenceKeys.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"

namespace qm {

void FullscreenPreference::Awake() {
    GetWorld().DontDestroyOnLoad(GetGameObject());
    // Without this, m_Seen would stay false and a window opened with --fullscreen would be stored
    // on the first Update.
    m_Seen = GetWorld().GetService<eng::Device>().FullScreen();
}

void FullscreenPreference::Update() {
    const bool shown = GetWorld().GetService<eng::Device>().FullScreen();
    if (shown == m_Seen) return;
    m_Seen = shown;
    GetWorld().GetService<eng::Storage>().Preferences().SetInt(PreferenceKeys::kFullscreen, shown ? 1 : 0);
    eng::Log::Info(std::string("[FullscreenPreference] Full screen ") + (shown ? "on" : "off") +
                   "; the next start opens the same way.");
}

void InstallFullscreenPreference(eng::World& t_World) {
    if (t_World.FindObjectOfType<FullscreenPreference>(true)) return;
    t_World.CreateObject("Fullscreen Preference").AddComponent<FullscreenPreference>();
}

}  // namespace qm
