/*
 * Checks how the run controller turns a player class into the player in the scene. The PlayerSpawn
 * tests call InitializePlayer directly on a template built by their fixture and look at the copy:
 * its reset data, its doors and the input controls that steer it. The RunScene tests go through
 * StartNewRun or destroy the player, so the stored class, day one and the loss of the player are
 * covered too. A template has to be registered, and its name given to the master, before a player
 * is spawned from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "RunFixture.hpp"
#include "characters/PlayerData.hpp"
#include "characters/RangedPlayer.hpp"
#include "engine/base/Log.hpp"
#include "input/CharacterController2D.hpp"
#include "input/HardwareInputHandler.hpp"
#include "input/InputMode.hpp"
#include "input/SkipTurnController.hpp"
#include "input/TouchInputHandler.hpp"
#include "scenes/PlayerTemplates.hpp"

using namespace qm;
using qm::test::RunScene;

namespace {

// The scene's class template and controls: a ranged player whose live data an earlier run's
// upgrades changed, with its input facade and skip control; the keyboard and on-screen controls.
class PlayerSpawn : public RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        pristine.m_CharacterName = "Survivor";
        pristine.m_HealthPoints = 5;
        pristine.m_ActionPoints = 2;
        pristine.m_PortraitAnimations = "portrait/survivor";
        // The live data starts as a full copy and then departs from it in health, 9 against 5, so
        // a spawn that skips the reset shows up as 9. The default pointer is set after the copy
        // because the assignment would overwrite it.
        live = pristine;
        live.m_DefaultPlayerData = &pristine;
        live.m_HealthPoints = 9;
        world.RegisterTemplate({"Survivor Template", [this](eng::GameObject& t_Root) {
                                    t_Root.AddComponent<test::ProbeMover>();
                                    RangedPlayer& ranged = t_Root.AddComponent<RangedPlayer>();
                                    // A copy of the template points at the fixture's own live
                                    // object, which lets a test see the reset in that object as
                                    // well as in the spawned player.
                                    ranged.m_CharacterData = &live;
                                    t_Root.AddComponent<CharacterController2D>();
                                    // The skip control sits on a child of the player's root; the
                                    // on-screen test expects to reach it through the controller on
                                    // the root.
                                    eng::GameObject& skip = world.CreateObject("Skip", &t_Root);
                                    skip.AddComponent<SkipTurnController>();
                                }});
        master->m_SurvivorPrefab = "Survivor Template";
        keyboard = &world.CreateObject("Keyboard").AddComponent<HardwareInputHandler>();
        touch = &world.CreateObject("Touch").AddComponent<TouchInputHandler>();
        master->m_HardwareControls = keyboard;
        master->m_TouchControls = touch;
    }

    // The live data keeps a pointer to this object, so it has to stay in place for as long as a
    // test runs.
    PlayerData pristine;
    PlayerData live;
    HardwareInputHandler* keyboard = nullptr;
    TouchInputHandler* touch = nullptr;
};

}  // namespace

TEST_F(PlayerSpawn, TheClassTemplateIsCopiedResetAndWired) {
    // Empties the recorded calls, so that the exact comparison at the end sees what the spawn
    // caused and nothing from the setup.
    doors.Take();
    master->InitializePlayer(PlayerClass::SURVIVOR, false);
    // The frame lets the removal of the earlier player take effect before the scene is searched
    // for its name.
    world.Frame(kFrame);

    // The cast gives null for a missing player and for one of another type, so the assertion below
    // covers both.
    auto* spawned = dynamic_cast<RangedPlayer*>(master->m_Player);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetGameObject().Name(), "Survivor Template");
    EXPECT_EQ(world.Find("Survivor"), nullptr) << "the player made before goes: one player per run";
    EXPECT_EQ(live.m_HealthPoints, 5) << "the new run starts from the class's pristine data";
    EXPECT_EQ(spawned->GetHealthPoints(), 5);
    EXPECT_EQ(spawned->m_ActionPoints, 2);
    EXPECT_EQ(&*spawned->Doors().m_GameMaster, master)
        << "the player's turns and death come back to the run controller";
    EXPECT_EQ(&*spawned->Doors().m_UIMaster, &doors.m_UI) << "and it reaches the scene's subsystems";

    ASSERT_NE(spawned->m_CharacterController2D, nullptr);
    // The second argument of InitializePlayer was false, so the keyboard gets the controller and
    // the touch handler is left without one.
    EXPECT_EQ(keyboard->m_CharacterController, spawned->m_CharacterController2D);
    EXPECT_EQ(touch->m_CharacterController, nullptr) << "the on-screen controls steer only where they are used";
    EXPECT_EQ(doors.Take(),
              (std::vector<std::string>{"Follower.SetPlayerTransform", "UI.SetCharacterPortrait(portrait/survivor)"}));
}

TEST_F(PlayerSpawn, OnScreenControlsGetTheControllerAndTheSkipControlWhenTheyAreUsed) {
    world.GetService<InputMode>().m_PreferTouch = true;
    master->InitializePlayer(PlayerClass::SURVIVOR, true);
    auto* spawned = dynamic_cast<RangedPlayer*>(master->m_Player);
    ASSERT_NE(spawned, nullptr);
    ASSERT_NE(spawned->m_CharacterController2D, nullptr);
    EXPECT_EQ(touch->m_CharacterController, spawned->m_CharacterController2D);
    // Checked on its own because the comparison below would also pass if both sides were null.
    EXPECT_NE(touch->m_SkipTurnController, nullptr);
    EXPECT_EQ(touch->m_SkipTurnController, spawned->m_CharacterController2D->GetSkipTurnController());
}

TEST_F(PlayerSpawn, ATemplateWithoutAPlayerCreatesNone) {
    // The builder adds no component, so the copy can be made but holds no player to hand to the
    // run.
    world.RegisterTemplate({"Crate", [](eng::GameObject&) {}});
    master->m_SurvivorPrefab = "Crate";
    eng::LogCapture log;
    master->InitializePlayer(PlayerClass::SURVIVOR, false);
    EXPECT_TRUE(
        log.contains("[GameMaster:SpawnPlayer] The template \"Crate\" has no player character; no player is created."));
    EXPECT_EQ(master->m_Player, player) << "the run keeps the player it had";
    world.Frame(kFrame);
    EXPECT_EQ(world.Find("Crate"), nullptr) << "the empty copy does not stay in the scene";
}

TEST_F(RunScene, ANewRunWithTheGamesClassTemplatePlaysDayOneWithThatPlayer) {
    RegisterPlayerTemplates(world);
    master->m_SurvivorPrefab = PlayerTemplateName(PlayerClass::SURVIVOR);
    doors.m_PlayerClass = PlayerClass::SURVIVOR;
    StartNewRun();

    auto* survivor = dynamic_cast<RangedPlayer*>(master->m_Player);
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(survivor->GetGameObject().Name(), "Survivor");
    EXPECT_EQ(survivor->GetClassType(), PlayerClass::SURVIVOR);
    // The maze's placement, the player's own tile and the master's record of it have to name the
    // same tile.
    EXPECT_EQ(maze->m_Placements.player, survivor->GetTilePosition());
    EXPECT_EQ(master->m_PlayerPosition, survivor->GetTilePosition());
    EXPECT_TRUE(master->IsRoundInProgress());
    EXPECT_TRUE(survivor->HasActionPoints()) << "the player has the first turn";
    // The position is stored in world coordinates, so the tile is converted before it is compared.
    EXPECT_EQ(Store().Read<Vector3>("Survivor_Position", GameMaster::kPlayerFile),
              ToWorld(survivor->GetTilePosition()));
    EXPECT_EQ(Store().ReadEnum<PlayerClass>("Player_Class", GameMaster::kPlayerFile), PlayerClass::SURVIVOR);
}

// The statistics of a fresh game scene name the first class before any run has begun; the class
// the character select stored is the one that plays.
TEST_F(RunScene, TheClassChosenOnTheTitlePlaysOverAFreshTrackersFirstClass) {
    RegisterPlayerTemplates(world);
    master->m_SurvivorPrefab = PlayerTemplateName(PlayerClass::SURVIVOR);
    // Both classes have a working template, so a wrong choice gives a survivor and not a missing
    // player.
    master->m_HunterPrefab = PlayerTemplateName(PlayerClass::HUNTER);
    doors.m_PlayerClass = PlayerClass::SURVIVOR;
    Store().WriteEnum(GameMaster::kPlayerClassKey, PlayerClass::HUNTER, GameMaster::kPlayerFile);
    StartNewRun();

    auto* hunter = dynamic_cast<RangedPlayer*>(master->m_Player);
    ASSERT_NE(hunter, nullptr);
    EXPECT_EQ(hunter->GetClassType(), PlayerClass::HUNTER);
}

TEST_F(RunScene, AnUnknownStoredClassPlaysTheDefaultClassAndSaysWhichValueItWas) {
    RegisterPlayerTemplates(world);
    master->m_SurvivorPrefab = PlayerTemplateName(PlayerClass::SURVIVOR);
    // With no class from the statistics either, the default is what remains once the stored 7 is
    // refused.
    doors.m_PlayerClass = PlayerClass::NONE;
    Store().Write<int>(GameMaster::kPlayerClassKey, 7, GameMaster::kPlayerFile, eng::Location::File);
    eng::LogCapture log;
    StartNewRun();

    EXPECT_TRUE(
        log.contains("[GameMaster:StartFirstLevel] The stored \"Player_Class\" value 7 names no player class; "
                     "the default class SURVIVOR plays."));
    auto* survivor = dynamic_cast<RangedPlayer*>(master->m_Player);
    ASSERT_NE(survivor, nullptr) << "the day is played with a player";
    EXPECT_EQ(survivor->GetClassType(), PlayerClass::SURVIVOR);
}

TEST_F(RunScene, DestroyingThePlayersObjectClearsTheRunsPlayer) {
    ASSERT_EQ(master->GetPlayer(), player);
    world.Destroy(player->GetGameObject());
    world.Frame(kFrame);
    EXPECT_EQ(master->GetPlayer(), nullptr);
    EXPECT_EQ(master->m_Player, nullptr);
}
