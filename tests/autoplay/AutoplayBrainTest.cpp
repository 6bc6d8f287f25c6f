/*
 * Turns small drawn levels into LevelView values and checks the single action
 * AutoplayBrain::Decide returns for each. A level usually holds two competing goals or an
 * obstacle, so the expected direction shows which one won. Decide gets all it needs from the view,
 * including how many turns were already skipped, so no world or scene is set up. The walking
 * search is also tested by itself, for its first step and its distance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/AutoplayBrain.hpp"

using namespace qm;

namespace {

// A level drawn top row first: '#' wall, '.' floor, 'p' the player, 'e' an enemy, 'h' health,
// 'a' ammunition, 'b' an item box, 'g' the gas can, 'C' the car, 'u' an upgrade. Up is +y.
LevelView Draw(const std::vector<std::string>& t_Rows, int t_Health = 4, int t_Ammo = 4, bool t_CarLocked = true) {
    // Rows must all be as wide as the first one, since its length is used to index the others.
    // Draw a single 'p': a later one would replace the earlier, while enemies and items add up in
    // reading order, top row first.
    LevelView view;
    view.rows = static_cast<int>(t_Rows.size());
    view.columns = static_cast<int>(t_Rows.front().size());
    view.floor.assign(static_cast<std::size_t>(view.columns * view.rows), false);
    view.health = t_Health;
    view.maxHealth = 4;
    view.ammo = t_Ammo;
    view.maxAmmo = 4;
    view.range = 4;
    view.carLocked = t_CarLocked;
    for (int row = 0; row < view.rows; ++row) {
        for (int x = 0; x < view.columns; ++x) {
            const char c = t_Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            // Text runs downwards but y runs upwards, so the row is flipped: in a level of three
            // rows, the top one is y = 2.
            const Vector2Int tile{x, view.rows - 1 - row};
            // The floor is stored column by column, x * rows + y; tile {2, 1} in three rows is
            // index 7. Tiles under the player, enemies and items count as floor, so only '#'
            // blocks here.
            view.floor[static_cast<std::size_t>(x * view.rows + tile.y)] = c != '#';
            switch (c) {
                case 'p': view.player = tile; break;
                case 'e': view.enemies.push_back(tile); break;
                case 'h': view.items.push_back({tile, ItemType::HEALTH}); break;
                case 'a': view.items.push_back({tile, ItemType::AMMO}); break;
                case 'b': view.items.push_back({tile, ItemType::ITEMBOX}); break;
                case 'g': view.items.push_back({tile, ItemType::GASCAN}); break;
                case 'C': view.items.push_back({tile, ItemType::CAR}); break;
                case 'u': view.items.push_back({tile, ItemType::UPGRADE}); break;
                default: break;
            }
        }
    }
    return view;
}

constexpr Vector2Int kUp{0, 1}, kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0};

AutoplayAction Step(Vector2Int d) { return {AutoplayAction::Kind::Step, d}; }
AutoplayAction Shoot(Vector2Int d) { return {AutoplayAction::Kind::Shoot, d}; }
// A default-made action is the skip, so it needs neither kind nor direction.
AutoplayAction Skip() { return {}; }

// The cases fill this by position, so a new field belongs at the end with a default, as waited
// has, or the existing cases would shift.
struct Case {
    const char* name;
    std::vector<std::string> level;
    int health;
    int ammo;
    bool carLocked;
    AutoplayAction expected;
    // Turns already skipped in a row.
    int waited = 0;
};

}  // namespace

TEST(AutoplayBrain, EachSituationGetsTheTurnACarefulPlayerWouldTake) {
    // Some cases work as pairs that differ in one value: the locked and unlocked car share a
    // drawing, as do waiting behind an enemy and going at it once kPatience turns were skipped.
    // The two detours mark the limit of a way round: 6 steps instead of 4 is accepted, 12 instead
    // of 6 is not. For low ammunition, both goals lie 3 tiles away, so distance can't decide.
    const std::vector<Case> cases{
        {"an enemy beside the player is knifed, even with rounds left",
         {
             "#######",
             "#.pe.g#",
             "#######",
         },
         4,
         4,
         true,
         Step(kRight)},
        {"an enemy in a clear line within reach is shot",
         {
             "#######",
             "#p..e.#",
             "#######",
         },
         4,
         4,
         true,
         Shoot(kRight)},
        {"without rounds the enemy in line is not shot; the player waits behind it",
         {
             "#######",
             "#p..eg#",
             "#######",
         },
         4,
         0,
         true,
         Skip()},
        {"a wall between them stops the shot: the player walks on to the gas",
         {
             "#######",
             "#.....#",
             "#p.#.e#",
             "#g#####",
             "#######",
         },
         4,
         4,
         true,
         Step(kDown)},
        {"the gas can comes before the locked car",
         {
             "#######",
             "#C.p.g#",
             "#######",
         },
         4,
         4,
         true,
         Step(kRight)},
        {"the car once unlocked",
         {
             "#######",
             "#C.p.g#",
             "#######",
         },
         4,
         4,
         false,
         Step(kLeft)},
        {"badly hurt, health comes first even far away",
         {
             "############",
             "#h.......pg#",
             "############",
         },
         2,
         4,
         true,
         Step(kLeft)},
        {"low on rounds, ammunition comes before the gas",
         {
             "#########",
             "#a..p..g#",
             "#########",
         },
         4,
         1,
         true,
         Step(kLeft)},
        {"an item box near by is walked into, from the tile beside it",
         {
             "#######",
             "#pb..g#",
             "#######",
         },
         4,
         4,
         true,
         Step(kRight)},
        {"the way round an enemy in the corridor is taken; a tie goes to the first direction",
         {
             "#######",
             "#.....#",
             "#p.e.g#",
             "#######",
         },
         4,
         0,
         true,
         Step(kUp)},
        {"a way round far longer than the way through goes through: an enemy pacing between two ways "
         "would turn the player back and forth for ever",
         {
             "#########",
             "#.......#",
             "#.#####.#",
             "#.#####.#",
             "#p..e..g#",
             "#########",
         },
         4,
         0,
         true,
         Step(kRight)},
        {"cut off for a while, the player goes at the enemy in the way",
         {
             "#######",
             "#p..eg#",
             "#######",
         },
         4,
         0,
         true,
         Step(kRight),
         AutoplayBrain::kPatience},
    };
    for (const Case& c : cases) {
        LevelView view = Draw(c.level, c.health, c.ammo, c.carLocked);
        // The drawing has no sign for skipped turns, so they are set on the finished view.
        view.waitedTurns = c.waited;
        EXPECT_EQ(AutoplayBrain::Decide(view), c.expected) << c.name;
    }
}

TEST(AutoplayBrain, AWalkCutOffByEnemiesHasNoFirstStep) {
    const LevelView view = Draw({
        "#######",
        "#p.e.g#",
        "#######",
    });
    // The gas at {5, 1} lies behind the enemy at {3, 1} in a corridor one tile wide, so no path
    // exists and the result is empty. The tile before the enemy can still be reached.
    EXPECT_FALSE(AutoplayBrain::FirstStepTowards(view, {5, 1}, false));
    // Starting at 0 shows that the search really writes the distance, which is 1 for the
    // neighbouring tile.
    int distance = 0;
    EXPECT_EQ(AutoplayBrain::FirstStepTowards(view, {2, 1}, false, &distance), kRight);
    EXPECT_EQ(distance, 1);
}
