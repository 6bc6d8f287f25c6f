#include "scenes/TitleScene.hpp"

#include "audio/SoundSetup.hpp"
#include "core/SceneNames.hpp"
#include "device/GraphicsController.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "input/PlayerSettings.hpp"
#include "run/RunOptions.hpp"
#include "services/AchievementMaster.hpp"
#include "ui/title/TitleLayout.hpp"

namespace qm {

void BuildTitleScene(eng::World& t_World, const TutorialOpener& t_OpenTutorial) {
    eng::Camera& camera = t_World.CreateObject("Main Camera").AddComponent<eng::Camera>();
    camera.setBackground(0);

    InstallSoundMaster(t_World);
    if (AchievementMaster::m_Instance == nullptr)
        t_World.CreateObject("Achievement Master").AddComponent<AchievementMaster>();

    const bool touch = t_World.service<eng::Device>().touchDevice() || t_World.service<RunOptions>().m_TouchControls;
    TitleLayoutOptions options;
    options.m_GameSceneName = touch ? kMainSceneMobile : kMainScenePC;
    options.m_IntroSceneName = kIntroCutsceneScene;
    options.m_OpenTutorial = t_OpenTutorial;
    GUITitleScreen& title = BuildTitleScreen(t_World, options);
    title.m_GraphicsController = ApplyPlayerSettings(t_World);
}

void RegisterTitleScene(eng::World& t_World, TutorialOpener t_OpenTutorial) {
    t_World.RegisterScene(kTitleScreenScene, [opener = std::move(t_OpenTutorial)](eng::World& t_Scene) {
        BuildTitleScene(t_Scene, opener);
    });
}

}  // namespace qm
