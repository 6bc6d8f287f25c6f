/*
 * Plays the day's items through the real item master, HUD and maze: pick-ups, the gas can and car,
 * item boxes with their loot, upgrades, and the saved state. A test builds a day, spawns items on
 * chosen tiles, then walks the player onto them or asks for their use directly, and reads the
 * result from the items, counters and notices. BuildDay has to come first, since the items and HUD
 * pointers are null until it has run. The save tests cache and commit the state, spoil what is in
 * memory, and load it back, so that what they check has to come from the store.
 */
#include <gtest/gtest.h>

#include "ItemFixture.hpp"
#include "engine/base/Random.hpp"
#include "engine/store/SaveStore.hpp"
#include "maze/MazeGenerator.hpp"
#include "weapons/PlayerWeaponController.hpp"

namespace qm::test {

namespace {

const Vector2Int kRight{1, 0};
const Vector2Int kLeft{-1, 0};

}  // namespace

// The upgrade is decided first: a chance of 0.5 against the box's 0.4 wins, although the draw of
// 0.9 would otherwise mean health. After that the draw is set against the share of health given so
// far, so a share of 0.25 makes 0.3 health, while a share of 1 leaves health only a draw of 1. A
// share of 0 splits the draw at 0.5, with 0.5 itself counting as ammunition.
TEST(ItemBoxLoot, UpgradeByChanceOtherwiseLeansAwayFromWhatBoxesGaveMost) {
    struct Case {
        const char* name;
        bool upgradeAllowed;
        float upgradeChance, randomChance, healthShare, draw;
        ItemType loot;
    };
    const Case cases[] = {
        {"chance above the box's draw gives the upgrade", true, 0.5f, 0.4f, 0.0f, 0.9f, ItemType::UPGRADE},
        {"equal chance and draw still give it", true, 0.3f, 0.3f, 0.0f, 0.9f, ItemType::UPGRADE},
        {"not allowed (day, week or none left) never gives it", false, 1.0f, 0.0f, 0.0f, 0.9f, ItemType::HEALTH},
        {"nothing given yet: the upper half is health", true, 0.0f, 0.5f, 0.0f, 0.51f, ItemType::HEALTH},
        {"nothing given yet: the lower half is ammunition", true, 0.0f, 0.5f, 0.0f, 0.5f, ItemType::AMMO},
        {"after one health, ammunition unless the draw is 1", true, 0.0f, 0.5f, 1.0f, 0.99f, ItemType::AMMO},
        {"after one health, a draw of exactly 1 is health", true, 0.0f, 0.5f, 1.0f, 1.0f, ItemType::HEALTH},
        {"a quarter health share: a high draw is health", true, 0.0f, 0.5f, 0.25f, 0.3f, ItemType::HEALTH},
    };
    // The draw is passed as a callable, so the table can fix its value without touching the random
    // stream.
    for (const Case& c : cases)
        EXPECT_EQ(ItemBox::ChooseLoot(c.upgradeAllowed, c.upgradeChance, c.randomChance, c.healthShare,
                                      [&c] { return c.draw; }),
                  c.loot)
            << c.name;
}

// The framework makes a new fixture object for every test, so worlds and counters do not carry
// over; the table tests below declare an arena inside their loop for the same reason.
class ItemDay : public ::testing::Test, public ItemArena {};

TEST_F(ItemDay, AmmunitionStaysWhileTheMagazineIsFullAndRefillsAfterAShot) {
    BuildDay();
    qm::Item* ammo = SpawnAt(ItemType::AMMO, {2, 1});
    Step(kRight);
    EXPECT_TRUE(ammo->m_Spawned) << "a full magazine leaves the pick-up lying";
    // Stepping off and on again gives the pick-up a new trigger entry; it reacts to the touch, not
    // to the ammunition count changing under a standing player.
    Step(kLeft);
    gun->m_CurrentAmmo = 3;
    Step(kRight);
    EXPECT_FALSE(ammo->m_Spawned);
    EXPECT_EQ(gun->GetCurrentAmmo(), 4);
    EXPECT_EQ(TileAt(*maze, {2, 1}), TileType::CHARACTER) << "the player stands on the freed tile";
}

TEST_F(ItemDay, HealthHealsOnlyAHurtPlayer) {
    BuildDay();
    qm::Item* health = SpawnAt(ItemType::HEALTH, {2, 1});
    // Asking for the use directly leaves out the walk, so the only thing that can refuse here is
    // the player's full health.
    health->RequestUseItem();
    EXPECT_TRUE(health->m_Spawned);
    player->m_CurrentHealthPoints = 1;
    Step(kRight);
    EXPECT_FALSE(health->m_Spawned);
    EXPECT_EQ(player->GetHealthPoints(), 4);
}

TEST_F(ItemDay, TheGasCanUnlocksTheCarWhosePromptEndsTheDayAndRunsOverEnemies) {
    BuildDay();
    CarItem& car = *items->m_CarItem;
    SpawnAt(ItemType::CAR, {4, 1});
    SpawnAt(ItemType::GASCAN, {2, 1});
    // The request comes from the start tile, three tiles away, which shows that the lock refuses
    // it and not the distance.
    car.RequestUseItem();
    EXPECT_FALSE(hud->CarMenuVisible()) << "the locked car opens no prompt";
    EXPECT_EQ(hud->m_Remembered.notices, std::vector<std::string>{Notices::kCarNeedsGas}) << "but says why";

    Step(kRight);
    EXPECT_FALSE(items->m_GasItem->m_Spawned);
    EXPECT_FALSE(car.IsLocked());
    EXPECT_TRUE(hud->ItemStatus("Gas"));

    // Two steps take the player from the gas can's tile at x 2 onto the car's at x 4, where the
    // prompt opens by touch.
    Step(kRight);
    Step(kRight);
    EXPECT_TRUE(hud->CarMenuVisible());
    EXPECT_EQ(hud->m_Remembered.notices.size(), 1u) << "the unlocked car needs no notice";
    EXPECT_TRUE(player->m_StopAttacking) << "no shot while the prompt is up";
    Step(kLeft);
    EXPECT_FALSE(hud->CarMenuVisible()) << "walking out closes the prompt";
    EXPECT_FALSE(car.m_PromptActive);

    ProbeCharacter& enemy = Enemy("Walker", {6, 1}, 2);
    (void)enemy;
    Step(kRight);
    ASSERT_TRUE(hud->CarMenuVisible());
    hud->m_CarMenu->AcceptPrompt();
    EXPECT_EQ(run->nextLevelRequests, 1);
    EXPECT_FALSE(hud->CarMenuVisible());
    EXPECT_FALSE(hud->ItemStatus("Gas"));
    EXPECT_TRUE(car.IsDriving());
    EXPECT_EQ(car.m_KillerCollider->tag, "Car") << "the leaving car carries the tag enemies test for";
    // The prompt is already closed, yet a second accept can still arrive; the request count has to
    // stay at 1 or a day would be skipped.
    hud->m_CarMenu->AcceptPrompt();
    EXPECT_EQ(run->nextLevelRequests, 1) << "a car drives off once";

    // The reset has to undo the whole drive, lock, tag and collider alike, because the same car
    // object serves the next day.
    items->ResetItems();
    EXPECT_TRUE(car.IsLocked());
    EXPECT_EQ(car.m_KillerCollider->tag, "Untagged");
    EXPECT_FALSE(car.m_KillerCollider->Enabled());
}

TEST_F(ItemDay, TheMastersLiveItemsAreWhatASearchOfTheWorldFinds) {
    BuildDay();
    // Spawning a box draws random chances, so the seed makes the run repeatable.
    eng::Random::Seed(3);
    // Single items and pool members of every kind, spawned out of their making order.
    SpawnAt(ItemType::CAR, {5, 1});
    SpawnAt(ItemType::AMMO, {4, 1});
    SpawnAt(ItemType::ITEMBOX, {3, 1});
    SpawnAt(ItemType::HEALTH, {2, 1});
    SpawnAt(ItemType::GASCAN, {1, 2});
    const std::vector<qm::Item*> found = world.FindObjectsOfType<qm::Item>();
    // Guards the comparison below, which two empty lists would also pass.
    EXPECT_GE(found.size(), 5u);
    // Comparing vectors checks order as well as content, so the master's list has to follow the
    // world's search order and not the order of spawning.
    EXPECT_EQ(items->LiveItems(), found);
    // A picked-up item's object goes inactive and leaves both.
    SpawnAt(ItemType::AMMO, {1, 3})->GetGameObject().SetActive(false);
    EXPECT_EQ(items->LiveItems(), world.FindObjectsOfType<qm::Item>());
}

TEST_F(ItemDay, LootJustOutOfABoxIgnoresTouchUntilItsDelayHasRun) {
    BuildDay();
    eng::Random::Seed(7);
    qm::Item* box = SpawnAt(ItemType::ITEMBOX, {3, 1});
    Step(kRight);
    // Step has used a turn to reach (2, 1), so the bump needs a new round. The move is requested
    // directly because Step would also settle the world and run extra frames before the lid is
    // timed.
    StartRound();
    mover->RequestMove(kRight);  // bumps the box open
    EXPECT_EQ(box->m_CurrentUses, 0);
    Seconds(0.3f);
    EXPECT_TRUE(box->m_Spawned) << "the lid is still opening";
    Seconds(0.3f);
    EXPECT_FALSE(box->m_Spawned);
    EXPECT_EQ(TileAt(*maze, {3, 1}), TileType::PATH);
    EXPECT_EQ(items->m_ItemBoxesOpened, 1);
    EXPECT_EQ(items->m_HealthItemsSpawned + items->m_AmmoItemsSpawned, 1);

    // The draw decides which kind fell out, and only that kind's counter is 1. It was the pool's
    // first spawn, so it is member 0.
    auto* loot = dynamic_cast<TriggerEnterItem*>(items->m_HealthItemsSpawned ? items->HealthItemPool->m_PooledObjs[0]
                                                                             : items->AmmoItemPool->m_PooledObjs[0]);
    ASSERT_NE(loot, nullptr);
    EXPECT_TRUE(loot->m_Spawned);
    EXPECT_EQ(ToTile(loot->GetTransform().Position()), (Vector2Int{3, 1}));
    EXPECT_TRUE(loot->m_SpawnSickness);
    player->m_CurrentHealthPoints = 1;
    // Hurt and out of rounds, the player could use either kind, which leaves the delay as the only
    // reason for the touch to be refused.
    gun->m_CurrentAmmo = 0;
    eng::Collider2D* body = player->GetComponent<eng::Collider2D>();
    // Calling the trigger by hand puts a touch at an exact moment, without the player having to
    // walk onto the tile.
    loot->OnTriggerEnter2D(*body);
    EXPECT_TRUE(loot->m_Spawned) << "touch during spawn sickness is ignored";
    Seconds(0.5f);
    EXPECT_FALSE(loot->m_SpawnSickness);
    loot->OnTriggerEnter2D(*body);
    EXPECT_FALSE(loot->m_Spawned);
}

TEST(ItemBoxUpgrade, BoxesHoldTheWeeksUpgradeOnlyLateInWeeksOneToThree) {
    struct Case {
        int day, week, toSpawn;
        bool upgrade;
        const char* name;
    };
    // Days count on through the weeks, so day 14 is the seventh of week 2. No seed is set, so the
    // rows keep to days whose outcome does not hang on the draw.
    const Case cases[] = {
        {7, 1, 1, true, "the seventh day of week 1 makes it certain"},
        {14, 2, 1, true, "the seventh day of week 2 too"},
        {3, 1, 1, false, "the third day of a week never"},
        {28, 4, 1, false, "week 4 never"},
        {7, 1, 0, false, "not once the week's pick-up was found"},
    };
    for (const Case& c : cases) {
        ItemArena arena;
        arena.BuildDay(c.day, c.week);
        arena.items->SetUpgradesToSpawn(c.toSpawn);
        arena.SpawnAt(ItemType::ITEMBOX, {2, 1})->RequestUseItem();
        arena.Seconds(1.0f);
        EXPECT_EQ(arena.items->m_UpgradeItem->m_Spawned, c.upgrade) << c.name;
        // Finding the pick-up uses up the week's allowance, 1 to 0; a box without it has to leave
        // the allowance as it was.
        EXPECT_EQ(arena.items->GetUpgradesToSpawn(), c.upgrade ? 0 : c.toSpawn) << c.name;
    }
}

TEST_F(ItemDay, TheUpgradePickUpAddsAHeldUpgradeThatTheMenuSpends) {
    BuildDay();
    SpawnAt(ItemType::UPGRADE, {2, 1})->RequestUseItem();
    // Held upgrades are a different count from GetUpgradesToSpawn, which tells how many are still
    // to be found in boxes.
    EXPECT_EQ(items->GetAvailableUpgrades(), 1);
    EXPECT_TRUE(hud->ItemStatus("Upgrade"));
    EXPECT_EQ(hud->m_Remembered.notices, std::vector<std::string>{Notices::kUpgradeWaits});
    EXPECT_TRUE(items->RequestUseUpgrade());
    EXPECT_FALSE(items->RequestUseUpgrade()) << "none held";
    EXPECT_EQ(items->GetAvailableUpgrades(), 0);
    EXPECT_FALSE(hud->ItemStatus("Upgrade"));
    EXPECT_EQ(stats.upgradesPurchased, 1);
}

TEST_F(ItemDay, CountersFollowTheWeeklyResetAndUnknownKindsSpawnNothing) {
    BuildDay();
    items->SetItemBoxesPerWeek(2);
    SpawnAt(ItemType::ITEMBOX, {2, 1});
    SpawnAt(ItemType::ITEMBOX, {3, 1});
    EXPECT_EQ(items->m_ItemBoxSpawnedThisWeek, 2);
    items->ResetWeeklyItemBoxChance();
    SpawnAt(ItemType::ITEMBOX, {4, 1});
    // The weekly count starts again while the total goes on: two boxes before the reset and one
    // after give 1 and 3. The weekly limit of 2 is a setting and outlives the reset.
    EXPECT_EQ(items->m_ItemBoxSpawnedThisWeek, 1);
    EXPECT_EQ(items->m_ItemBoxSpawned, 3);
    EXPECT_EQ(items->GetItemBoxPerWeek(), 2);
    EXPECT_EQ(items->Spawn(ItemType::UNKNOWN, Vector2{1, 1}), nullptr);
    EXPECT_EQ(items->ItemBoxPool->m_CurrentObjIdx, 3) << "an unknown kind leaves the pools alone";
}

TEST_F(ItemDay, ASavedDayRestoresItsItemsOpenedBoxesAndCounters) {
    BuildDay(5, 1);
    items->SetUpgradesToSpawn(1);
    SpawnAt(ItemType::CAR, {6, 1});
    SpawnAt(ItemType::GASCAN, {5, 1});
    SpawnAt(ItemType::ITEMBOX, {3, 1});
    qm::Item* opened = SpawnAt(ItemType::ITEMBOX, {4, 1});
    // Both boxes are marked on the grid before one is opened, so the saved grid has one box tile
    // still taken and one given back.
    maze->UpdateMazePosition(TileType::ITEM, {3, 1}, {3, 1});
    maze->UpdateMazePosition(TileType::ITEM, {4, 1}, {4, 1});
    opened->RequestUseItem();
    Seconds(1.0f);
    SpawnAt(ItemType::UPGRADE, {2, 1})->RequestUseItem();
    // CacheState only gathers the state; the commit of the items file has to follow before
    // LoadState can be expected to find it.
    items->CacheState();
    Store().Commit(qm::Item::kItemsFile);

    const int spawned = items->m_ItemBoxSpawned;
    // ResetItems clears the items themselves; the counters, the tile and the HUD line are spoiled
    // by hand so that a load which skipped one of them would show.
    items->ResetItems();
    items->m_ItemBoxSpawned = 0;
    items->m_AvailableUpgrades = 0;
    maze->UpdateMazePosition(TileType::PATH, {3, 1}, {3, 1});
    hud->SetItemStatus("Upgrade", false);

    items->LoadState();
    EXPECT_EQ(items->m_ItemBoxSpawned, spawned);
    EXPECT_EQ(items->GetAvailableUpgrades(), 1);
    EXPECT_TRUE(hud->ItemStatus("Upgrade"));
    EXPECT_TRUE(items->m_CarItem->m_Spawned);
    EXPECT_TRUE(items->m_CarItem->IsLocked()) << "the gas can still lies about";
    EXPECT_TRUE(items->m_GasItem->m_Spawned);
    EXPECT_EQ(ToTile(items->m_GasItem->GetTransform().Position()), (Vector2Int{5, 1}));
    int boxesLying = 0;
    for (PooledObject* member : items->ItemBoxPool->m_PooledObjs) boxesLying += member->m_Spawned ? 1 : 0;
    EXPECT_EQ(boxesLying, 1) << "the opened box stays gone";
    EXPECT_EQ(TileAt(*maze, {3, 1}), TileType::ITEM) << "the closed box marks its tile again";
    EXPECT_EQ(TileAt(*maze, {4, 1}), TileType::PATH);
    EXPECT_EQ(items->m_HealthItemsSpawned + items->m_AmmoItemsSpawned, 1);
    int lootLying = 0;
    // The draw is not seeded here, so the loot may be in either pool and both are counted.
    for (ObjectPool* pool : {items->HealthItemPool, items->AmmoItemPool})
        for (PooledObject* member : pool->m_PooledObjs) lootLying += member->m_Spawned ? 1 : 0;
    EXPECT_EQ(lootLying, 1) << "the opened box's loot lies where it fell";
    EXPECT_EQ(TileAt(*maze, {5, 1}), TileType::PATH) << "pick-up tiles stay as the saved grid has them";
}

// The seventh day's box holds the week's upgrade for certain; restored, it draws nothing, so it
// still does, and the run's stream goes on untouched.
TEST_F(ItemDay, ARestoredBoxKeepsTheChancesItDrewAndDrawsNothing) {
    BuildDay(7, 1);
    items->SetUpgradesToSpawn(1);
    SpawnAt(ItemType::ITEMBOX, {3, 1});
    maze->UpdateMazePosition(TileType::ITEM, {3, 1}, {3, 1});
    items->CacheState();
    Store().Commit(qm::Item::kItemsFile);
    items->ResetItems();

    // Seeding after the save and just before the load puts the stream in a known state, so that
    // even one draw during the restore would change it.
    eng::Random::Seed(77);
    const auto before = eng::Random::Rules().State();
    items->LoadState();
    EXPECT_EQ(eng::Random::Rules().State(), before) << "the restore draws nothing";
    ItemBox* box = nullptr;
    // The search goes by the spawned flag, so the test does not depend on which pool member the
    // restore picks.
    for (PooledObject* member : items->ItemBoxPool->m_PooledObjs)
        if (member->m_Spawned) box = dynamic_cast<ItemBox*>(member);
    ASSERT_NE(box, nullptr);
    // A chance of 1 is at least as high as whatever the box drew against it, which is why the
    // saved value alone makes the upgrade certain.
    EXPECT_FLOAT_EQ(box->m_UpgradeSpawnChance, 1.0f);
    box->RequestUseItem();
    Seconds(1.0f);
    EXPECT_TRUE(items->m_UpgradeItem->m_Spawned) << "the certain upgrade";
}

// A resumed day whose boxes have given nine heals and one clip: the next boxes make up the
// shortfall, mostly ammunition.
TEST_F(ItemDay, BoxesLeanAwayFromTheLootTheyGaveMost) {
    BuildDay(2, 1);
    // Health's share is now 9 of 10, so the first box gives ammunition unless its draw is high.
    // The counts go through a save and are zeroed in between, so the lean has to come from the
    // restored values.
    items->m_HealthItemsSpawned = 9;
    items->m_AmmoItemsSpawned = 1;
    items->CacheState();
    Store().Commit(qm::Item::kItemsFile);
    items->m_HealthItemsSpawned = 0;
    items->m_AmmoItemsSpawned = 0;
    items->LoadState();

    eng::Random::Seed(5);
    constexpr int kBoxes = 10;
    for (int box = 0; box < kBoxes; ++box) {
        SpawnAt(ItemType::ITEMBOX, {3, 1})->RequestUseItem();
        // One second lets the lid finish and the loot drop, so that the counters include this box
        // before the next one chooses.
        Seconds(1.0f);
    }
    // The restored counts of 1 and 9 are taken off to leave only what these ten boxes gave.
    const int ammo = items->m_AmmoItemsSpawned - 1;
    const int health = items->m_HealthItemsSpawned - 9;
    EXPECT_EQ(ammo + health, kBoxes);
    EXPECT_GT(ammo, health);
}

TEST_F(ItemDay, ASecondUseOfABoxWhoseLidIsStillOpeningChangesNothing) {
    BuildDay();
    qm::Item* box = SpawnAt(ItemType::ITEMBOX, {3, 1});
    box->RequestUseItem();
    // Read after the first use, which has to have counted already; a count raised only once the
    // lid is open would fail the comparison below.
    const int opened = items->m_ItemBoxesOpened;
    box->RequestUseItem();
    Seconds(1.0f);
    EXPECT_EQ(items->m_ItemBoxesOpened, opened);
    EXPECT_EQ(items->m_HealthItemsSpawned + items->m_AmmoItemsSpawned, 1) << "one loot";
}

TEST_F(ItemDay, AResumedDayWhoseGasCanWasTakenHasTheCarUnlocked) {
    BuildDay();
    SpawnAt(ItemType::CAR, {6, 1});
    SpawnAt(ItemType::GASCAN, {5, 1})->RequestUseItem();
    // The saved car now contradicts the taken gas can, and the load has to go by the can. With it
    // gone and the car locked, the day could not be finished.
    items->m_CarItem->m_Locked = true;  // as an older save of the car would say
    items->CacheState();
    Store().Commit(qm::Item::kItemsFile);
    items->ResetItems();
    hud->SetItemStatus("Gas", false);
    items->LoadState();
    EXPECT_FALSE(items->m_CarItem->IsLocked());
    EXPECT_TRUE(hud->ItemStatus("Gas"));
}

// Loot the player cannot take now stays on the floor; the notice line says the box held nothing
// new, and says nothing when the loot is taken.
TEST(ItemBox, ABoxWhoseLootThePlayerCannotTakeSaysSo) {
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "nothing missing" : "hurt and short of rounds");
        ItemArena arena;
        arena.BuildDay();
        eng::Random::Seed(7);
        // Both wants are set because the loot may be either kind; with only one of them the result
        // would hang on the draw.
        if (!full) {
            arena.player->m_CurrentHealthPoints = 1;
            arena.gun->m_CurrentAmmo = 0;
        }
        arena.SpawnAt(ItemType::ITEMBOX, {3, 1});
        arena.Step(kRight);
        arena.StartRound();
        arena.mover->RequestMove(kRight);
        // The lid needs between 0.3 and 0.6 s, so the loot is out by now.
        arena.Seconds(0.7f);
        ASSERT_EQ(arena.items->m_ItemBoxesOpened, 1);
        const std::vector<std::string>& notices = arena.hud->m_Remembered.notices;
        // Counting this one text ignores other notices and also catches the line being shown
        // twice.
        EXPECT_EQ(std::count(notices.begin(), notices.end(), Notices::kBoxHeldNothingNew), full ? 1 : 0);
    }
}

}  // namespace qm::test
