#pragma once
// A small world for the input tests: a run controller, an open 7 x 5 maze, a real ranged player
// at (3, 2) with its mover, a loaded gun and the input's part of the player (the façade and
// the skip indicator), and the keyboard handler wired to it. Frames run at a fixed delta and the
// input edges clear after each, as the application loop does.
//
//   y = 4  #######
//   y = 3  #.....#
//   y = 2  #.....#
//   y = 1  #.....#
//   y = 0  #######

#include <string>

#include "../movement/MazeFixture.hpp"
#include "characters/RangedPlayer.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "input/CharacterController2D.hpp"
#include "input/HardwareInputHandler.hpp"
#include "input/InputMode.hpp"
#include "input/PlayerControls.hpp"
#include "input/SkipTurnController.hpp"
#include "movement/PlayerMover.hpp"
#include "run/GameMaster.hpp"
#include "weapons/PlayerWeaponController.hpp"
#include "weapons/WeaponData.hpp"

namespace qm::test {

struct InputWorld {
    static constexpr Vector2Int kStart{3, 2};

    eng::World world;
    eng::Input& input = world.GetService<eng::Input>();
    GameMaster* master = nullptr;
    RangedPlayer* player = nullptr;
    PlayerMover* mover = nullptr;
    PlayerWeaponController* gun = nullptr;
    WeaponData weapon;
    CharacterController2D* controller = nullptr;
    SkipTurnController* skipper = nullptr;
    HardwareInputHandler* keys = nullptr;

    // t_TouchMode: which input path acts. t_WithArt: load the game's sprites (the skip
    // indicator's frames among them).
    explicit InputWorld(bool t_TouchMode = false, bool t_WithArt = true) {
        world.GetService<InputMode>().m_PreferTouch = t_TouchMode;
        if (t_WithArt) world.GetService<eng::SpriteLibrary>().LoadFolder(std::string(QM_SOURCE_ASSETS) + "/sprites");
        master = &world.CreateObject("Game Master").AddComponent<GameMaster>();
        MakeMaze(world, {"#######", "#.....#", "#.....#", "#.....#", "#######"});

        weapon.m_WeaponName = "TEST_GUN";
        weapon.m_MaxAmmo = 4;
        weapon.m_Range = 5;
        weapon.m_DamageIndex = {1, 1, 1, 1, 1};
        {
            eng::World::ConstructionScope scope(world);
            eng::GameObject& body = world.CreateObject("Player");
            body.GetTransform().SetPosition(ToWorld(kStart));
            body.AddComponent<eng::Collider2D>();
            body.AddComponent<eng::Rigidbody2D>();
            mover = &body.AddComponent<PlayerMover>();
            gun = &body.AddComponent<PlayerWeaponController>();
            player = &body.AddComponent<RangedPlayer>();
            player->m_BodyMover = mover;
            player->m_WeaponController = gun;
            player->m_CurrentPosition = kStart;
            player->m_Doors.m_GameMaster = *master;
            controller = &AttachPlayerControls(body);
            keys = &world.CreateObject("Keyboard").AddComponent<HardwareInputHandler>();
        }
        gun->SetWeaponData(&weapon);
        player->m_ActionPoints = 2;
        keys->SetCharacterController(controller);
        skipper = controller->GetSkipTurnController();
        master->m_Player = player;
        master->StartRound();
        Step();
    }
    InputWorld(const InputWorld&) = delete;
    InputWorld& operator=(const InputWorld&) = delete;

    void Step(float t_Delta = 1.0f / 60.0f) {
        world.Frame(t_Delta);
        input.ClearEdges();
    }
    void Steps(int t_Count, float t_Delta = 1.0f / 60.0f) {
        for (int i = 0; i < t_Count; ++i) Step(t_Delta);
    }
    // Runs frames until the player stands still on a tile (a step slides for 0.2 s).
    void Settle() {
        for (int i = 0; i < 120 && player->IsMoving(); ++i) Step();
    }
    void Hold(eng::Key t_Key) { input.SetKey(t_Key, true); }
    void Let(eng::Key t_Key) { input.SetKey(t_Key, false); }
    // Presses a key for one frame and lets it go in the next.
    void Tap(eng::Key t_Key) {
        Hold(t_Key);
        Step();
        Let(t_Key);
        Step();
    }
    // The window loses focus, as the application loop reports it.
    void LoseFocus() {
        input.ReleaseAll();
        world.SendApplicationFocus(false);
    }

    Vector2Int Tile() const { return player->GetTilePosition(); }
    Vector2 Facing() const { return player->GetCurrentDirection(); }
};

}  // namespace qm::test
