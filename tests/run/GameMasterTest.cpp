/*
 * Checks the order in which a level's characters take their turns, and how the run controller
 * recovers when that order stalls. The TurnLoop fixture gives the player and the enemies one
 * shared journal, so a test spends the player's point and then compares the names written. The
 * enemies' turns run inside that same call, unless an attack puts a pause between two turns; then
 * the world's frames carry the chain on. The last two tests use a bare world to look at the single
 * instance slot and at the application's pause and focus events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../characters/CharacterProbe.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "run/GameMaster.hpp"

using namespace qm;
using qm::test::MakeCharacter;
using qm::test::ProbeCharacter;

namespace {

// A level with a run controller, a player that waits for input and enemies that give up their
// turn at once; every turn start is written into one journal.
class TurnLoop : public ::testing::Test {
protected:
    // The player is set through m_Player and not through AddCharacter, so m_LevelCharacters and
    // m_TurnOrder hold enemies alone. The sizes checked in the tests leave the player out for that
    // reason.
    void SetUp() override {
        master = &world.CreateObject("Game Master").AddComponent<GameMaster>();
        player = &MakeCharacter(world, "Player", {2, 2});
        player->m_TurnJournal = &journal;
        player->m_PlayerQuery = true;
        master->m_Player = player;
    }

    // The order of these calls decides the order of play. The enemy gives up its turn by default;
    // a test that needs something else replaces m_OnTurn on the returned reference before the
    // round starts.
    ProbeCharacter& AddEnemy(const std::string& t_Name) {
        ProbeCharacter& enemy = MakeCharacter(world, t_Name);
        enemy.m_TurnJournal = &journal;
        enemy.m_OnTurn = [](ProbeCharacter& c) { c.SkipTurn(); };
        master->AddCharacter(&enemy);
        return enemy;
    }

    // The player spends its one point; the enemies' turns and the next round follow in the call.
    void PlayerActs() { player->UseActionPoint(); }

    eng::World world;
    GameMaster* master = nullptr;
    ProbeCharacter* player = nullptr;
    // The characters write here through a pointer, so turns of different characters end up in one
    // list and their order can be compared.
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

}  // namespace

// The last enemy added acts first. The second action shows that the order is filled again for each
// round, and the count comes to 3: one from StartRound and one for each time the player's action
// ran a round to its end.
TEST_F(TurnLoop, PlayerFirstThenEnemiesInReverseOrderOfEntry) {
    AddEnemy("A");
    AddEnemy("B");
    AddEnemy("C");
    master->StartRound();
    EXPECT_EQ(journal, (Journal{"Player"}));
    EXPECT_TRUE(master->IsRoundInProgress());
    PlayerActs();
    EXPECT_EQ(journal, (Journal{"Player", "C", "B", "A", "Player"}));
    PlayerActs();
    EXPECT_EQ(journal, (Journal{"Player", "C", "B", "A", "Player", "C", "B", "A", "Player"}));
    EXPECT_EQ(master->m_RoundsTaken, 3);
    EXPECT_EQ(player->m_CurrentActionPoints, 1);
}

// With nobody in the order, the end of the player's turn is also the end of the round, so a single
// action leads straight to round 2.
TEST_F(TurnLoop, LevelWithoutEnemiesStartsTheNextRoundAtOnce) {
    master->StartRound();
    PlayerActs();
    EXPECT_EQ(journal, (Journal{"Player", "Player"}));
    EXPECT_EQ(master->m_RoundsTaken, 2);
    EXPECT_TRUE(player->CanTakeAction());
}

TEST_F(TurnLoop, DeadCharacterIsSkippedAndDroppedAtTheNextRound) {
    AddEnemy("A");
    ProbeCharacter& b = AddEnemy("B");
    AddEnemy("C");
    master->StartRound();
    // B dies after the round's order was made, so it is still listed there. It has to be passed
    // over when its place comes up, and it leaves m_LevelCharacters as the next round starts.
    b.Kill();
    PlayerActs();
    EXPECT_EQ(journal, (Journal{"Player", "C", "A", "Player"}));
    // Dropping B must not disturb the others: A and C keep their order of entry, which sets who
    // acts first in later rounds.
    ASSERT_EQ(master->m_LevelCharacters.size(), 2u);
    EXPECT_EQ(master->m_LevelCharacters[0]->GetGameObject().Name(), "A");
    EXPECT_EQ(master->m_LevelCharacters[1]->GetGameObject().Name(), "C");
}

// Everyone left in the order is dead, so the controller has to get past both entries in one go and
// open the next round. Stopping at the first would leave the player without a turn.
TEST_F(TurnLoop, DeadCharactersAtTheTopOfTheOrderEndTheRound) {
    ProbeCharacter& a = AddEnemy("A");
    ProbeCharacter& b = AddEnemy("B");
    master->StartRound();
    a.Kill();
    b.Kill();
    PlayerActs();
    EXPECT_EQ(journal, (Journal{"Player", "Player"}));
    EXPECT_TRUE(master->m_LevelCharacters.empty());
    EXPECT_TRUE(master->m_DeadCharacters.empty());
}

TEST_F(TurnLoop, CharacterEnteringMidRoundActsFromTheNextRoundBeforeEarlierOnes) {
    AddEnemy("A");
    ProbeCharacter& b = AddEnemy("B");
    b.m_OnTurn = [this](ProbeCharacter& c) {
        // Limited to round 1, as B acts again in round 2 and would otherwise add a second D. D
        // misses the round it enters, then acts first because it is last in the list.
        if (master->m_RoundsTaken == 1) AddEnemy("D");
        c.SkipTurn();
    };
    master->StartRound();
    PlayerActs();
    EXPECT_EQ(journal, (Journal{"Player", "B", "A", "Player"}));
    PlayerActs();
    EXPECT_EQ(journal, (Journal{"Player", "B", "A", "Player", "D", "B", "A", "Player"}));
}

// The dead A is still listed, since no round has started to drop it. Adding it again must not make
// a second entry, which would give it two turns a round, nor move it to the end.
TEST_F(TurnLoop, AddingAListedCharacterAgainKeepsItsPlace) {
    ProbeCharacter& a = AddEnemy("A");
    AddEnemy("B");
    a.Kill();
    master->AddCharacter(&a);
    ASSERT_EQ(master->m_LevelCharacters.size(), 2u);
    EXPECT_EQ(master->m_LevelCharacters[0], &a);
}

TEST_F(TurnLoop, RoundIsRefusedWhileALevelLoads) {
    AddEnemy("A");
    master->m_LoadInProgress = true;
    master->StartRound();
    EXPECT_FALSE(master->IsRoundInProgress());
    EXPECT_EQ(master->m_RoundsTaken, 0);
    EXPECT_TRUE(journal.empty());
    // CanTakeAction is also what sets off the recovery in the stall tests below. During a load it
    // has to leave the player without a turn.
    EXPECT_FALSE(player->CanTakeAction());
}

// The player still holds its point, so the call is refused and A stays in the order, waiting.
TEST_F(TurnLoop, EndTurnWhileThePlayerHasPointsDoesNothing) {
    AddEnemy("A");
    master->StartRound();
    master->EndTurn(player);
    EXPECT_EQ(journal, (Journal{"Player"}));
    EXPECT_EQ(master->m_TurnOrder.size(), 1u);
}

TEST_F(TurnLoop, GameOverStopsTheChainWhereItIs) {
    ProbeCharacter& a = AddEnemy("A");
    master->StartRound();
    master->m_GameOver = true;
    PlayerActs();
    // The second way into the chain: besides the hand-over after the player's action, a direct
    // StartTurn is refused too once the game is over.
    master->StartTurn(&a);
    EXPECT_EQ(journal, (Journal{"Player"}));
    EXPECT_EQ(master->m_TurnOrder.size(), 1u);
}

TEST_F(TurnLoop, AttackPauseHandsTheTurnOverAfterHalfASecond) {
    ProbeCharacter& a = AddEnemy("A");
    a.m_OnTurn = [](ProbeCharacter& c) {
        // The flag is set before the points are spent, because spending the last one ends the
        // turn, and it is then that the pause is chosen.
        c.m_AttackedThisTurn = true;
        c.UseAllActionPoints();
    };
    master->StartRound();
    PlayerActs();
    EXPECT_EQ(journal, (Journal{"Player", "A"}));
    for (int frame = 0; frame < 4; ++frame) world.Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"Player", "A"})) << "0.4 s into the pause";
    // Two frames and not one: five steps of 0.1 add up to about 0.5 in floating point and may fall
    // just short, while 0.6 is clearly past the pause.
    world.Frame(0.1f);
    world.Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"Player", "A", "Player"}));
}

TEST_F(TurnLoop, AttackPauseEndingAfterGameOverDoesNothing) {
    ProbeCharacter& a = AddEnemy("A");
    a.m_OnTurn = [](ProbeCharacter& c) {
        c.m_AttackedThisTurn = true;
        c.UseAllActionPoints();
    };
    master->StartRound();
    PlayerActs();
    master->m_GameOver = true;
    // A full second, twice the length of the pause, so a hand-over that was merely late would
    // still show in the journal.
    for (int frame = 0; frame < 10; ++frame) world.Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"Player", "A"}));
}

TEST_F(TurnLoop, DumbCheckRefillsTheOrderAndGivesThePlayerATurn) {
    AddEnemy("A");
    AddEnemy("B");
    master->StartRound();
    // A stalled state: the round flag lost, the order emptied, the player out of points.
    master->m_RoundInProgress = false;
    master->m_TurnOrder.clear();
    player->m_CurrentActionPoints = 0;
    eng::LogCapture log;
    // The question itself starts the recovery: the player has no points, yet the answer is true
    // because a turn is handed out during the call. The round flag stays false and the count stays
    // 1, so this is a turn given back and not a new round.
    EXPECT_TRUE(player->CanTakeAction());
    EXPECT_TRUE(log.contains("DUMB CHECK"));
    EXPECT_EQ(master->m_TurnOrder.size(), 2u);
    EXPECT_FALSE(master->IsRoundInProgress());
    EXPECT_EQ(master->m_RoundsTaken, 1);
    EXPECT_EQ(journal, (Journal{"Player", "Player"}));
}

// A is still waiting in the order, so nothing has stalled. The check logs its line but neither
// refills the order nor gives the player another turn.
TEST_F(TurnLoop, DumbCheckLeavesAFullOrderAlone) {
    AddEnemy("A");
    master->StartRound();
    eng::LogCapture log;
    master->DumbCheck();
    EXPECT_TRUE(log.contains("DUMB CHECK"));
    EXPECT_EQ(master->m_TurnOrder.size(), 1u);
    EXPECT_EQ(journal, (Journal{"Player"}));
}

TEST_F(TurnLoop, APlayerAloneInTheLevelGetsItsTurnBackWhenItStalls) {
    master->StartRound();
    master->m_RoundInProgress = false;
    player->m_CurrentActionPoints = 0;
    EXPECT_TRUE(player->CanTakeAction());
    EXPECT_EQ(journal, (Journal{"Player", "Player"}));
    // Its next action ends the turn and the recovery hands it back again: play never stalls.
    PlayerActs();
    EXPECT_TRUE(player->CanTakeAction());
}

TEST_F(TurnLoop, DumbCheckHandsOutNoTurnWhileLoadingOrOver) {
    // One flag at a time: the first pass has loading set and the game not over, the second the
    // reverse. Each has to block the turn by itself.
    for (const bool loading : {true, false}) {
        journal.clear();
        master->m_LoadInProgress = loading;
        master->m_GameOver = !loading;
        player->m_CurrentActionPoints = 0;
        master->DumbCheck();
        EXPECT_TRUE(journal.empty()) << (loading ? "loading" : "game over");
    }
}

// The number in brackets is the round, here 1 after a single StartRound. The capture begins after
// that call, so it holds the hand-overs that follow from the player's action.
TEST_F(TurnLoop, DebugModeLogsEveryHandOver) {
    AddEnemy("Zombie [0]");
    master->m_DebugMode = true;
    master->StartRound();
    eng::LogCapture log;
    PlayerActs();
    EXPECT_TRUE(log.contains("[ 1 ] End Turn: Player"));
    EXPECT_TRUE(log.contains("[ 1 ] Start Turn: Zombie [0]"));
    EXPECT_TRUE(log.contains("[ 1 ] End Turn: Zombie [0]"));
}

TEST_F(TurnLoop, DestroyedCharacterLeavesEveryList) {
    ProbeCharacter& a = AddEnemy("A");
    AddEnemy("B");
    master->StartRound();
    world.Destroy(a.GetGameObject());
    // The frame lets the destruction take effect before the lists are looked at. A is destroyed in
    // the middle of a round, so it has to leave the turn order as well as the level's list; a
    // pointer left in either would be followed later.
    world.Frame(0.016f);
    ASSERT_EQ(master->m_LevelCharacters.size(), 1u);
    EXPECT_EQ(master->m_TurnOrder.size(), 1u);
    PlayerActs();
    EXPECT_EQ(journal, (Journal{"Player", "B", "Player"}));
}

TEST(GameMasterInstance, SecondControllerRemovesItselfAndTheSlotEndsWithTheScene) {
    {
        // The inner scope ends the world before the last check. m_Instance is static and outlives
        // it, so it has to be reset or it would point at a destroyed controller.
        eng::World world;
        GameMaster& first = world.CreateObject("Game Master").AddComponent<GameMaster>();
        eng::GameObject& other = world.CreateObject("Game Master (2)");
        other.AddComponent<GameMaster>();
        EXPECT_EQ(GameMaster::m_Instance, &first);
        EXPECT_TRUE(other.Destroyed());
        EXPECT_FLOAT_EQ(first.m_WaitOneSeconds.seconds, 1.0f);
        EXPECT_FLOAT_EQ(first.m_WaitTwoSeconds.seconds, 3.0f);
        EXPECT_FLOAT_EQ(first.m_GameTimeScale, 1.0f);
    }
    EXPECT_EQ(GameMaster::m_Instance, nullptr);
}

TEST(GameMasterApplicationEvents, PauseAndFocusAreLoggedOnce) {
    eng::World world;
    GameMaster& master = world.CreateObject("Game Master").AddComponent<GameMaster>();
    eng::LogCapture log;

    world.SendApplicationPause(true);
    EXPECT_EQ(log.Count("[GameMaster:OnApplicationPause(True)] Device paused the application during gameplay."), 1u);
    world.SendApplicationPause(false);
    // Set after the resume, so the one-line total below covers two silent cases: the resume, and a
    // pause during a load.
    master.m_LoadInProgress = true;
    world.SendApplicationPause(true);
    EXPECT_EQ(log.Lines().size(), 1u) << "no line on resume or during a level transition";

    log.clear();
    world.SendApplicationFocus(true);
    EXPECT_TRUE(log.Lines().empty()) << "focus was never lost";
    // Events are logged on a change of state. Of the five focus events sent since the clear, the
    // first finds the focus already there and two repeat the one before, which leaves two lines.
    world.SendApplicationFocus(false);
    world.SendApplicationFocus(false);
    EXPECT_EQ(log.Count("[GameMaster:OnApplicationFocus(False)] Player unfocused the game."), 1u);
    world.SendApplicationFocus(true);
    world.SendApplicationFocus(true);
    EXPECT_EQ(log.Count("[GameMaster:OnApplicationFocus(True)] Player focused the game."), 1u);
    EXPECT_EQ(log.Lines().size(), 2u);
}
