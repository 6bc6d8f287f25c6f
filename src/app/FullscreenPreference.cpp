#include "app/FullscreenPreference.hpp"

#include "core/PreferenceKeys.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"

namespace qm {

void FullscreenPreference::Awake() {
    world().DontDestroyOnLoad(gameObject());
    m_Seen = world().service<eng::Device>().fullScreen();
}

void FullscreenPreference::Update() {
    const bool shown = world().service<eng::Device>().fullScreen();
    if (shown == m_Seen) return;
    m_Seen = shown;
    world().service<eng::Storage>().preferences().SetInt(PreferenceKeys::kFullscreen, shown ? 1 : 0);
    eng::Log::Info(std::string("[FullscreenPreference] Full screen ") + (shown ? "on" : "off") +
                   "; the next start opens the same way.");
}

void InstallFullscreenPreference(eng::World& t_World) {
    if (t_World.FindObjectOfType<FullscreenPreference>(true)) return;
    t_World.CreateObject("Fullscreen Preference").AddComponent<FullscreenPreference>();
}

}  // namespace qm
