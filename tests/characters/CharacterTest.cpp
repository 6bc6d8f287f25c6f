/*
 * Runs the rules for damage, healing, turns, pushes, placement, saving and loading against a small
 * real maze, a real run controller and a real save store. Most cases set a probe character's
 * fields directly, call one rule and then compare its numbers, the mark on the maze tile and the
 * strings the probe wrote down. Time passes only where a case runs frames, so whatever is checked
 * straight after a call was done inside that call. Saving has two steps that must stay in order:
 * CacheState fills the store's cache, and Commit brings it to the file before keys are looked up.
 * The cases outside the fixture need neither maze nor controller.
 */
#include <gtest/gtest.h>

#include "../support/TempFolder.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "../movement/MazeFixture.hpp"
#include "CharacterProbe.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/store/SaveStore.hpp"
#include "engine/store/Storage.hpp"
#include "run/GameMaster.hpp"

using namespace qm;
using qm::test::MakeCharacter;
using qm::test::MakeMaze;
using qm::test::MoverOf;
using qm::test::ProbeCharacter;
using qm::test::TileAt;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A fresh folder for the save store, removed afterwards.
using qmtest::TempFolder;

// A run controller with a save store, a 7 x 5 maze and one character at (2, 2) with 4 health.
//   y = 4  #######
//   y = 3  #...#.#
//   y = 2  #.....#
//   y = 1  #.#...#
//   y = 0  #######
class CharacterTest : public ::testing::Test {
protected:
    // Storage is opened before the save store is taken from it, and everything else is built on
    // top of that world.
    void SetUp() override {
        world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
        store = &world.GetService<eng::Storage>().Save();
        // Has to exist before MakeCharacter runs, because that helper looks the run controller up
        // in the world and leaves the character's door to it unset when none is found.
        master = &world.CreateObject("Game Master").AddComponent<GameMaster>();
        // Rows are given from the top, so the last string is y = 0 and the character of a row at
        // index x is tile (x, y).
        maze = &MakeMaze(world, {"#######", "#...#.#", "#.....#", "#.#...#", "#######"});
        zombie = &MakeCharacter(world, "Zombie [3]", {2, 2});
        // MakeCharacter sets only the transform and the recorded tile, so the maze has to be told
        // by hand that (2, 2) is taken.
        maze->UpdateMazePosition(TileType::CHARACTER, {0, 0}, {2, 2});
    }

    // Plays whole frames, so the time really simulated can run past t_Seconds by up to one frame;
    // 0.3 s is about 18 frames.
    void Run(float t_Seconds) {
        for (float t = 0.0f; t < t_Seconds; t += kFrame) world.Frame(kFrame);
    }

    // Members are destroyed in reverse order: the world with its open store goes first, and the
    // folder it writes to is removed after that.
    TempFolder folder;
    eng::World world;
    eng::SaveStore* store = nullptr;
    GameMaster* master = nullptr;
    MazeGenerator* maze = nullptr;
    ProbeCharacter* zombie = nullptr;
};

}  // namespace

TEST_F(CharacterTest, DamageBelowZeroKillsOnceAndAHitOnTheDeadChangesNothing) {
    zombie->m_CurrentHealthPoints = 3;
    zombie->TakeDamage(5, DamageType::MELEE);
    // Health is not clamped at zero: 3 - 5 = -2 is stored, and the damage text shows the full 5
    // and not the 3 that were left.
    EXPECT_EQ(zombie->GetHealthPoints(), -2);
    EXPECT_TRUE(zombie->IsDead());
    zombie->TakeDamage(1, DamageType::RANGED);
    zombie->Kill();
    EXPECT_EQ(zombie->GetHealthPoints(), -2);
    EXPECT_EQ(zombie->m_DamageTexts, (std::vector<int>{5}));
    EXPECT_EQ(std::count(zombie->m_Animations.begin(), zombie->m_Animations.end(), "Death"), 1);
    // Gore stands first because the death is handled inside the hit, before the blood is
    // requested. The blood flies to (0, 1), opposite to a character that faces down.
    EXPECT_EQ(zombie->m_Effects, (std::vector<std::string>{"Gore", "Blood (0, 1)"}));
}

TEST_F(CharacterTest, SurvivedHitBleedsAgainstTheFacingAndSoundsHurt) {
    MoverOf(*zombie).SetDirection({1, 0});
    zombie->TakeDamage(1, DamageType::MELEE);
    EXPECT_EQ(zombie->GetHealthPoints(), 3);
    EXPECT_FALSE(zombie->IsDead());
    // Facing right, (1, 0), is negated to (-1, 0) for the blood.
    EXPECT_EQ(zombie->m_Effects, (std::vector<std::string>{"Blood (-1, 0)"}));
    EXPECT_EQ(zombie->m_Sounds, (std::vector<std::string>{}))
        << "no data, so no clip; the hook is asked only with data";
    // The probe ignores which clip it is handed, so the recorded entry proves that the sound was
    // requested and not that a clip was found.
    CharacterData data;
    zombie->SetCharacterData(&data);
    zombie->TakeDamage(1, DamageType::MELEE);
    EXPECT_EQ(zombie->m_Sounds, (std::vector<std::string>{"pitch delayed"}));
}

TEST_F(CharacterTest, DeathFreesTheTileSwitchesTheColliderOffAndPunches) {
    eng::Collider2D& collider = zombie->GetGameObject().AddComponent<eng::Collider2D>();
    // Wired by hand, since the collider is added after the mover has already been set up.
    MoverOf(*zombie).m_Collider2D = &collider;
    zombie->Kill();
    // Kill brings the health from 4 to exactly 0, while a lethal hit leaves its negative
    // remainder. No hit landed either, so the effects hold gore and no blood.
    EXPECT_EQ(zombie->GetHealthPoints(), 0);
    EXPECT_TRUE(zombie->IsDead());
    EXPECT_EQ(TileAt(*maze, {2, 2}), TileType::PATH);
    EXPECT_FALSE(collider.Enabled());
    EXPECT_EQ(MoverOf(*zombie).m_Punches, (std::vector<std::string>{"Punch_Death"}));
    EXPECT_EQ(zombie->m_Animations, (std::vector<std::string>{"Death"}));
    EXPECT_EQ(zombie->m_Effects, (std::vector<std::string>{"Gore"}));
}

TEST_F(CharacterTest, HealingStopsAtTheMaximum) {
    struct Case {
        int current;
        int amount;  // 0 = Heal()
        bool answer;
        int after;
    };
    // The answer tells whether the health rose, with 4 as the maximum. 3 + 2 would be 5, stops at
    // 4 and still answers true; starting at 4 answers false. -2 + 3 gives 1, so the sum starts
    // from the negative value and not from zero.
    const Case cases[] = {{3, 2, true, 4},  {4, 2, false, 4}, {1, 1, true, 2}, {-2, 3, true, 1},
                          {4, 0, false, 4}, {1, 0, true, 4},  {-3, 0, true, 4}};
    for (const Case& c : cases) {
        // Writing the field skips the death handling, which lets one living character serve the
        // negative rows as well.
        zombie->m_CurrentHealthPoints = c.current;
        const bool answer = c.amount == 0 ? zombie->Heal() : zombie->AddHealth(c.amount);
        EXPECT_EQ(answer, c.answer) << c.current << " + " << c.amount;
        EXPECT_EQ(zombie->GetHealthPoints(), c.after) << c.current << " + " << c.amount;
    }
}

TEST_F(CharacterTest, SetHealthStoresTheValueAndALethalOneKills) {
    zombie->SetHealth(2);
    EXPECT_EQ(zombie->GetHealthPoints(), 2);
    EXPECT_FALSE(zombie->IsDead());

    // Puts the keys of a living character with 2 health into the cache first, so that the later
    // check shows them being removed and not merely never written.
    zombie->CacheState();
    zombie->SetHealth(-1);
    EXPECT_TRUE(zombie->IsDead());
    EXPECT_EQ(zombie->GetHealthPoints(), -1) << "a dead actor must not keep a positive health";
    // Caching again after the death must not bring back the keys that dying removed.
    zombie->CacheState();
    ASSERT_TRUE(store->Commit(Actor::kActorsFile));
    EXPECT_FALSE(store->KeyExists("Zombie [3]_Health", Actor::kActorsFile)) << "the dead would come back on resume";

    // A dead character still takes the new number, -1 becoming 0, but the death sequence does not
    // play again.
    zombie->SetHealth(0);
    EXPECT_EQ(zombie->GetHealthPoints(), 0);
    EXPECT_EQ(std::count(zombie->m_Animations.begin(), zombie->m_Animations.end(), "Death"), 1);
}

TEST_F(CharacterTest, TwoActionPointsMakeTwoSteps) {
    ProbeCharacter& next = MakeCharacter(world, "Bug [0]", {5, 1});
    std::vector<std::string> journal;
    // The journal is how the case sees the hand-over: an entry appears when the controller starts
    // the bug's turn, which must wait until the zombie has spent both points.
    next.m_TurnJournal = &journal;
    master->m_Player = zombie;
    master->AddCharacter(&next);
    zombie->m_ActionPoints = 2;
    master->StartRound();

    zombie->Move({1, 0});
    EXPECT_EQ(zombie->m_CurrentActionPoints, 1);
    EXPECT_TRUE(zombie->Animated("Walk (1, 0)"));
    EXPECT_TRUE(journal.empty());
    zombie->Move({1, 0});
    EXPECT_EQ(zombie->m_CurrentActionPoints, 1) << "refused while the mover slides";
    // Long enough for the slide to finish and for the idle animation to follow it; before that the
    // next step would be refused like the one above.
    Run(0.3f);
    EXPECT_TRUE(zombie->Animated("Idle (1, 0)")) << "the idle buffer ends the walk";
    zombie->Move({1, 0});
    EXPECT_EQ(zombie->m_CurrentActionPoints, 0);
    // No frame runs between the last step and this check, so spending the last point hands the
    // turn on within Move itself, while the body is still sliding.
    EXPECT_EQ(journal, (std::vector<std::string>{"Bug [0]"}));
    EXPECT_EQ(zombie->GetTilePosition(), (Vector2Int{4, 2}));
    // The previous tile is where the turn began, (2, 2), and not (3, 2), the tile left by the
    // second step.
    EXPECT_EQ(zombie->GetPreviousTilePosition(), (Vector2Int{2, 2}));
}

TEST_F(CharacterTest, BlockedStepCostsNothingAndFacesTheWall) {
    zombie->StartTurn();
    // Tile (2, 1) is an inner wall. The character turns towards it without a walk animation and
    // keeps its point.
    zombie->Move({0, -1});
    EXPECT_EQ(zombie->m_CurrentActionPoints, 1);
    EXPECT_EQ(zombie->m_Animations, (std::vector<std::string>{"Idle (0, -1)"}));
    zombie->Move({1, 0});
    EXPECT_EQ(zombie->m_CurrentActionPoints, 1) << "refused during the bump pause";
    // Outlasts the bump pause, which blocks input even though the blocked step cost nothing.
    Run(0.25f);
    zombie->Move({1, 0});
    EXPECT_TRUE(zombie->IsMoving()) << "after the pause the character steps again";
    EXPECT_EQ(zombie->GetTilePosition(), (Vector2Int{3, 2}));
    EXPECT_EQ(zombie->m_CurrentActionPoints, 0);
    // Lets the slide end first, so that the refusal below can come only from the missing points
    // and not from the motion.
    Run(0.5f);
    zombie->Move({1, 0});
    EXPECT_EQ(zombie->GetTilePosition(), (Vector2Int{3, 2})) << "no points, no step";
}

TEST_F(CharacterTest, PushMovesTheMarkAndFacesBackTowardsThePush) {
    zombie->m_DebugMode = true;
    eng::LogCapture log;
    zombie->Push({0, 1});
    // The push records the tile it started from as the previous one, replacing the (0, 0) the
    // character had before any turn.
    EXPECT_EQ(zombie->GetPreviousTilePosition(), (Vector2Int{2, 2}));
    EXPECT_EQ(zombie->GetTilePosition(), (Vector2Int{2, 3}));
    EXPECT_EQ(TileAt(*maze, {2, 2}), TileType::PATH);
    EXPECT_EQ(TileAt(*maze, {2, 3}), TileType::CHARACTER);
    EXPECT_EQ(zombie->m_Animations, (std::vector<std::string>{"Idle (0, -1)"}));
    // No turn was started here, so the push goes through without points and does not take them
    // below zero.
    EXPECT_EQ(zombie->m_CurrentActionPoints, 0) << "a push spends nothing";
    EXPECT_TRUE(log.contains("[BEFORE PUSH] Previous Position: (0, 0)"));
    EXPECT_TRUE(log.contains("[BEFORE PUSH] Current Position: (2, 2)"));
    EXPECT_TRUE(log.contains("[PUSH DIRECTION] (0, 1)"));
    EXPECT_TRUE(log.contains("[AFTER PUSH] Previous Position: (2, 2)"));
    EXPECT_TRUE(log.contains("[AFTER PUSH] Current Position: (2, 3)"));
}

TEST_F(CharacterTest, PushIntoAWallChangesNothing) {
    zombie->m_DebugMode = true;
    MoverOf(*zombie).SetDirection({1, 0});
    eng::LogCapture log;
    zombie->Push({0, -1});
    EXPECT_EQ(zombie->GetTilePosition(), (Vector2Int{2, 2}));
    // Still the initial (0, 0): a refused push leaves even the record of the previous tile alone,
    // along with the facing and both marks.
    EXPECT_EQ(zombie->GetPreviousTilePosition(), (Vector2Int{0, 0}));
    EXPECT_EQ(zombie->GetCurrentDirection(), (Vector2{1, 0}));
    EXPECT_TRUE(zombie->m_Animations.empty());
    EXPECT_EQ(TileAt(*maze, {2, 2}), TileType::CHARACTER);
    EXPECT_EQ(TileAt(*maze, {2, 1}), TileType::WALL_INNER);
    // The text is matched literally, so it has to change together with the logged message.
    EXPECT_TRUE(log.contains("Was note pushed"));
    EXPECT_FALSE(log.contains("[AFTER PUSH]"));
}

TEST_F(CharacterTest, PushedBodyLeavesAPathBehindAndOnArrival) {
    zombie->Kill();
    zombie->Push({1, 0});
    EXPECT_EQ(zombie->GetTilePosition(), (Vector2Int{3, 2}));
    // A body does not occupy its tile: the mark on arrival is PATH, where a living character would
    // leave CHARACTER and block the way for others.
    EXPECT_EQ(TileAt(*maze, {3, 2}), TileType::PATH);
    EXPECT_EQ(TileAt(*maze, {2, 2}), TileType::PATH);
    // The recorded tile changes at once, but the transform slides there and reaches (3, 2) only
    // after some frames.
    Run(0.3f);
    EXPECT_EQ(zombie->GetTransform().Position(), (Vector3{3, 2, 0}));
}

TEST_F(CharacterTest, SkipMarksTheGridAndHandsTheTurnOn) {
    ProbeCharacter& next = MakeCharacter(world, "Bug [0]", {5, 1});
    std::vector<std::string> journal;
    next.m_TurnJournal = &journal;
    master->m_Player = zombie;
    master->AddCharacter(&next);
    master->StartRound();
    // Skipping gives up the points and starts the next turn in the same call, while the tile
    // underneath stays marked as occupied.
    zombie->SkipTurn();
    EXPECT_EQ(zombie->m_CurrentActionPoints, 0);
    EXPECT_EQ(TileAt(*maze, {2, 2}), TileType::CHARACTER);
    EXPECT_EQ(journal, (std::vector<std::string>{"Bug [0]"}));
}

TEST_F(CharacterTest, StartOfTurnGrantsPointsAndRemembersTheTile) {
    zombie->m_ActionPoints = 3;
    zombie->m_AttackedThisTurn = true;
    // Called on the mover itself, Move takes a target tile and not a direction, and it bypasses
    // the character's points. The turn therefore starts with the character on (4, 1), which
    // becomes its previous tile too.
    MoverOf(*zombie).Move({4, 1});
    zombie->RequestStartTurn();
    EXPECT_EQ(zombie->m_CurrentActionPoints, 3);
    EXPECT_EQ(zombie->GetPreviousTilePosition(), (Vector2Int{4, 1}));
    EXPECT_FALSE(zombie->m_AttackedThisTurn);
    zombie->UseAllActionPoints();
    EXPECT_EQ(zombie->m_CurrentActionPoints, 0);
    EXPECT_EQ(zombie->GetTilePosition(), (Vector2Int{4, 1}));
}

TEST_F(CharacterTest, ActionsAreRefusedDuringALoadWithoutPointsAndWhenDead) {
    zombie->StartTurn();
    EXPECT_TRUE(zombie->CanTakeAction());
    // The character is alive and has a point here, so the load alone causes the refusal.
    master->m_LoadInProgress = true;
    EXPECT_FALSE(zombie->CanTakeAction());
    master->m_LoadInProgress = false;
    zombie->Kill();
    EXPECT_FALSE(zombie->CanTakeAction());
    // Cleared by hand, because the check for the dead would otherwise hide the one for missing
    // points.
    zombie->m_Dead = false;
    zombie->m_CurrentActionPoints = 0;
    EXPECT_FALSE(zombie->CanTakeAction());
}

TEST_F(CharacterTest, AttackPauseWaitIsMadeOnceFromTheDelay) {
    zombie->m_AttackDelay = 0.25f;
    zombie->StartTurn();
    // Set by hand in place of a real attack; with it, EndTurn prepares the pause before the
    // hand-over.
    zombie->m_AttackedThisTurn = true;
    zombie->EndTurn();
    ASSERT_TRUE(zombie->m_AttackTurnWaitSeconds.has_value());
    EXPECT_FLOAT_EQ(zombie->m_AttackTurnWaitSeconds->seconds, 0.25f);
    // The wait is kept after its first use, so a later change of the delay has no effect on it:
    // the second EndTurn still holds 0.25 and not 2.
    zombie->m_AttackDelay = 2.0f;
    zombie->EndTurn();
    EXPECT_FLOAT_EQ(zombie->m_AttackTurnWaitSeconds->seconds, 0.25f);
}

TEST_F(CharacterTest, DirectMovePlacesAndMarksWithoutTouchingTheOldMaze) {
    // The object still stands where it was in the previous maze: (1, 1) is a wall in this one.
    ProbeCharacter& player = MakeCharacter(world, "Player", {3, 1});
    // Transform and record are both moved to (2, 1), an inner wall here. The placement must keep
    // that tile as the previous one and yet not turn the wall into a path.
    player.GetTransform().SetPosition({2, 1, 0});
    player.m_CurrentPosition = {2, 1};
    player.MoveDirect({1, 2});
    EXPECT_EQ(player.GetPreviousTilePosition(), (Vector2Int{2, 1}));
    EXPECT_EQ(player.GetTilePosition(), (Vector2Int{1, 2}));
    EXPECT_EQ(player.GetTransform().Position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(TileAt(*maze, {1, 2}), TileType::CHARACTER);
    EXPECT_EQ(TileAt(*maze, {2, 1}), TileType::WALL_INNER) << "a wall of the new maze stays";

    // Placed again within the same maze, it frees its own mark.
    player.MoveDirect({3, 3});
    EXPECT_EQ(TileAt(*maze, {1, 2}), TileType::PATH);
    EXPECT_EQ(TileAt(*maze, {3, 3}), TileType::CHARACTER);
}

TEST_F(CharacterTest, DirectMoveNeverFreesAnotherCharactersTile) {
    // A pooled body resting on a tile someone else holds (its record says it was never placed).
    ProbeCharacter& bug = MakeCharacter(world, "Bug [1]");
    // The transform now says (2, 2), the zombie's tile, while the record still says (0, 0).
    // Freeing a tile by the transform would unmark the zombie and let others walk into it.
    bug.GetTransform().SetPosition({2, 2, 0});
    bug.MoveDirect({5, 3});
    EXPECT_EQ(TileAt(*maze, {2, 2}), TileType::CHARACTER);
    EXPECT_EQ(TileAt(*maze, {5, 3}), TileType::CHARACTER);
}

TEST_F(CharacterTest, CharacterDataSetsNameHealthPointsAndAnimations) {
    CharacterData data;
    data.m_CharacterName = "Zombie";
    data.m_HealthPoints = 2;
    data.m_ActionPoints = 2;
    data.m_AnimationSet = "zombie";
    // Both current values are set to 1 so their change can be seen: health is refilled to the new
    // maximum of 2, but the points drop to 0, since they are granted when a turn starts.
    zombie->m_CurrentHealthPoints = 1;
    zombie->m_CurrentActionPoints = 1;
    zombie->SetCharacterData(&data);
    EXPECT_EQ(zombie->GetActorName(), "Zombie");
    EXPECT_EQ(zombie->m_HealthPoints, 2);
    EXPECT_EQ(zombie->GetHealthPoints(), 2);
    EXPECT_EQ(zombie->m_ActionPoints, 2);
    EXPECT_EQ(zombie->m_CurrentActionPoints, 0);
    EXPECT_EQ(zombie->GetCharacterData(), &data);
    EXPECT_EQ(zombie->m_Animations, (std::vector<std::string>{"Set zombie"}));
}

TEST_F(CharacterTest, DataSetInTheSceneIsAppliedWhenTheObjectWakes) {
    CharacterData data;
    data.m_CharacterName = "Skelly";
    data.m_HealthPoints = 3;
    eng::GameObject& o = world.CreateObject("Skelly [0]");
    ProbeCharacter* made = nullptr;
    {
        // Waking is held back until this scope closes, which leaves room to assign the data first;
        // the checks must stay outside the block.
        eng::World::ConstructionScope scope(world);
        o.AddComponent<GridMover>();
        made = &o.AddComponent<ProbeCharacter>();
        made->m_CharacterData = &data;
    }
    EXPECT_EQ(made->GetActorName(), "Skelly");
    EXPECT_EQ(made->GetHealthPoints(), 3);
    EXPECT_EQ(made->m_ActionPoints, 1);
    // Nothing in this case assigns the mover, so the character found it by itself while waking.
    EXPECT_NE(made->m_BodyMover, nullptr);
}

TEST_F(CharacterTest, CharacterWithoutDataKeepsItsInitialValues) {
    EXPECT_EQ(zombie->m_HealthPoints, 4);
    EXPECT_EQ(zombie->GetHealthPoints(), 4);
    eng::LogCapture log;
    // Missing data is answered with a warning that names the object, and the health is left as it
    // was.
    zombie->SetCharacterData(nullptr);
    EXPECT_EQ(zombie->GetHealthPoints(), 4);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "\"Zombie [3]\" was given no character data"));
}

TEST(CharacterWithoutMover, IsReportedAndRefusesMotion) {
    eng::World world;
    eng::LogCapture log;
    // Without a construction scope the component wakes during this call, so the log capture has to
    // be in place beforehand to see the error.
    ProbeCharacter& lonely = world.CreateObject("Lonely").AddComponent<ProbeCharacter>();
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "\"Lonely\" has no mover"));
    lonely.m_ActionPoints = 1;
    lonely.StartTurn();
    lonely.Move({1, 0});
    lonely.Push({1, 0});
    lonely.MoveDirect({2, 2});
    // The three refused motions cost nothing; the point is still there and can be spent without a
    // mover.
    EXPECT_EQ(lonely.m_CurrentActionPoints, 1);
    EXPECT_FALSE(lonely.IsMoving());
    lonely.UseActionPoint();
    EXPECT_EQ(lonely.m_CurrentActionPoints, 0);
}

TEST_F(CharacterTest, CacheWritesPositionAndHealthUnderTheObjectName) {
    zombie->m_CurrentHealthPoints = 3;
    zombie->CacheState();
    EXPECT_FALSE(store->FileExists(Actor::kActorsFile, eng::Location::File)) << "cached, not stored";
    ASSERT_TRUE(store->Commit(Actor::kActorsFile));
    // Keys are the object's name plus a suffix, so two characters of the same name would share one
    // record, and a renamed one would not find its own.
    EXPECT_EQ(store->Read<Vector3>("Zombie [3]_Position", Actor::kActorsFile), (Vector3{2, 2, 0}));
    EXPECT_EQ(store->Read<int>("Zombie [3]_Health", Actor::kActorsFile), 3);
}

TEST_F(CharacterTest, CachingAtZeroHealthRemovesTheKeysInstead) {
    zombie->CacheState();
    // Only the number is changed, so the character is not flagged dead: CacheState must judge by
    // the health and drop the keys written by the call before.
    zombie->m_CurrentHealthPoints = 0;
    zombie->CacheState();
    ASSERT_TRUE(store->Commit(Actor::kActorsFile));
    EXPECT_FALSE(store->KeyExists("Zombie [3]_Position", Actor::kActorsFile));
    EXPECT_FALSE(store->KeyExists("Zombie [3]_Health", Actor::kActorsFile));
}

TEST_F(CharacterTest, DeathRemovesTheCachedKeys) {
    zombie->CacheState();
    // No CacheState follows, unlike in the case above: dying itself has to clear the keys.
    zombie->Kill();
    ASSERT_TRUE(store->Commit(Actor::kActorsFile));
    EXPECT_FALSE(store->KeyExists("Zombie [3]_Health", Actor::kActorsFile));
}

TEST_F(CharacterTest, LoadPlacesTheCharacterOnItsSavedTileWithItsHealth) {
    // Saved positions are world coordinates and are rounded to a tile: 3.2 becomes 3, and 2.5
    // becomes 2 where rounding halves up would give 3.
    store->Write<Vector3>("Zombie [3]_Position", Vector3{2.5f, 3.2f, 0}, Actor::kActorsFile, eng::Location::File);
    store->Write<int>("Zombie [3]_Health", 1, Actor::kActorsFile, eng::Location::File);
    zombie->LoadState();
    EXPECT_EQ(zombie->GetTilePosition(), (Vector2Int{2, 3})) << "halves to even";
    EXPECT_EQ(zombie->GetHealthPoints(), 1);
    EXPECT_EQ(TileAt(*maze, {2, 3}), TileType::CHARACTER);
}

TEST_F(CharacterTest, LoadWithoutAFileChangesNothingAndAMissingKeyFails) {
    // With no actors file there is nothing to resume, so the call returns quietly; once a file
    // exists, this character's keys are required.
    zombie->LoadState();
    EXPECT_EQ(zombie->GetTilePosition(), (Vector2Int{2, 2}));
    store->Write<int>("Bug [9]_Health", 1, Actor::kActorsFile, eng::Location::File);
    // The resume treats a failed read as a broken save.
    EXPECT_THROW(zombie->LoadState(), eng::SaveError);
}

TEST(ActorLoad, ReadsOnlyTheHealthWhenItIsThere) {
    TempFolder folder;
    eng::World world;
    world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
    eng::SaveStore& store = world.GetService<eng::Storage>().Save();
    Actor& crate = world.CreateObject("Crate").AddComponent<Actor>();
    crate.LoadState();
    EXPECT_EQ(crate.GetHealthPoints(), 4);
    // The file now exists but holds another object's key. A plain Actor accepts that and keeps its
    // 4 health, where a Character would throw.
    store.Write<int>("Other_Health", 2, Actor::kActorsFile, eng::Location::File);
    crate.LoadState();
    EXPECT_EQ(crate.GetHealthPoints(), 4);
    store.Write<int>("Crate_Health", 2, Actor::kActorsFile, eng::Location::File);
    crate.LoadState();
    EXPECT_EQ(crate.GetHealthPoints(), 2);
}

TEST(CharacterClips, RandomPickFromAList) {
    // Clips are only compared by address here.
    const auto* first = reinterpret_cast<const eng::AudioClip*>(0x10);
    const auto* second = reinterpret_cast<const eng::AudioClip*>(0x20);
    const CharacterData::ClipList one{first};
    const CharacterData::ClipList two{first, second};
    const CharacterData::ClipList none;
    EXPECT_EQ(CharacterData::GetRandomClip(nullptr), nullptr);
    EXPECT_EQ(CharacterData::GetRandomClip(&none), nullptr);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(CharacterData::GetRandomClip(&one), first);
    bool sawFirst = false, sawSecond = false;
    // With an even pick, the chance that 64 draws miss one of the two clips is 2 in 2^64, so a
    // failure here points to the pick and not to bad luck.
    for (int i = 0; i < 64; ++i) {
        const eng::AudioClip* clip = CharacterData::GetRandomClip(&two);
        sawFirst = sawFirst || clip == first;
        sawSecond = sawSecond || clip == second;
    }
    EXPECT_TRUE(sawFirst && sawSecond);
}
