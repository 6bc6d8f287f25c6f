/*
 * Checks how imps, skeletons and bloaters differ when they attack, are hurt or die, and the rules
 * of attack, movement and death that enemies share. A test draws a small maze, lets Build place
 * the player and the enemies, then plays a turn or calls one action, and reads back health, tiles
 * and the recorded door calls. 'E' comes from the special pool, so the template name given to
 * Build decides its kind, and "Enemy Zombie" makes it a plain zombie. The player starts with four
 * health points, so a 3 means exactly one hit.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.hpp"
#include "enemies/EnemyKinds.hpp"

using namespace qm;
using namespace qm::test;

// The push goes straight away from the imp: the player on (2, 1) lands on (3, 1) if that is floor
// and stays on (2, 1) if it is wall. The hit costs a point in both cases, so the damage must not
// depend on the push succeeding.
TEST(EnemyImp, PushesThePlayerAwayWhenTheTileBehindIsFreeAndHurtsEitherWay) {
    struct Case {
        const char* name;
        std::vector<std::string> maze;
        Vector2Int playerEndsOn;
    };
    const std::vector<Case> cases{
        {"free behind", {"#######", "#E@...#", "#######"}, {3, 1}},
        {"wall behind", {"#####", "#E@##", "#####"}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyDay day;
        day.Build(c.maze, "Enemy Imp");
        // A plain enemy would also hit from here, so the class is checked first.
        ASSERT_NE(dynamic_cast<EnemyImp*>(day.enemy), nullptr);
        day.Turn(*day.enemy);
        EXPECT_EQ(day.player->GetTilePosition(), c.playerEndsOn);
        EXPECT_EQ(day.player->GetHealthPoints(), 3);
        ASSERT_FALSE(day.recorder.calls.empty()) << "the imp's hit is reported";
        // The report uses the character name "Imp", not the template name "Enemy Imp", and it is
        // made although the player survives the hit.
        EXPECT_EQ(day.recorder.calls.front(), "KilledBy Imp");
        EXPECT_EQ(day.Tile(c.playerEndsOn), TileType::CHARACTER);
    }
}

// The skeleton has three points: a blow of 1 leaves two and raises a bug, a blow of 5 kills. It
// stands on (2, 3) with a wall below, so the bug can only appear on (1, 3), (3, 3) or (2, 4).
TEST(EnemySkelly, AHurtSkeletonRaisesABugBesideItButAKilledOneDoesNot) {
    EnemyDay day;
    day.Build({"#######", "#.....#", "#.E...#", "#######", "#@....#", "#######"}, "Enemy Skelly");
    EnemyCharacter& skelly = *day.enemy;
    skelly.TakeDamage(1, DamageType::RANGED);
    ASSERT_FALSE(skelly.IsDead());
    std::vector<SpawnedEnemy> inPlay = day.enemies->SpawnedEnemies();
    ASSERT_EQ(inPlay.size(), 2u);
    // The list is not in order of arrival: the bug comes first although the skeleton entered
    // before it.
    EXPECT_EQ(inPlay[0].m_Type, EnemyType::BUG);
    const Vector2Int bug = inPlay[0].m_Tile;
    // Column and row distance add up to 1 only for the four side neighbours; a diagonal tile would
    // give 2.
    EXPECT_EQ(std::abs(bug.x - 2) + std::abs(bug.y - 3), 1) << "on a neighbouring tile";
    EXPECT_EQ(day.Tile(bug), TileType::CHARACTER);

    skelly.TakeDamage(5, DamageType::RANGED);
    EXPECT_TRUE(skelly.IsDead());
    EXPECT_EQ(day.enemies->SpawnedEnemies().size(), 2u) << "a killing blow raises nothing";
}

TEST(EnemyBloater, ItsBlastHurtsTheNeighboursBreaksInnerWallsAndSetsOffAnotherBloater) {
    EnemyDay day;
    // The bloater E at (2, 2): the player to its right, a zombie above-right, inner walls below-left
    // and below-right, and a second bloater (spawned below) above-left.
    day.Build({"######", "#..z.#", "#.E@.#", "##.#.#", "######"}, "Enemy Bloater");
    // On (1, 3) the second bloater touches the first on (2, 2) but is two columns away from the
    // player on (3, 2) and the zombie on (3, 3). Its own blast misses them, so each loses a single
    // point. One column further right it would hurt both a second time.
    EnemyCharacter& second = day.Spawn(EnemyType::SPECIAL, {1, 3});
    EnemyCharacter& zombie = *day.enemies->m_ZombiePool->Entry(0)->GetEnemyCharacter();

    day.enemy->TakeDamage(1, DamageType::MELEE);
    EXPECT_TRUE(day.enemy->IsDead());
    EXPECT_EQ(day.player->GetHealthPoints(), 3) << "the player to the right";
    EXPECT_EQ(zombie.GetHealthPoints(), 1) << "the zombie above-right";
    EXPECT_TRUE(second.IsDead()) << "the bloater above-left dies and explodes in turn";
    EXPECT_EQ(day.Tile({1, 1}), TileType::PATH) << "the inner wall below-left breaks";
    // An inner wall exists twice, as a maze tile and as a collider cell. Both must go, or the tile
    // would count as floor and still be solid to the physics.
    EXPECT_FALSE(day.walls->HasCell({1, 1}));
    // This tile is two columns from the first bloater but diagonal to the second, so the second
    // blast is the one that puts the rule to the test.
    EXPECT_EQ(day.Tile({0, 2}), TileType::WALL_OUTER) << "an outer wall in reach stays";
    EXPECT_EQ(day.Tile({3, 1}), TileType::PATH) << "and the one below-right";
    EXPECT_EQ(day.recorder.Count("EnemyDefeated"), 2);
    EXPECT_EQ(day.recorder.Count("KilledBy Bloater"), 1);
}

// Whatever else lies on a tile (the gas can, a box) and whichever collider the physics lists
// first, the character standing there takes the blast: the order of the colliders is only the
// order their objects were made, which a resumed run does not share with the unbroken one.
TEST(EnemyBloater, ItsBlastHurtsACharacterStandingOnAnItem) {
    for (const bool itemFirst : {true, false}) {
        SCOPED_TRACE(itemFirst ? "the item made first" : "the zombie made first");
        EnemyDay day;
        eng::GameObject* can = itemFirst ? &day.world.CreateObject("Gas Can") : nullptr;
        if (can) can->AddComponent<eng::Collider2D>().tag = "Item";
        day.Build({"#####", "#Ez@#", "#####"}, "Enemy Bloater");
        if (!can) {
            can = &day.world.CreateObject("Gas Can");
            can->AddComponent<eng::Collider2D>().tag = "Item";
        }
        // The mark exists only once Build has read the drawing, so the can is placed afterwards in
        // both passes and only the order of creation differs.
        can->GetTransform().SetPosition(ToWorld(day.Mark('z')));
        EnemyCharacter& zombie = *day.enemies->m_ZombiePool->Entry(0)->GetEnemyCharacter();

        day.enemy->TakeDamage(1, DamageType::MELEE);
        ASSERT_TRUE(day.enemy->IsDead());
        EXPECT_EQ(zombie.GetHealthPoints(), 1) << "the zombie on the gas can";
    }
}

TEST(EnemyCharacter, TheLeavingCarRunsAnEnemyOverAndLeavesItsTileMarked) {
    EnemyDay day;
    day.Build({"#######", "#E...@#", "#######"}, "Enemy Zombie");
    const Vector2Int tile = day.Mark('E');
    eng::GameObject& car = day.world.CreateObject("Car");
    car.GetTransform().SetPosition(ToWorld(tile));
    car.AddComponent<eng::Collider2D>().tag = "Car";
    car.AddComponent<eng::Rigidbody2D>();
    // Nothing strikes the zombie directly; its death has to follow from the overlap with the car
    // within these two frames.
    day.Frames(2);
    EXPECT_TRUE(day.enemy->IsDead());
    EXPECT_EQ(day.recorder.Count("EnemyDefeated"), 1);
    EXPECT_EQ(day.recorder.Count("RoadKill"), 1);
    EXPECT_EQ(day.recorder.Count("StopMotion"), 1);
    // A silent kill turns the tile back into PATH; being run over does not.
    EXPECT_EQ(day.Tile(tile), TileType::CHARACTER);
}

TEST(EnemyCharacter, OtherCollidersInItsTriggerDoNotKillIt) {
    EnemyDay day;
    day.Build({"#######", "#E...@#", "#######"}, "Enemy Zombie");
    eng::GameObject& crate = day.world.CreateObject("Crate");
    crate.GetTransform().SetPosition(ToWorld(day.Mark('E')));
    crate.AddComponent<eng::Collider2D>().tag = "Collision_Interactable";
    day.Frames(2);
    EXPECT_FALSE(day.enemy->IsDead());
}

TEST(EnemyCharacter, ASilentKillFreesTheTileWithoutATrace) {
    EnemyDay day;
    day.Build({"#######", "#E...@#", "#######"}, "Enemy Zombie");
    day.enemy->SilentKill();
    EXPECT_TRUE(day.enemy->IsDead());
    EXPECT_EQ(day.Tile(day.Mark('E')), TileType::PATH);
    EXPECT_TRUE(day.recorder.calls.empty());
}

TEST(EnemyCharacter, AStepBlockedByAnotherEnemyStillCostsThePointAndEndsTheTurn) {
    EnemyDay day;
    day.Build({"#######", "#Ez#.@#", "#######"}, "Enemy Zombie");
    EnemyCharacter& enemy = *day.enemy;
    // No turn was started, so the point is given by hand; otherwise the zero below would prove
    // nothing.
    enemy.m_CurrentActionPoints = 1;
    enemy.Move({1, 0});
    EXPECT_EQ(enemy.GetTilePosition(), day.Mark('E'));
    EXPECT_FALSE(enemy.IsMoving());
    EXPECT_EQ(enemy.m_CurrentActionPoints, 0);
}

// The wall and the other zombie shut E in, and that zombie is shut in by E and the inner wall, so
// both skip. No frame runs before the checks: skipped turns pass the round on at once.
TEST(EnemyCharacter, AnEnemyWhoseOnlyWayIsHeldSkipsAndTheRoundGoesOn) {
    EnemyDay day;
    day.Build({"#######", "#Ez#.@#", "#######"}, "Enemy Zombie");
    day.master->StartRound();
    day.player->UseAllActionPoints();
    EXPECT_EQ(day.enemy->GetTilePosition(), day.Mark('E'));
    EXPECT_EQ(day.player->m_CurrentActionPoints, 1) << "the player's next turn";
}

TEST(EnemyCharacter, AnAttackPausesTheHandOverThenThePlayerActsAgain) {
    EnemyDay day;
    day.Build({"######", "#E@..#", "######"}, "Enemy Zombie");
    day.master->StartRound();
    day.player->UseAllActionPoints();
    EXPECT_EQ(day.player->GetHealthPoints(), 3);
    EXPECT_EQ(day.player->m_CurrentActionPoints, 0) << "still in the attack pause";
    // 40 frames of 1/60 second are about 0.67 seconds, enough for the pause to end.
    day.Frames(40);
    EXPECT_EQ(day.player->m_CurrentActionPoints, 1);
}

TEST(EnemyCharacter, AnAttackLandsOnlyFromATileBesideThePlayer) {
    struct Case {
        const char* name;
        const char* special;
        std::vector<std::string> maze;
        bool onThePlayersTile;
        bool hits;
    };
    const std::vector<Case> cases{
        {"a zombie beside", "Enemy Zombie", {"#####", "#E@.#", "#####"}, false, true},
        {"a zombie inside the player's tile", "Enemy Zombie", {"#####", "#E@.#", "#####"}, true, false},
        {"an imp beside", "Enemy Imp", {"#####", "#.@E#", "#####"}, false, true},
        {"an imp two tiles away", "Enemy Imp", {"######", "#E.@.#", "######"}, false, false},
        {"an imp on a diagonal", "Enemy Imp", {"#####", "#E..#", "#.@.#", "#####"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyDay day;
        day.Build(c.maze, c.special);
        EnemyCharacter& enemy = *day.enemy;
        if (c.onThePlayersTile) enemy.MoveDirect(day.Mark('@'));
        enemy.m_CurrentActionPoints = 1;
        // Called directly, without the brain's choice, so the attack itself must check the
        // distance. Only a side neighbour is hit: a diagonal, two tiles away and the player's own
        // tile all miss.
        enemy.RequestAttack();
        EXPECT_EQ(day.player->GetHealthPoints(), c.hits ? 3 : 4);
        EXPECT_EQ(enemy.m_CurrentActionPoints, 0) << "a missed chance still ends the turn";
    }
}
