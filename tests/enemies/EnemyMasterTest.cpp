/*
 * Checks how the enemy master draws, spawns, recycles, clears, saves and restores enemies. Pools
 * hold ten numbered entries used in rotation, so a spawn takes over an existing entry, alive or
 * dead, and the tests follow entries by name or index. SetEnemies fills the pools from the level
 * data. CacheState and Commit store the entries' state, and LoadState brings it back into pools
 * that SetEnemies has filled anew. The maze's tile marks and the game master's character list have
 * to stay in step with all this.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.hpp"
#include "enemies/EnemyAnimator.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace qm;
using namespace qm::test;

namespace {

// Open floor from (1, 1) to (8, 4) with the player on (1, 1). It has no enemy letters, so a test
// that uses it spawns its enemies itself, starting with entry [0] of each pool.
const std::vector<std::string> kYard{"##########", "#........#", "#........#",
                                     "#........#", "#@.......#", "##########"};

// Keeps the order of the list, so comparing names also checks the order.
std::vector<std::string> Names(const std::vector<SpawnedEnemy>& t_Enemies) {
    std::vector<std::string> names;
    for (const SpawnedEnemy& e : t_Enemies) names.push_back(e.m_Name);
    return names;
}

}  // namespace

TEST(EnemyMaster, TheDrawFollowsTheWeeksTicketsAndAnUnknownKindSpawnsNothing) {
    EnemyDay day;
    // Tickets pair up with bug, zombie and special in that order, so the random draw can only give
    // the special enemy. The buckets are made from the tickets and must be updated after a change.
    day.level.m_EnemyTickets = {0, 0, 1};
    day.level.UpdateEnemyBuckets();
    day.Build(kYard);
    day.enemies->RequestRandomSpawn({5, 3});
    ASSERT_EQ(day.enemies->SpawnedEnemies().size(), 1u);
    EXPECT_EQ(day.enemies->SpawnedEnemies()[0].m_Name, "Enemy Imp [0]");

    eng::LogCapture log;
    // The refusal must leave the tile unmarked, or an enemy that does not exist would block it.
    EXPECT_EQ(day.enemies->SpawnEnemy(EnemyType::UNKNOWN, {6, 3}), nullptr);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "UNKNOWN"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "(6, 3)"));
    EXPECT_EQ(day.Tile({6, 3}), TileType::PATH);
}

// The rotation does not look for a free entry: the eleventh spawn takes [0] although that zombie
// is alive, and the twelfth takes [1].
TEST(EnemyMaster, TheEleventhOfAKindTakesOverTheFirstAndFreesItsTile) {
    EnemyDay day;
    day.Build(kYard);
    std::vector<Vector2Int> tiles;
    // Starts in row 2, above the player's row: i = 0 gives (1, 2), i = 7 gives (8, 2), and i = 8
    // and 9 go on at (1, 3) and (2, 3).
    for (int i = 0; i < 10; ++i) tiles.push_back({1 + i % 8, 1 + i / 8 + 1});
    for (const Vector2Int t : tiles) day.Spawn(EnemyType::ZOMBIE, t);
    EnemyCharacter& first = *day.enemies->m_ZombiePool->Entry(0)->GetEnemyCharacter();
    // Leaves one of two points, so full health after the takeover shows a real reset.
    first.TakeDamage(1, DamageType::MELEE);

    PooledEnemy* eleventh = day.enemies->SpawnEnemy(EnemyType::ZOMBIE, {8, 4});
    EXPECT_EQ(eleventh->Name(), "Enemy Zombie [0]");
    EXPECT_EQ(first.GetTilePosition(), (Vector2Int{8, 4}));
    EXPECT_EQ(first.GetHealthPoints(), 2) << "back at full health";
    EXPECT_EQ(day.Tile({8, 4}), TileType::CHARACTER);
    EXPECT_EQ(day.Tile(tiles[0]), TileType::PATH) << "no phantom blocker where it stood";
    EXPECT_EQ(day.enemies->SpawnEnemy(EnemyType::ZOMBIE, {8, 3})->Name(), "Enemy Zombie [1]");
}

// A body's entry taken over during the day is a living enemy again: drawn standing, and it acts.
TEST(EnemyMaster, ADeadEntryTakenOverMidDayIsRevived) {
    EnemyDay day;
    // The checks below read animation states and draw order, so they need the real sprites and
    // animations. The template gets its animation set before Build, because Build makes the pool
    // entries from it.
    day.world.GetService<eng::SpriteLibrary>().LoadFolder(QM_SOURCE_ASSETS "/sprites");
    day.world.GetService<eng::AnimatorLibrary>().LoadFolder(QM_SOURCE_ASSETS "/anim");
    day.world.GetService<EnemyDataLibrary>().Find("Enemy Zombie")->m_AnimationSet = "enemies/zombie";
    day.Build(kYard);
    for (int i = 0; i < 10; ++i) day.Spawn(EnemyType::ZOMBIE, {1 + i % 8, 2 + i / 8});
    EnemyCharacter& body = *day.enemies->m_ZombiePool->Entry(0)->GetEnemyCharacter();
    body.Kill();
    // One second of frames, so the entry has taken on its dead look before it is reused.
    day.Frames(60);

    const Vector2Int besideThePlayer = day.Mark('@') + Vector2Int{1, 0};
    // Ten spawns have gone once through the pool, so this one comes back to entry [0], the body.
    ASSERT_EQ(day.enemies->SpawnEnemy(EnemyType::ZOMBIE, Vector2(besideThePlayer))->GetEnemyCharacter(), &body);
    day.Frames(2);
    EXPECT_FALSE(body.IsDead());
    EXPECT_EQ(body.GetHealthPoints(), 2);
    EXPECT_EQ(day.Tile(besideThePlayer), TileType::CHARACTER);
    auto* front = static_cast<EnemyAnimator*>(body.m_ActorAnimator);
    EXPECT_TRUE(front->m_ActorAnimator->IsCurrentState("Walk_Down"));
    EXPECT_NE(front->m_SpriteRenderer->SortingOrder(), front->m_DeadSortOrder);
    EXPECT_EQ(front->m_SpriteRenderer->GetColor(), eng::Color::White());

    const int health = day.player->GetHealthPoints();
    day.Turn(body);
    EXPECT_EQ(day.player->GetHealthPoints(), health - 1) << "it attacks on its turn";
}

TEST(EnemyMaster, ANewWeekRebuildsEveryPoolFromItsTemplates) {
    EnemyDay day;
    day.Build(kYard);
    day.Spawn(EnemyType::SPECIAL, {4, 3});
    day.enemies->ClearEnemyPools();
    day.Frames(1);
    // Build writes its own special enemy into the level, so this change must come after it. It
    // takes effect when SetEnemies reads the level again.
    day.level.m_EnemySpecial = "Enemy Bloater";
    day.enemies->SetEnemies(&day.level);
    ASSERT_EQ(day.enemies->m_SpecialPool->m_PooledObjs.size(), 10u);
    EXPECT_EQ(day.enemies->m_SpecialPool->m_PooledObjs[9]->Name(), "Enemy Bloater [9]");
    EXPECT_EQ(day.enemies->m_BugPool->m_PooledObjs.size(), 10u);
    EXPECT_TRUE(day.enemies->SpawnedEnemies().empty());
}

TEST(EnemyMaster, ALevelStartTakesEveryEnemyOutOfPlayAndDrawsNoneOfThemDeadOrAlive) {
    EnemyDay day;
    day.world.GetService<eng::SpriteLibrary>().LoadFolder(QM_SOURCE_ASSETS "/sprites");
    day.world.GetService<eng::AnimatorLibrary>().LoadFolder(QM_SOURCE_ASSETS "/anim");
    day.world.GetService<EnemyDataLibrary>().Find("Enemy Zombie")->m_AnimationSet = "enemies/zombie";
    day.Build(kYard);
    EnemyCharacter& living = day.Spawn(EnemyType::ZOMBIE, {4, 3});
    EnemyCharacter& body = day.Spawn(EnemyType::ZOMBIE, {6, 3});
    body.Kill();
    day.Frames(60);
    auto* bodyFront = static_cast<EnemyAnimator*>(body.m_ActorAnimator);
    EXPECT_EQ(bodyFront->m_SpriteRenderer->SortingOrder(), bodyFront->m_DeadSortOrder)
        << "a body lies beneath the living";
    EXPECT_EQ(bodyFront->m_SpriteRenderer->GetColor(), bodyFront->m_DeadColor);
    // Puts a state into the cache, so that its absence later shows that the reset deleted it.
    day.enemies->CacheState();

    // A reset keeps the entries and only takes them out of play, so the references to both zombies
    // can still be used below.
    day.enemies->ResetEnemyPools();
    day.Frames(2);
    for (EnemyCharacter* e : {&living, &body}) {
        auto* front = static_cast<EnemyAnimator*>(e->m_ActorAnimator);
        EXPECT_TRUE(front->m_ActorAnimator->IsCurrentState("DISABLED")) << e->Name();
        EXPECT_EQ(front->m_SpriteRenderer->GetColor(), eng::Color::White());
        // Out of play counts as dead, also for the zombie that was alive until the reset.
        EXPECT_TRUE(e->IsDead());
        EXPECT_EQ(e->GetTilePosition(), (Vector2Int{0, 0}));
    }
    EXPECT_FALSE(day.Store().FileExists(Actor::kActorsFile, eng::Location::Cache));
    EXPECT_TRUE(day.enemies->SpawnedEnemies().empty());

    // The next spawn of the body's entry is drawn alive again.
    day.enemies->SpawnEnemy(EnemyType::ZOMBIE, {5, 2});
    // The reset also rewinds the rotation: after two earlier spawns this one takes entry [0]
    // again, which is `living`.
    EXPECT_TRUE(static_cast<EnemyAnimator*>(living.m_ActorAnimator)->m_ActorAnimator->IsCurrentState("Walk_Down"));
}

TEST(EnemyMaster, ADayWithEnemiesMidHuntIsSavedAndResumed) {
    EnemyDay day;
    day.Build({"###########", "#@.......z#", "#.#######.#", "#.......b.#", "###########"}, "Enemy Imp");
    EnemyCharacter& hunter = *day.enemies->m_ZombiePool->Entry(0)->GetEnemyCharacter();
    EnemyCharacter& bug = *day.enemies->m_BugPool->Entry(0)->GetEnemyCharacter();
    EnemyCharacter& second = day.Spawn(EnemyType::ZOMBIE, {5, 1});
    SearchingBrain& brain = day.BrainOf(hunter);
    // The player is eight tiles away, from (9, 3) to (1, 3), beyond what the zombie would notice
    // with its usual range.
    brain.m_DetectionRange = 9;

    // A round: the zombie spots the player down the corridor and chases; then the player ducks
    // round the corner and the zombie hunts.
    day.master->StartRound();
    // Using up the player's points is what hands the round to the enemies.
    day.player->UseAllActionPoints();
    day.Settle();
    EXPECT_EQ(hunter.GetTilePosition(), (Vector2Int{8, 3}));
    day.PlacePlayer({1, 2});
    day.player->UseAllActionPoints();
    day.Settle();
    EXPECT_FALSE(brain.m_Alerted);
    // Spotting the player grants two hunting turns, and this turn has used one.
    EXPECT_EQ(brain.m_HuntingModeTurns, 1);
    // Leaves one point, so the 1 found after the resume must come from the save and not from the
    // template.
    hunter.TakeDamage(1, DamageType::RANGED);
    bug.Kill();

    day.enemies->CacheState();
    // CacheState fills only the cache; Commit carries it over to the stored file.
    ASSERT_TRUE(day.Store().Commit(Actor::kActorsFile));
    EXPECT_TRUE(day.Store().KeyExists("Enemy Zombie [0]_Health", Actor::kActorsFile));
    EXPECT_TRUE(day.Store().KeyExists("Enemy Zombie [1]_Position", Actor::kActorsFile));
    EXPECT_FALSE(day.Store().KeyExists("Enemy Bug [0]_Health", Actor::kActorsFile)) << "the dead stay dead";
    const Vector2Int hunterTile = hunter.GetTilePosition();
    const Vector2Int secondTile = second.GetTilePosition();

    // The resume: a fresh set of entries for the week, then the saved ones come back.
    day.enemies->ClearEnemyPools();
    // The list still holds the characters of the cleared pools, and the count of two below must
    // come from the load alone.
    day.master->m_LevelCharacters.clear();
    day.Frames(1);
    // The maze is not rebuilt, so the old marks are removed by hand. The CHARACTER checks below
    // then show that LoadState sets them itself.
    day.maze->UpdateMazePosition(TileType::PATH, {0, 0}, hunterTile);
    day.maze->UpdateMazePosition(TileType::PATH, {0, 0}, secondTile);
    day.enemies->SetEnemies(&day.level);
    day.enemies->LoadState();
    EXPECT_EQ(Names(day.enemies->SpawnedEnemies()), (std::vector<std::string>{"Enemy Zombie [0]", "Enemy Zombie [1]"}));
    EnemyCharacter& resumed = *day.enemies->m_ZombiePool->Entry(0)->GetEnemyCharacter();
    EXPECT_EQ(resumed.GetTilePosition(), hunterTile);
    EXPECT_EQ(resumed.GetHealthPoints(), 1);
    EXPECT_EQ(day.Tile(hunterTile), TileType::CHARACTER);
    EXPECT_EQ(day.Tile(secondTile), TileType::CHARACTER);
    EXPECT_EQ(day.master->m_LevelCharacters.size(), 2u) << "both back in the round order";
    // Two zombies were spawned before the save, so [2] is next. A rotation that started over would
    // take [0] and pull a living zombie off its tile.
    EXPECT_EQ(day.enemies->SpawnEnemy(EnemyType::ZOMBIE, {3, 1})->Name(), "Enemy Zombie [2]")
        << "the rotation carries on where it was";

    // The resumed day plays on: the player acts, then the enemies.
    day.master->StartRound();
    day.player->UseAllActionPoints();
    day.Settle();
    EXPECT_EQ(day.player->m_CurrentActionPoints, 1);
}

// Enemies act in reverse order of their entry into the level, and a spawn leaves an entry's
// alert, hunting count and direction as its last life left them: a resume that restored the
// pools one after the other, with fresh brains, would play the rest of the run differently.
TEST(EnemyMaster, AResumedLevelKeepsTheRoundOrderAndWhatEveryBrainCarries) {
    EnemyDay day;
    day.Build(kYard);
    day.Spawn(EnemyType::ZOMBIE, {3, 3});
    EnemyCharacter& bug = day.Spawn(EnemyType::BUG, {5, 3});
    day.Spawn(EnemyType::ZOMBIE, {7, 3});
    EnemyCharacter& gone = day.Spawn(EnemyType::BUG, {7, 1});
    SearchingBrain& brain = day.BrainOf(bug);
    // The bug takes no turn in this test, so its brain is given values by hand that differ from a
    // fresh one.
    brain.m_Alerted = true;
    brain.m_HuntingModeTurns = 2;
    brain.m_CurrentDirection = {-1, 0};
    // Set on the second bug before it dies: entry [1] does not return to play, yet its direction
    // has to survive the save.
    day.BrainOf(gone).m_CurrentDirection = {0, 1};
    gone.Kill();

    day.enemies->CacheState();
    ASSERT_TRUE(day.Store().Commit(Actor::kActorsFile));
    // Saves nothing itself, so both calls read the same committed file and differ only by the keys
    // deleted in between. SetEnemies must run before LoadState, because the saved values belong to
    // entries by name.
    const auto resume = [&day] {
        day.enemies->ClearEnemyPools();
        day.master->m_LevelCharacters.clear();
        day.Frames(1);
        for (const Vector2Int t : {Vector2Int{3, 3}, Vector2Int{5, 3}, Vector2Int{7, 3}})
            day.maze->UpdateMazePosition(TileType::PATH, {0, 0}, t);
        day.enemies->SetEnemies(&day.level);
        day.enemies->LoadState();
        std::vector<std::string> order;
        for (const Character* c : day.master->m_LevelCharacters) order.push_back(c->GetGameObject().Name());
        return order;
    };
    // The order of entry across the pools, without the killed bug.
    EXPECT_EQ(resume(), (std::vector<std::string>{"Enemy Zombie [0]", "Enemy Bug [0]", "Enemy Zombie [1]"}));
    const SearchingBrain& back = day.BrainOf(*day.enemies->m_BugPool->Entry(0)->GetEnemyCharacter());
    EXPECT_TRUE(back.m_Alerted);
    EXPECT_EQ(back.m_HuntingModeTurns, 2);
    EXPECT_EQ(back.m_CurrentDirection, (Vector2Int{-1, 0}));
    EXPECT_EQ(day.BrainOf(*day.enemies->m_BugPool->Entry(1)->GetEnemyCharacter()).m_CurrentDirection,
              (Vector2Int{0, 1}))
        << "a dead entry's next life starts from what it left";

    // A run stored before the order was kept comes back pool by pool, with fresh brains.
    ASSERT_TRUE(day.Store().DeleteKey("Turn_Order", Actor::kActorsFile, eng::Location::File));
    ASSERT_TRUE(day.Store().DeleteKey("Enemy Bug [0]_Alerted", Actor::kActorsFile, eng::Location::File));
    // Without the stored order the bug pool comes back before the zombie pool, so the bug moves
    // ahead of the zombie that entered first.
    EXPECT_EQ(resume(), (std::vector<std::string>{"Enemy Bug [0]", "Enemy Zombie [0]", "Enemy Zombie [1]"}));
    EXPECT_FALSE(day.BrainOf(*day.enemies->m_BugPool->Entry(0)->GetEnemyCharacter()).m_Alerted);
}
