#include "scenes/TitleScene.hpp"

#include "audio/SoundMaster.hpp"
#include "audio/SoundSetup.hpp"
#include "core/SceneNames.hpp"
#include "device/GraphicsController.hpp"
#include "device/OrientationLayouts.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/PaletteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "fx/PaletteSwapper.hpp"
#include "input/PlayerSettings.hpp"
#include "run/RunOptions.hpp"
#include "services/AchievementMaster.hpp"
#include "services/BoardLink.hpp"
#include "ui/ShapedLayout.hpp"
#include "ui/cutscene/GUITutorialCanvas.hpp"
#include "ui/title/GUITitleScreen.hpp"
#include "ui/title/TitleLayout.hpp"

namespace qm {

namespace {

bool OnScreenControls(eng::World& t_World) {
    return t_World.GetService<eng::Device>().TouchDevice() || t_World.GetService<RunOptions>().m_TouchControls;
}

}  // namespace

void OpenTitleTutorial(eng::GameObject& t_Parent, std::function<void()> t_OnClosed) {
    GameDoors doors;
    doors.m_AchievementMaster = AchievementMaster::Front();
    if (SoundMaster::m_Instance) doors.m_SoundMaster = *SoundMaster::m_Instance;
    GUITutorialCanvas& tutorial = ShowTutorial(t_Parent, doors, std::move(t_OnClosed));
    if (OnScreenControls(t_Parent.GetWorld())) tutorial.SetControlDevice(ControlDevice::TOUCH);
}

void BuildTitleScene(eng::World& t_World, const TutorialOpener& t_OpenTutorial) {
    eng::Camera& camera = t_World.CreateObject("Main Camera").AddComponent<eng::Camera>();
    camera.SetBackground(0);

    // The title has its own music: the ambience a finished run left on (the default one, under
    // the results) ends here, as the intro ends it for its own.
    InstallSoundMaster(t_World).StopAmbience();
    // Connecting to the leaderboard service the player named sends what an earlier session could
    // not, in the background.
    AchievementMaster::Install(t_World).m_Provider = t_World.GetService<BoardLink>().Connect(t_World);

    // The menus wear the neutral palette (or the player's contrast choice): the very first start
    // looks as the title does after a run, whose end switches to it.
    PaletteSwapper& palette = t_World.CreateObject("Palette Swapper").AddComponent<PaletteSwapper>();
    if (const auto* palettes = t_World.FindService<eng::PaletteLibrary>())
        if (const eng::Palette* neutral = palettes->Find(eng::PaletteLibrary::kDefaultName))
            palette.SetPalette(neutral);

    TitleLayoutOptions options;
    options.m_TouchControls = OnScreenControls(t_World);
    options.m_GameSceneName = options.m_TouchControls ? kMainSceneMobile : kMainScenePC;
    options.m_IntroSceneName = kIntroCutsceneScene;
    options.m_OpenTutorial = t_OpenTutorial;
    GUITitleScreen& title = BuildTitleScreen(t_World, options);
    title.m_GraphicsController = ApplyPlayerSettings(t_World);
    if (auto* layout = title.GetGameObject().GetComponent<ShapedLayout>()) AddShapedLayoutListener(*layout);
}

void RegisterTitleScene(eng::World& t_World, TutorialOpener t_OpenTutorial) {
    t_World.RegisterScene(kTitleScreenScene, [opener = std::move(t_OpenTutorial)](eng::World& t_Scene) {
        BuildTitleScene(t_Scene, opener);
    });
}

}  // namespace qm
