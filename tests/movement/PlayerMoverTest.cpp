/*
 * Walks a player through small text-drawn mazes one step at a time and checks what a step claims,
 * what it costs and what blocks it. Tests call Build first, then place items, enemies or
 * obstacles, then StartRound, and only then move. A step changes the logical tile, the action
 * points and the collision flags at once, while the body follows over time, so checks made right
 * after a move and checks made after Seconds or Frames look at different moments of the same step.
 */
#include <gtest/gtest.h>

#include "../characters/PlayerFixture.hpp"

using namespace qm;
using namespace qm::test;

namespace {

//   y = 4  #######
//   y = 3  #.....#
//   y = 2  #.....#
//   y = 1  #.....#
//   y = 0  #######
const std::vector<std::string> kRoom{"#######", "#.....#", "#.....#", "#.....#", "#######"};

class PlayerMoverTest : public PlayerArena {};

}  // namespace

TEST_F(PlayerMoverTest, SteppingOntoAPickUpUsesItAsTheStepStarts) {
    Build(kRoom, {2, 2}, 2);
    CountingItem& health = Item({3, 2}, false);
    StartRound();
    player->Move({1, 0});

    EXPECT_EQ(health.m_Uses, 1) << "used before the body arrives";
    EXPECT_TRUE(mover->IsMoving());
    // The tile is claimed at once, while IsMoving still reports the body on its way.
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{3, 2}));
    EXPECT_EQ(player->m_CurrentActionPoints, 1);
}

TEST_F(PlayerMoverTest, WalkingIntoAnItemBoxUsesItKeepsThePointAndLocksStepsForOneSecond) {
    Build(kRoom, {2, 2}, 2);
    CountingItem& box = Item({3, 2}, true);
    StartRound();
    player->Move({1, 0});

    EXPECT_EQ(box.m_Uses, 1);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_TRUE(mover->HasCollision());
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{2, 2}));
    EXPECT_EQ(player->m_CurrentActionPoints, 2);
    // A blocked step still turns the player toward the box, although the tile and both points stay
    // as they were.
    EXPECT_EQ(mover->GetDirection(), (Vector2{1, 0}));

    // 0.9 s falls inside the one-second pause; another 0.15 s makes 1.05 s, just past it.
    Seconds(0.9f);
    player->Move({0, 1});
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{2, 2})) << "still in the interaction pause";
    Seconds(0.15f);
    EXPECT_FALSE(mover->HasCollision());
    player->Move({0, 1});
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{2, 3}));
}

TEST_F(PlayerMoverTest, APushDuringTheInteractionPauseNeverLeavesTheCollisionFlagSet) {
    Build(kRoom, {2, 2}, 2);
    Item({3, 2}, true);
    StartRound();
    player->Move({1, 0});
    ASSERT_TRUE(mover->HasCollision());
    Seconds(0.3f);

    // An enemy's blow shoves the player while the pause is running; the pause is stopped.
    player->Push({0, 1});
    ASSERT_TRUE(mover->IsPushed());
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{2, 3}));
    EXPECT_EQ(master->m_PlayerPosition, (Vector2Int{2, 3}));
    EXPECT_FALSE(mover->HasCollision());
    // 0.7 s of the pause was left when the push came. Two seconds outlast that and the slide, so a
    // leftover timer touching the flags would show here.
    Seconds(2.0f);
    EXPECT_FALSE(mover->HasCollision());
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FALSE(mover->HasMeleeCollision());

    player->Move({1, 0});
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{3, 3})) << "the player can step again";
}

TEST_F(PlayerMoverTest, ThePlayersStepIsDecidedByCollidersNotByTheGrid) {
    Build(kRoom, {2, 2}, 2);
    // A tile the grid calls taken, with nothing solid on it, is free for the player.
    maze->UpdateMazePosition(TileType::ITEM, {0, 0}, {3, 2});
    // A solid object of an unknown kind is a plain obstacle.
    eng::GameObject& crate = world.CreateObject("Crate");
    crate.SetLayer(Layers::Interactables);
    crate.GetTransform().SetPosition({2, 3, 0});
    crate.AddComponent<eng::Collider2D>();
    StartRound();

    player->Move({0, 1});
    EXPECT_TRUE(mover->HasCollision());
    EXPECT_FALSE(mover->IsMoving());
    // A plain obstacle holds the player only briefly: 0.25 s is enough here, where an item box
    // takes a full second.
    Seconds(0.25f);
    player->Move({1, 0});
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{3, 2}));
}

TEST_F(PlayerMoverTest, TwoCharactersSteppingTowardOneTileNeverShareIt) {
    // The enemy steps first, its body still sliding, then the player; and the other way round.
    struct Case {
        const char* name;
        bool enemyFirst;
        std::vector<std::string> after;
    };
    // Player and enemy start at x = 2 and x = 4 and both want x = 3. Whoever steps first gets it:
    // the marks end at 2 and 3, or at 3 and 4.
    const std::vector<Case> cases{
        {"the enemy first", true, {"#######", "#.cc..#", "#######"}},
        {"the player first", false, {"#######", "#..cc.#", "#######"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own arena, so marks from the first cannot decide the second.
        Arena arena;
        arena.Build({"#######", "#.@.z.#", "#######"}, {2, 1}, 2);
        ProbeCharacter& enemy = arena.Enemy("Zombie [0]", {4, 1}, 2);
        arena.StartRound();
        GridMover& enemyMover = *enemy.m_BodyMover;
        if (c.enemyFirst) {
            enemyMover.RequestMove({-1, 0});
            arena.Frames(1);
            arena.player->Move({1, 0});
            EXPECT_EQ(arena.player->GetTilePosition(), (Vector2Int{2, 1}));
            EXPECT_FALSE(arena.mover->IsMoving());
            EXPECT_FALSE(arena.mover->HasMeleeCollision()) << "nothing to knife yet: the body is not there";
            EXPECT_EQ(arena.player->m_CurrentActionPoints, 2) << "a refused step costs nothing";
        } else {
            arena.player->Move({1, 0});
            arena.Frames(1);
            enemyMover.RequestMove({-1, 0});
            EXPECT_EQ(enemyMover.GetPosition(), (Vector2Int{4, 1}));
            EXPECT_TRUE(enemyMover.HasCollision());
        }
        EXPECT_EQ(GridText(*arena.maze->m_DynamicMaze), c.after);
    }
}

TEST_F(PlayerMoverTest, OnceTheEnteringEnemyHasArrivedTheSameStepKnifesIt) {
    Build({"#######", "#.@.z.#", "#######"}, {2, 1}, 2);
    ProbeCharacter& enemy = Enemy("Zombie [0]", {4, 1}, 2);
    StartRound();
    enemy.m_BodyMover->RequestMove({-1, 0});
    Frames(1);
    player->Move({1, 0});
    ASSERT_FALSE(mover->HasMeleeCollision());

    // Half a second lets the enemy's body reach {3, 1}. The same move is then a knife blow, and
    // the player stays on its own tile.
    Seconds(0.5f);
    player->Move({1, 0});
    EXPECT_TRUE(mover->HasMeleeCollision());
    EXPECT_EQ(enemy.GetHealthPoints(), 1);
    EXPECT_EQ(player->GetTilePosition(), (Vector2Int{2, 1}));
}
