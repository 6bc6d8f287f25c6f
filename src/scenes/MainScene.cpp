#include "scenes/MainScene.hpp"

#include "audio/SoundSetup.hpp"
#include "autoplay/AutoplaySetup.hpp"
#include "core/DrawOrder.hpp"
#include "device/AspectRatioWatcher.hpp"
#include "device/Haptics.hpp"
#include "device/OrientationLayouts.hpp"
#include "enemies/EnemyMaster.hpp"
#include "enemies/EnemyTemplates.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/physics/TilemapCollider2D.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Tilemap.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "fx/CameraEffects.hpp"
#include "fx/CameraFollower.hpp"
#include "fx/EffectsBuilder.hpp"
#include "fx/PaletteSwapper.hpp"
#include "input/CharacterController2D.hpp"
#include "input/HardwareInputHandler.hpp"
#include "input/InputMode.hpp"
#include "input/OptionsMenuConnections.hpp"
#include "input/TouchControls.hpp"
#include "input/TouchInputHandler.hpp"
#include "items/CarItem.hpp"
#include "items/ItemMaster.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"
#include "run/LevelLibrary.hpp"
#include "run/RunOptions.hpp"
#include "scenes/PlayerTemplates.hpp"
#include "services/AchievementMaster.hpp"
#include "services/BoardLink.hpp"
#include "stats/StatTracker.hpp"
#include "ui/ItemsAndMenus.hpp"
#include "ui/UIMaster.hpp"

namespace qm {

namespace {

eng::Tilemap& MakeTilemap(eng::World& t_World, eng::GameObject& t_Parent, const char* t_Name, int t_Order) {
    eng::Tilemap& map = t_World.CreateObject(t_Name, &t_Parent).AddComponent<eng::Tilemap>();
    map.SetSortingOrder(t_Order);
    return map;
}

}  // namespace

void BuildMainScene(eng::World& t_World) {
    RegisterPlayerTemplates(t_World);

    // Kept across scene loads: a second copy arriving with a later load removes itself.
    t_World.CreateObject("Level Library").AddComponent<LevelLibrary>();

    eng::GameObject& mazeObject = t_World.CreateObject("Maze Generator");
    MazeGenerator& maze = mazeObject.AddComponent<MazeGenerator>();
    maze.m_LevelFloor = &MakeTilemap(t_World, mazeObject, "Level Floor", DrawOrder::kFloor);
    maze.m_LevelDecorations = &MakeTilemap(t_World, mazeObject, "Level Decorations", DrawOrder::kDecoration);
    eng::Tilemap& walls = MakeTilemap(t_World, mazeObject, "Level Colliders", DrawOrder::kWall);
    maze.m_LevelColliders = &walls;
    // Every painted wall, fence and tunnel is a physics cell tagged "Level": steps bump into
    // it, shots and sight lines stop at it.
    walls.GetGameObject().SetLayer(Layers::Level);
    eng::TilemapCollider2D& cells = walls.GetGameObject().AddComponent<eng::TilemapCollider2D>();
    cells.tag = "Level";
    walls.onCellChanged = [&cells](Vector2Int t_Cell, bool t_Filled) { cells.SetCell(t_Cell, t_Filled); };
    walls.onCleared = [&cells]() { cells.ClearAll(); };

    t_World.CreateObject("Palette Swapper").AddComponent<PaletteSwapper>();
    HardwareInputHandler& keyboard = t_World.CreateObject("Hardware Controls").AddComponent<HardwareInputHandler>();

    GameMaster& master = t_World.CreateObject("Game Master").AddComponent<GameMaster>();
    master.m_HardwareControls = &keyboard;
    master.m_OpenRunOnStart = true;
    if (const auto* clips = t_World.FindService<eng::AudioLibrary>()) {
        master.m_WeekStartClip = clips->Find("sfx/week_start");
        master.m_AnnouncerGameOverClip = clips->Find("sfx/announcer_game_over");
    }

    // Kept across scene loads: the sound, the achievements front (a later copy removes itself)
    // and the statistics (a new tracker replaces the last run's, so each game starts from zero).
    SoundMaster& sound = InstallSoundMaster(t_World);
    AchievementMaster& achievements = AchievementMaster::Install(t_World);
    // The leaderboard service the player named, if any: it takes the run once it is finished.
    achievements.m_Provider = t_World.GetService<BoardLink>().Connect(t_World);
    StatTracker& tracker = t_World.CreateObject("Stat Tracker").AddComponent<StatTracker>();
    tracker.m_AchievementMaster = achievements;

    // The one set of doors of this scene. The run controller hands it (with itself as the run)
    // to the player it spawns; the enemy and item masters hand it to what they spawn; the maze
    // gets it now, so that a load before any level start already reports to the run. The
    // screen watcher is the process's own (kept across scenes).
    GameDoors doors;
    doors.m_AspectRatioWatcher = AspectRatioWatcher::Install(t_World);
    doors.m_SoundMaster = sound;
    doors.m_StatTracker = tracker;
    doors.m_AchievementMaster = achievements;
    doors.m_Haptics = t_World.CreateObject("Haptics").AddComponent<Haptics>();
    master.SetDoors(doors);
    doors = master.DoorsForActors();
    // The camera and every effect; they read the run controller's door.
    const SceneEffects effects = BuildEffects(t_World, doors, t_World.GetService<RunOptions>().m_Effects);
    RegisterEnemyTemplates(t_World);
    EnemyMaster& enemies = AddEnemies(t_World, doors);
    doors.m_EnemyMaster = enemies;
    const ItemsAndMenus items = BuildItemsAndMenus(t_World, doors);
    if (effects.camera) effects.camera->m_CutscenePlayer = items.hud->m_CutscenePlayer;
    // At the end of a day the camera rides along with the car's moving part as it drives off.
    if (effects.follower && items.items->m_CarItem && items.items->m_CarItem->m_Body)
        effects.follower->m_CarTransform = &items.items->m_CarItem->m_Body->GetTransform();
    // Every holder gets the completed set once all of it exists.
    enemies.SetDoors(doors);
    items.items->SetDoors(doors);
    items.hud->SetDoors(doors);
    master.SetDoors(doors);
    maze.SetDoors(doors);

    // The on-screen pad and buttons: on a touch screen, or on a desktop when asked for (the mouse
    // is the pointer). Otherwise the keyboard and the gamepad steer.
    const bool touch =
        t_World.GetService<eng::Device>().TouchDevice() || t_World.GetService<RunOptions>().m_TouchControls;
    t_World.GetService<InputMode>().m_PreferTouch = t_World.GetService<RunOptions>().m_TouchControls;
    if (touch) {
        eng::Canvas& canvas = t_World.CreateObject("Touch Canvas").AddComponent<eng::Canvas>();
        canvas.SetSortingOrder(100);
        TouchControls controls = BuildTouchControls(canvas.GetGameObject());
        controls.handler->m_HardwareInput = &keyboard;
        master.m_TouchControls = controls.handler;
        items.hud->m_TouchInputGUI = &canvas.GetGameObject();
        items.hud->m_TouchInputMode = true;
    }
    AddOrientationLayouts(effects.follower, items.hud, touch);
    // Once, with every piece in place: Escape, the pad's Start and the on-screen button open the
    // options menu, and its settings reach what they switch.
    ConnectOptionsMenu(t_World, keyboard);
    AddAutoplay(t_World);
}

void RegisterMainScene(eng::World& t_World) {
    t_World.RegisterScene(kMainSceneMobile, BuildMainScene);
    t_World.RegisterScene(kMainScenePC, BuildMainScene);
}

}  // namespace qm
