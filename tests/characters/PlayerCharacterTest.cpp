/*
 * Plays out steps, knife attacks, bumps, skipped turns, healing, death, saving and new runs in a
 * small walled room, then checks the grid, the run controller, the save store and the recorded
 * door calls. Each test calls Build first, since that creates the maze, player, mover and gun it
 * works on; StartRound then hands out the action points where a test needs a turn. Slides and
 * pauses pass only in simulated frames, run by Settle, Frames or Seconds. Door calls pile up in
 * one ordered list, so a test clears it where only the later ones should count.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PlayerFixture.hpp"
#include "engine/render/SpriteMask.hpp"

using namespace qm;
using namespace qm::test;

namespace {

// A 9 x 5 room; the player starts in the middle row.
//   y = 4  #########
//   y = 3  #.......#
//   y = 2  #.......#
//   y = 1  #.......#
//   y = 0  #########
const std::vector<std::string> kRoom{"#########", "#.......#", "#.......#", "#.......#", "#########"};

// Google Test builds a new fixture for each test, so no room, save folder or journal carries over
// from one test to the next.
class PlayerCharacterTest : public PlayerArena {
protected:
    // An enemy that takes part in the turn loop and writes its turns down (it never ends one).
    ProbeCharacter& Rival(Vector2Int t_Tile, int t_Health = 2) {
        ProbeCharacter& enemy = Enemy("Zombie [0]", t_Tile, t_Health);
        enemy.m_TurnJournal = &turns;
        // Enemy() places the body and marks its tile but does not register it; this call puts it
        // among the level's characters, from which the turn order is filled.
        master->AddCharacter(&enemy);
        return enemy;
    }
    // Rivals write here through a pointer, in the order their turns come. As a rival does not end
    // its turn, one hand-over leaves a single entry however many frames follow.
    std::vector<std::string> turns;
};

}  // namespace

// With two points the cost of a step shows as 2 to 1 while the turn goes on. Tile position, grid
// marks and run controller change to the target at once; the body is still sliding there when they
// are checked.
TEST_F(PlayerCharacterTest, StepSpendsOnePointMarksTheGridAndTellsTheRunController) {
    Build(kRoom, {2, 2}, 2);
    StartRound();
    player->Move({1, 0});

    EXPECT_TRUE(mover->IsMoving());
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{3, 2}));
    EXPECT_EQ(player->GetPreviousTilePosition(), (Vector2Int{2, 2}));
    EXPECT_EQ(master->m_PlayerPosition, (Vector2Int{3, 2}));
    EXPECT_EQ(master->m_PlayerPreviousPosition, (Vector2Int{2, 2}));
    EXPECT_EQ(TileAt(*maze, {3, 2}), TileType::CHARACTER);
    EXPECT_EQ(TileAt(*maze, {2, 2}), TileType::PATH);
    EXPECT_EQ(player->m_CurrentActionPoints, 1);
    EXPECT_TRUE(player->Animated("Walk (1, 0)"));

    // A step claims its target tile immediately, so if this call were accepted the player would
    // already be on (4, 2).
    player->Move({1, 0});
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{3, 2})) << "no second step while the body slides";
    Settle();
    // Settle stops as soon as the mover reports no movement; the extra frame leaves room for the
    // player to change from the walk pose to the idle pose.
    Frames(1);
    EXPECT_EQ(player->GetTransform().Position(), (Vector3{3, 2, 0}));
    EXPECT_TRUE(player->Animated("Idle (1, 0)")) << "the idle pose follows the slide";
}

// The enemy on the target tile turns the move into a stab. Knife damage 1 against 2 health leaves
// it alive on 1, which keeps this case apart from a kill.
TEST_F(PlayerCharacterTest, KnifeOnAnEnemyEndsTheTurnAfterTheAttackPauseWithoutMoving) {
    Build(kRoom, {2, 2}, 3);
    ProbeCharacter& zombie = Rival({3, 2}, 2);
    StartRound();
    player->Move({1, 0});

    EXPECT_EQ(zombie.GetHealthPoints(), 1);
    EXPECT_FALSE(zombie.IsDead());
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_TRUE(mover->HasMeleeCollision());
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{2, 2}));
    EXPECT_EQ(player->m_CurrentActionPoints, 0) << "a knife attack ends the turn whatever points were left";
    EXPECT_TRUE(player->Animated("Melee_ (1, 0)"));
    EXPECT_TRUE(doors.Has("CutIn KNIFE NONE"));
    EXPECT_TRUE(doors.Has("Shake"));
    EXPECT_TRUE(doors.Has("Slash"));
    EXPECT_FALSE(doors.Has("KnifeKill"));
    EXPECT_TRUE(turns.empty()) << "the hand-over waits for the attack pause";

    // Seconds rounds to frames of 1/60 s: 0.4 s is 24 frames, 0.15 s more makes 33 and the last
    // 0.1 s makes 39. The turn passes somewhere between frames 24 and 33, and the melee lock ends
    // between 33 and 39, so the enemy may act while the lock still holds.
    Seconds(0.4f);
    EXPECT_TRUE(turns.empty());
    Seconds(0.15f);
    EXPECT_EQ(turns, (std::vector<std::string>{"Zombie [0]"}));
    EXPECT_TRUE(mover->HasMeleeCollision()) << "the knife pause lasts 0.6 s";
    Seconds(0.1f);
    EXPECT_FALSE(mover->HasMeleeCollision());
}

// Two damage against 2 health kills in one stab. The body moves one tile on in the direction of
// the attack, from (3, 2) to (4, 2), and neither tile may stay marked as occupied, or a corpse
// would bar the way.
TEST_F(PlayerCharacterTest, KnifeKillPushesTheBodyAwayAndCountsIt) {
    Build(kRoom, {2, 2});
    // The player was built on the live data, so a value raised after Build counts for the next
    // stab and the pristine copy stays at 1.
    liveData.m_KnifeDamage = 2;
    ProbeCharacter& zombie = Rival({3, 2}, 2);
    StartRound();
    player->Move({1, 0});

    EXPECT_TRUE(zombie.IsDead());
    EXPECT_EQ(zombie.GetTilePosition(), (Vector2Int{4, 2}));
    EXPECT_EQ(TileAt(*maze, {4, 2}), TileType::PATH) << "a dead body does not block";
    EXPECT_EQ(TileAt(*maze, {3, 2}), TileType::PATH);
    EXPECT_EQ(doors.Count("KnifeKill"), 1);
}

// The tile above (2, 3) is (2, 4), part of the top wall. The player does not leave its tile, yet
// its direction and idle pose still follow the attempted step.
TEST_F(PlayerCharacterTest, BumpIntoAWallTurnsThePlayerKeepsThePointAndLocksStepsForTheMoveTime) {
    Build(kRoom, {2, 3}, 2);
    StartRound();
    player->Move({0, 1});

    EXPECT_FALSE(mover->IsMoving());
    EXPECT_TRUE(mover->HasCollision());
    EXPECT_EQ(mover->GetDirection(), (Vector2{0, 1}));
    EXPECT_EQ(player->m_CurrentActionPoints, 2);
    EXPECT_TRUE(player->Animated("Idle (0, 1)"));

    // Tile (3, 3) is free, so only the bump pause can refuse this step. The same call goes through
    // after 0.25 s, which is 15 frames.
    player->Move({1, 0});
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{2, 3})) << "refused during the bump pause";
    Seconds(0.25f);
    EXPECT_FALSE(mover->HasCollision());
    player->Move({1, 0});
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{3, 3}));
}

// No frame runs between SkipTurn and the check of the journal, so the hand-over must happen inside
// the call itself. The 2 unused points are dropped, not saved up.
TEST_F(PlayerCharacterTest, SkipHandsTheTurnOverAtOnceAndShowsAMiss) {
    Build(kRoom, {2, 2}, 2);
    Rival({6, 2});
    StartRound();
    player->SkipTurn();

    EXPECT_EQ(turns, (std::vector<std::string>{"Zombie [0]"})) << "no attack pause after a skip";
    EXPECT_EQ(player->m_CurrentActionPoints, 0);
    // A skip goes through the damage text with the amount -1 and the type MISS; the test player
    // joins both into one entry.
    EXPECT_EQ(player->m_DamageTexts, (std::vector<std::string>{"-1 MISS"}));
    EXPECT_EQ(TileAt(*maze, {2, 2}), TileType::CHARACTER);
}

// Two steps out of three points leave one, so it is still the player's turn when it skips. The
// skip must not redo the grid marks or positions of the last step: (3, 2) stays free, and the run
// controller still names it as the previous tile.
TEST_F(PlayerCharacterTest, SkipAfterStepsLeavesTheTilesBehindAloneAndReportsTheLastStep) {
    Build(kRoom, {2, 2}, 3);
    StartRound();
    player->Move({1, 0});
    // Move refuses while the body slides, so each step has to finish before the next is asked for.
    Settle();
    player->Move({1, 0});
    Settle();
    player->SkipTurn();

    EXPECT_EQ(TileAt(*maze, {2, 2}), TileType::PATH);
    EXPECT_EQ(TileAt(*maze, {3, 2}), TileType::PATH) << "the tile the last step left stays free";
    EXPECT_EQ(TileAt(*maze, {4, 2}), TileType::CHARACTER);
    EXPECT_EQ(master->m_PlayerPosition, (Vector2Int{4, 2}));
    EXPECT_EQ(master->m_PlayerPreviousPosition, (Vector2Int{3, 2})) << "the tile the last step came from";
}

// HasActionPoints does more than read a counter. With no round running and no points left, the
// call itself refills the player from 0 to 2 and puts the enemy into the turn order, so a stalled
// run can go on.
TEST_F(PlayerCharacterTest, RecoveryStepGivesAPlayerWithoutPointsItsTurnBackOutsideARound) {
    Build(kRoom, {2, 2}, 2);
    Rival({6, 2});
    // Stalled: no round running, the player out of points, the enemy in no turn order.
    ASSERT_FALSE(master->IsRoundInProgress());
    ASSERT_EQ(player->m_CurrentActionPoints, 0);
    EXPECT_TRUE(player->HasActionPoints()) << "asked outside a round, the run hands the turn back";
    EXPECT_EQ(player->m_CurrentActionPoints, 2);
    EXPECT_EQ(master->m_TurnOrder, (std::vector<Character*>{master->m_LevelCharacters.front()}))
        << "the enemy acts after it";

    // The player is emptied again, but now a round counts as running. A refill here would let the
    // player act ahead of the characters whose turn it is.
    player->m_CurrentActionPoints = 0;
    master->m_RoundInProgress = true;
    EXPECT_FALSE(player->HasActionPoints()) << "inside a round the player waits for its turn";
}

// One health point is the lowest living value. The load must treat it as alive, so it neither ends
// the run nor uses up the medkit.
TEST_F(PlayerCharacterTest, LoadingAPlayerAtItsLastPointKeepsItAliveWithTheHeartBeating) {
    Build(kRoom, {2, 2});
    Store().Write<Vector3>("Hunter_Position", {3, 3, 0}, PlayerData::kPlayerFile);
    // Hunter_Health holds the current health and Health_Points the maximum, so this save describes
    // a player at 1 of 4.
    Store().Write<int>("Hunter_Health", 1, PlayerData::kPlayerFile);
    Store().Write<int>("Health_Points", 4, PlayerData::kPlayerFile);
    Store().Write<bool>("Has_Flashlight", false, PlayerData::kPlayerFile);
    Store().Write<int>("Knife_Damage", 1, PlayerData::kPlayerFile);
    Store().Write<int>("Medkits", 1, PlayerData::kPlayerFile);
    // Drops whatever the setup recorded, so the check for a game over sees the load alone.
    doors.calls.clear();
    player->LoadState();

    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(player->GetHealthPoints(), 1);
    EXPECT_TRUE(player->IsHeartBeatAudible());
    EXPECT_EQ(liveData.GetMedkits(), 1) << "the medkit is not spent on a living player";
    EXPECT_EQ(Store().Read<int>("Medkits", PlayerData::kPlayerFile), 1);
    EXPECT_FALSE(doors.Has("GameOver"));
}

// Nine damage against 4 health would kill. The medkit restores the full 4 points, not just enough
// to survive, and one kit is gone afterwards.
TEST_F(PlayerCharacterTest, MedkitTurnsALethalHitIntoAFullHealAndIsStoredAtOnce) {
    Build(kRoom, {2, 2});
    liveData.m_Medkits = 1;
    player->TakeDamage(9, DamageType::MELEE);

    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(player->GetHealthPoints(), 4);
    EXPECT_EQ(liveData.GetMedkits(), 0);
    EXPECT_FALSE(doors.Has("GameOver"));
    EXPECT_TRUE(doors.Has("CutIn HEAL NONE"));
    EXPECT_TRUE(doors.Has("Status Medkit off"));
    EXPECT_EQ(doors.Count(std::string("Notice ") + Notices::kMedkitSaved), 1) << "the save is told, not only seen";
    // Straight into the stored file, ahead of any save point.
    EXPECT_EQ(Store().Read<int>(PlayerData::kMedkitsKey, PlayerData::kPlayerFile), 0);
    // Nothing may wait in the cache: if the spent medkit were only cached, leaving the game before
    // the next save point would bring it back.
    EXPECT_FALSE(Store().FileExists(PlayerData::kPlayerFile, eng::Location::Cache));
}

TEST_F(PlayerCharacterTest, DeathWithoutMedkitEndsTheRunAndReviveBringsThePlayerBack) {
    Build(kRoom, {2, 2});
    // Death switches the collider off without removing it, so the same pointer can show that
    // Revive turns it on again.
    eng::Collider2D* body = player->GetGameObject().GetComponent<eng::Collider2D>();
    player->TakeDamage(9, DamageType::MELEE);

    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(doors.Count("GameOver"), 1);
    EXPECT_FALSE(doors.Has(std::string("Notice ") + Notices::kMedkitSaved));
    EXPECT_TRUE(player->Animated("Death"));
    EXPECT_FALSE(body->Enabled());
    EXPECT_EQ(TileAt(*maze, {2, 2}), TileType::PATH);

    EXPECT_EQ(doors.Count("Buzz death"), 1);

    // The lethal hit buzzed once as a hit and once as a death, and was recorded with its full 9
    // points although only 4 were left. This second hit must add nothing to those counts.
    player->TakeDamage(1, DamageType::MELEE);
    EXPECT_EQ(doors.Count("DamageTaken 9"), 1);
    EXPECT_FALSE(doors.Has("DamageTaken 1")) << "a dead player takes nothing more";
    EXPECT_EQ(doors.Count("Buzz hit"), 1) << "nor buzzes again";

    player->Revive();
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(player->GetHealthPoints(), 4);
    EXPECT_TRUE(body->Enabled());
    EXPECT_FALSE(player->IsHeartBeatAudible());
    // The newest call must be the refreshed health display; a later report with another value
    // would leave the wrong health on screen.
    EXPECT_EQ(doors.calls.back(), "Health 4/4");
}

// Each case starts from the health the one before it left, giving 2, 1, 2, 1 and 4 from a start of
// 4. Changing their order changes the expected results.
TEST_F(PlayerCharacterTest, HeartBeatsExactlyAtTheLastHealthPoint) {
    Build(kRoom, {2, 2});
    struct Case {
        const char* what;
        std::function<void()> act;
        bool audible;
    };
    const std::vector<Case> cases{
        {"hit to 2", [&] { player->TakeDamage(2, DamageType::MELEE); }, false},
        {"hit to 1", [&] { player->TakeDamage(1, DamageType::MELEE); }, true},
        {"one point back", [&] { player->AddHealth(1); }, false},
        {"hit to 1 again", [&] { player->TakeDamage(1, DamageType::MELEE); }, true},
        {"heal", [&] { EXPECT_TRUE(player->Heal()); }, false},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(player->IsHeartBeatAudible(), c.audible) << c.what;
    }
    EXPECT_FALSE(player->Heal()) << "no heal at full health";
    EXPECT_FALSE(player->AddHealth(1));
    // The two uses are AddHealth at 1 point and Heal at 1 point. The two calls refused at full
    // health return false and are not counted.
    EXPECT_EQ(doors.Count("HealthUsed"), 2);
}

TEST_F(PlayerCharacterTest, NewRunResetsTheLiveDataFromThePristineData) {
    Build(kRoom, {2, 2});
    liveData.m_HealthPoints = 7;
    liveData.m_KnifeDamage = 3;
    liveData.m_Medkits = 2;
    liveData.SetFlashlight(true);
    // Passing false leaves the light on. Going back to no light takes a reset from the pristine
    // data, as SetDefaults does below.
    liveData.SetFlashlight(false);
    EXPECT_TRUE(liveData.GetFlashlight()) << "the flashlight stays on";
    player->TakeDamage(2, DamageType::MELEE);

    player->SetDefaults();
    EXPECT_EQ(liveData.GetHealthPoints(), 4);
    EXPECT_EQ(liveData.GetKnifeDamage(), 1);
    EXPECT_EQ(liveData.GetMedkits(), 0);
    EXPECT_FALSE(liveData.GetFlashlight());
    EXPECT_EQ(player->GetHealthPoints(), 4);
    EXPECT_EQ(pristineData.GetHealthPoints(), 4) << "upgrades never touch the pristine data";

    // When the class already starts with the light, a new run also takes the flashlight out of the
    // upgrades, so it is not offered to a player who has it.
    pristineData.m_Flashlight = true;
    player->SetDefaults();
    EXPECT_TRUE(doors.Has("Status Flashlight on"));
    EXPECT_TRUE(doors.Has("RemoveUpgrade Flashlight"));
    EXPECT_TRUE(doors.Has("RemoveAvailable Flashlight"));
}

TEST_F(PlayerCharacterTest, SaveKeysRoundTripThroughThePlayerFile) {
    Build(kRoom, {2, 2});
    player->MoveDirect({5, 3});
    liveData.m_HealthPoints = 6;
    liveData.m_KnifeDamage = 2;
    liveData.m_Medkits = 1;
    liveData.m_Flashlight = true;
    // The maximum is held both in the live data and on the player, so both are raised to 6. The
    // current health of 3 differs from it, which would expose swapped save keys.
    player->m_HealthPoints = 6;
    player->m_CurrentHealthPoints = 3;
    gun->m_CurrentAmmo = 2;
    liveWeapon.m_MaxAmmo = 6;
    liveWeapon.m_Pierce = true;
    // Adds 1 at index 0, so {5, 4, 3, 2, 1} becomes {6, 4, 3, 2, 1}.
    liveWeapon.AddDamage(0, 1);
    player->CacheState();
    // CacheState only fills the cache; Commit carries it into the player file. The checks that
    // follow depend on that file, so a failed commit stops the test here.
    ASSERT_TRUE(Store().Commit(PlayerData::kPlayerFile));

    const eng::SaveStore& store = Store();
    const char* file = PlayerData::kPlayerFile;
    EXPECT_EQ(store.Read<Vector3>("Hunter_Position", file), (Vector3{5, 3, 0}));
    EXPECT_EQ(store.Read<int>("Hunter_Health", file), 3);
    EXPECT_EQ(store.ReadEnum<PlayerClass>("Player_Class", file), PlayerClass::HUNTER);
    EXPECT_EQ(store.Read<int>("Health_Points", file), 6);
    EXPECT_TRUE(store.Read<bool>("Has_Flashlight", file));
    EXPECT_EQ(store.Read<int>("Knife_Damage", file), 2);
    EXPECT_EQ(store.Read<int>("Medkits", file), 1);
    EXPECT_EQ(store.Read<int>("Current_Ammo", file), 2);
    EXPECT_EQ(store.Read<int>("TestGun_MaxAmmo", file), 6);
    EXPECT_EQ(store.Read<std::vector<int>>("TestGun_DamageIndex", file), (std::vector<int>{6, 4, 3, 2, 1}));
    EXPECT_TRUE(store.Read<bool>("TestGun_Pierce", file));

    // A new run wipes the live state; loading the save brings it all back.
    player->SetDefaults();
    // Cleared between the wipe and the load, so the counts below hold only what loading reports.
    doors.calls.clear();
    player->LoadState();
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{5, 3}));
    EXPECT_EQ(player->GetHealthPoints(), 3);
    EXPECT_EQ(player->m_HealthPoints, 6);
    EXPECT_EQ(liveData.GetKnifeDamage(), 2);
    EXPECT_EQ(liveData.GetMedkits(), 1);
    EXPECT_TRUE(liveData.GetFlashlight());
    EXPECT_EQ(gun->GetCurrentAmmo(), 2);
    EXPECT_EQ(liveWeapon.GetMaxAmmo(), 6);
    EXPECT_TRUE(liveWeapon.HasPierce());
    // The save holds 6 health and 6 shots against 4 of each in the pristine data, and 6 - 4 = 2
    // gives the two reports for each.
    EXPECT_EQ(doors.Count("Status Health on"), 2) << "one per point above the class's maximum";
    EXPECT_EQ(doors.Count("Status Ammo on"), 2);
    EXPECT_TRUE(doors.Has("Status Melee on"));
    EXPECT_TRUE(doors.Has("Status Sawed Off on"));
    EXPECT_TRUE(doors.Has("Status Pierce on"));
    EXPECT_TRUE(doors.Has("Weapon TestGun 2"));
    EXPECT_FALSE(player->IsDead());
}

TEST_F(PlayerCharacterTest, ADeadPlayerLoadedLiesDeadWithoutDyingAgainUnlessAMedkitIsLeft) {
    Build(kRoom, {2, 2});
    // Both passes load 0 health and differ only in the medkit: without one the player lies dead,
    // with one it comes up alive.
    for (const int medkits : {0, 1}) {
        SCOPED_TRACE(medkits);
        Store().Write<Vector3>("Hunter_Position", {3, 3, 0}, PlayerData::kPlayerFile);
        Store().Write<int>("Hunter_Health", 0, PlayerData::kPlayerFile);
        Store().Write<int>("Health_Points", 4, PlayerData::kPlayerFile);
        Store().Write<bool>("Has_Flashlight", false, PlayerData::kPlayerFile);
        Store().Write<int>("Knife_Damage", 1, PlayerData::kPlayerFile);
        Store().Write<int>("Medkits", medkits, PlayerData::kPlayerFile);
        doors.calls.clear();
        // The first pass leaves the player dead. Reviving before each load means that a death seen
        // afterwards comes from the file and not from the pass before.
        player->Revive();
        player->LoadState();
        EXPECT_EQ(player->IsDead(), medkits == 0);
        // The run controller offers the continue after the load; the death is not replayed.
        EXPECT_FALSE(doors.Has("GameOver"));
        EXPECT_FALSE(player->IsHeartBeatAudible()) << "no heartbeat for a player lying dead";
    }
}

TEST_F(PlayerCharacterTest, TheFieldOfViewFollowsTheFlashlightAcrossRuns) {
    Build(kRoom, {2, 2});
    eng::SpriteLibrary& sprites = world.GetService<eng::SpriteLibrary>();
    // One pixel is enough for each mask, since the checks compare sprite pointers and not
    // pictures.
    const eng::Sprite* small = sprites.Add(eng::Sprite{"masks/fov_small", 1, 1, {0}, {255}});
    const eng::Sprite* large = sprites.Add(eng::Sprite{"masks/fov_large", 1, 1, {0}, {255}});
    pristineData.m_FieldOfView = "masks/fov_small";
    pristineData.m_FlashlightFieldOfView = "masks/fov_large";
    eng::SpriteMask& mask =
        world.CreateObject("Field Of View", &player->GetGameObject()).AddComponent<eng::SpriteMask>();
    player->m_SpriteMask = &mask;

    // The last run in this process ended with the flashlight; the live data still says so.
    liveData.m_FlashlightFieldOfView = "masks/fov_large";
    liveData.SetFlashlight(true);
    // Live data and mask both start out with the light, so finding the small mask afterwards shows
    // that SetDefaults reset them.
    player->SetFieldOfView(large);
    player->SetDefaults();
    EXPECT_EQ(mask.GetSprite(), small);

    pristineData.m_Flashlight = true;
    player->SetDefaults();
    EXPECT_EQ(mask.GetSprite(), large) << "a class that starts with the light sees far from the start";
}
