#include <gtest/gtest.h>

#include "../characters/PlayerFixture.hpp"

using namespace qm;
using namespace qm::test;

namespace {

// An open row: the hunter stands at (1, 3) and shoots right at a zombie next to it, where the
// gun's table deals 5.
//   y = 4  ########
//   y = 3  #......#
//   y = 2  #......#
//   y = 1  #......#
//   y = 0  ########
const std::vector<std::string> kRoom{"########", "#......#", "#......#", "#......#", "########"};

}  // namespace

// Whatever the shot does, a hit character moves at most one tile: knockback pushes it before the
// damage, and without knockback only a killed body slides; a kill with knockback is not pushed a
// second time.
TEST(Knockback, AHitCharacterMovesOneTileAtMost) {
    struct Case {
        const char* name;
        bool knockback;
        int health;
        Vector2Int end;
    };
    const Case kCases[] = {
        {"knockback kill", true, 5, {3, 3}},
        {"knockback, survives", true, 9, {3, 3}},
        {"plain kill", false, 5, {3, 3}},
        {"plain hit, survives", false, 9, {2, 3}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Arena a;
        a.Build(kRoom, {1, 3});
        a.liveWeapon.SetKnockback(c.knockback);
        ProbeCharacter& zombie = a.Enemy("Zombie [0]", {2, 3}, c.health);

        ASSERT_TRUE(a.gun->RequestFire({1, 3}, {1, 0}));
        a.Seconds(1.0f);
        const bool dead = c.health <= 5;
        EXPECT_EQ(zombie.IsDead(), dead);
        EXPECT_EQ(zombie.GetTilePosition(), c.end);
        const Vector3 body = zombie.GetTransform().Position();
        EXPECT_EQ(ToTile(Vector2{body.x, body.y}), c.end) << "the body stands on its tile";
        // The grid marks the living only; every other tile of the row stays open.
        for (int x = 2; x <= 6; ++x) {
            const bool living = !dead && Vector2Int{x, 3} == c.end;
            EXPECT_EQ(TileAt(*a.maze, {x, 3}), living ? TileType::CHARACTER : TileType::PATH) << "x = " << x;
        }
    }
}
