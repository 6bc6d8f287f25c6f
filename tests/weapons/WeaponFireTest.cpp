/*
 * Fires the player's gun along the tiles of a small hall and checks what each shot does to
 * characters, walls, rounds and sounds. A shot is resolved within the request, so health, tiles
 * and the recorded door calls are read straight after it. Inside one test, wounds, broken walls,
 * positions and spent rounds carry over to the next shot, so the expected numbers depend on the
 * order of the shots. The magazine starts with 4 rounds, which limits how many shots a test can
 * fire without a reload.
 */
#include <gtest/gtest.h>

#include "../characters/PlayerFixture.hpp"
#include "engine/audio/AudioClip.hpp"

using namespace qm;
using namespace qm::test;

namespace {

// A long corridor with one inner wall at (5, 2) in the lower room.
//   y = 4  ############
//   y = 3  #..........#
//   y = 2  #....#.....#
//   y = 1  #..........#
//   y = 0  ############
const std::vector<std::string> kHall{"############", "#..........#", "#....#.....#", "#..........#", "############"};
const Vector2 kRight{1, 0};

// The gun's table is {5, 4, 3, 2, 1} over a range of 5; the player stands at (1, 3), on the
// open row, or at (1, 2), facing the inner wall.
class WeaponFireTest : public PlayerArena {
protected:
    // The shot starts from the tile passed in, not from where the player stands, so each test
    // passes the tile it gave to Build.
    bool Fire(Vector2Int t_From, Vector2 t_Direction = kRight) {
        return gun->RequestFire(Vector2(t_From), t_Direction);
    }
};

}  // namespace

TEST(WeaponFire, DamageFollowsTheTableByDistanceOutToTheRange) {
    // Distance in tiles from the shooter -> damage (the table's entry distance - 1).
    const std::vector<std::pair<int, int>> cases{{1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {6, 0}};
    for (const auto& [distance, damage] : cases) {
        SCOPED_TRACE(distance);
        // A new arena for each distance gives a full magazine and an unhurt target. At distance 3
        // the target stands at x = 4 and entry 2 takes 3 of its 9 health.
        Arena a;
        a.Build(kHall, {1, 3});
        ProbeCharacter& target = a.Enemy("Zombie [0]", {1 + distance, 3}, 9);
        EXPECT_TRUE(a.gun->RequestFire({1, 3}, kRight));
        EXPECT_EQ(target.GetHealthPoints(), 9 - damage);
        // A round is spent even at distance 6, where the shot falls short and hurts nobody.
        EXPECT_EQ(a.gun->GetCurrentAmmo(), 3);
        EXPECT_EQ(a.doors.calls.back(), "Ammo 3");
    }
}

TEST_F(WeaponFireTest, PierceResolvesTheNearestTwoAndNothingBeyond) {
    Build(kHall, {1, 3});
    ProbeCharacter& first = Enemy("Zombie [0]", {2, 3}, 9);
    ProbeCharacter& second = Enemy("Zombie [1]", {4, 3}, 9);
    ProbeCharacter& third = Enemy("Zombie [2]", {5, 3}, 9);

    Fire({1, 3});
    EXPECT_EQ(first.GetHealthPoints(), 4);
    EXPECT_EQ(second.GetHealthPoints(), 9) << "without pierce the nearest absorbs the shot";

    liveWeapon.SetPierce(true);
    Fire({1, 3});
    // Health is not held at zero: 4 left minus 5 gives -1.
    EXPECT_EQ(first.GetHealthPoints(), -1);
    EXPECT_EQ(second.GetHealthPoints(), 9 - 3) << "each by its own distance";
    // At distance 4 the third zombie is within range and would lose 2, so it is the limit of two
    // hits that spares it.
    EXPECT_EQ(third.GetHealthPoints(), 9);
}

TEST_F(WeaponFireTest, AWallAbsorbsTheShotUnlessItPiercesOrBreaks) {
    Build(kHall, {1, 2});
    // The wall is 4 tiles from the shooter and the zombie 5, so each shot that reaches the zombie
    // takes entry 4, a single point.
    ProbeCharacter& behind = Enemy("Zombie [0]", {6, 2}, 9);

    Fire({1, 2});
    EXPECT_EQ(behind.GetHealthPoints(), 9);
    EXPECT_EQ(TileAt(*maze, {5, 2}), TileType::WALL_INNER);

    liveWeapon.SetPierce(true);
    Fire({1, 2});
    EXPECT_EQ(behind.GetHealthPoints(), 8) << "the second hit behind the wall, at the table's last entry";
    EXPECT_EQ(TileAt(*maze, {5, 2}), TileType::WALL_INNER) << "a wall breaks only with the sledgehammer";

    // Pierce must go off first, or the shot could reach the zombie through the wall and hide
    // whether breaking the wall uses it up.
    liveWeapon.SetPierce(false);
    liveWeapon.SetDestroyWalls(true);
    Fire({1, 2});
    EXPECT_EQ(TileAt(*maze, {5, 2}), TileType::PATH);
    // A wall is held twice, as a tile in the maze and as a cell in walls, and breaking it must
    // clear both.
    EXPECT_FALSE(walls->HasCell({5, 2})) << "the broken wall no longer blocks shots or steps";
    // Exactly one effect in the list also shows that the two earlier shots, which left the wall
    // standing, asked for none.
    EXPECT_EQ(maze->m_RequestedWallBreakEffects, (std::vector<Vector2Int>{{5, 2}}));
    EXPECT_EQ(behind.GetHealthPoints(), 8) << "breaking the wall was the whole hit";

    Fire({1, 2});
    EXPECT_EQ(behind.GetHealthPoints(), 7) << "the way is open now";
}

TEST_F(WeaponFireTest, OuterWallsNeverBreak) {
    Build(kHall, {8, 3});
    liveWeapon.SetDestroyWalls(true);
    // The outer wall is 3 tiles away to the right and 1 tile up, both within the range of 5, so
    // distance is not what saves it.
    Fire({8, 3});
    Fire({8, 3}, {0, 1});
    EXPECT_EQ(TileAt(*maze, {11, 3}), TileType::WALL_OUTER);
    EXPECT_EQ(TileAt(*maze, {8, 4}), TileType::WALL_OUTER);
    EXPECT_TRUE(maze->m_RequestedWallBreakEffects.empty());
}

TEST_F(WeaponFireTest, KnockbackPushesEveryHitWhileOtherwiseOnlyTheDeadSlide) {
    Build(kHall, {1, 3});
    ProbeCharacter& survivor = Enemy("Zombie [0]", {4, 3}, 9);
    Fire({1, 3});
    EXPECT_EQ(survivor.GetTilePosition(), (Vector2Int{4, 3})) << "a survivor stays without knockback";

    // Health 5 at distance 1 is exactly a kill. The victim also shields the survivor behind it,
    // who stays at 6 from the first shot.
    ProbeCharacter& victim = Enemy("Zombie [1]", {2, 3}, 5);
    Fire({1, 3});
    EXPECT_TRUE(victim.IsDead());
    EXPECT_EQ(victim.GetTilePosition(), (Vector2Int{3, 3})) << "the body slides one tile along the shot";
    // The body lies here, yet the tile stays open, so the next shot passes over it and reaches the
    // survivor.
    EXPECT_EQ(TileAt(*maze, {3, 3}), TileType::PATH);

    liveWeapon.SetKnockback(true);
    Fire({1, 3});
    EXPECT_EQ(survivor.GetTilePosition(), (Vector2Int{5, 3}));
    EXPECT_EQ(TileAt(*maze, {5, 3}), TileType::CHARACTER);
    EXPECT_EQ(TileAt(*maze, {4, 3}), TileType::PATH);
    // The survivor is hit at distance 3 and pushed to distance 4. Entry 2 must be used, as entry 3
    // would take only 2 and leave 4 instead of 3.
    EXPECT_EQ(survivor.GetHealthPoints(), 9 - 3 - 3) << "the damage of the distance it was hit at";
}

TEST_F(WeaponFireTest, AnEmptyGunClicksAndSpendsNothing) {
    Build(kHall, {1, 3});
    eng::AudioClip click{"sfx/click", std::vector<float>(480, 0.1f)};
    eng::AudioSource& source = player->GetGameObject().AddComponent<eng::AudioSource>();
    gun->m_WeaponSound = &source;
    gun->m_WeaponEmptyClip = &click;
    gun->m_CurrentAmmo = 0;
    ProbeCharacter& target = Enemy("Zombie [0]", {2, 3}, 9);

    EXPECT_FALSE(Fire({1, 3}));
    EXPECT_EQ(gun->GetCurrentAmmo(), 0);
    EXPECT_EQ(target.GetHealthPoints(), 9);
    // The click is looked for on the gun's own audio source, unlike the bang and the clink, which
    // the last test catches at the sound master.
    EXPECT_TRUE(source.IsSounding()) << "the dry click";
    EXPECT_FALSE(doors.Has("MuzzleFlash"));

    gun->SetWeaponData(nullptr);
    EXPECT_FALSE(Fire({1, 3})) << "no weapon, no shot";
}

TEST_F(WeaponFireTest, ReloadsFillTheMagazineEachInItsOwnWay) {
    Build(kHall, {1, 3});
    EXPECT_FALSE(player->Reload()) << "refused when full";
    EXPECT_FALSE(doors.Has("CutIn RELOAD HUNTER"));

    gun->m_CurrentAmmo = 1;
    EXPECT_TRUE(player->Reload(2));
    EXPECT_EQ(gun->GetCurrentAmmo(), 3);
    // 3 rounds plus 5 would make 8, so the reload stops at the magazine's 4.
    EXPECT_TRUE(player->Reload(5));
    EXPECT_EQ(gun->GetCurrentAmmo(), 4) << "never past the magazine";

    gun->m_CurrentAmmo = 0;
    EXPECT_TRUE(player->Reload());
    EXPECT_EQ(gun->GetCurrentAmmo(), 4);
    EXPECT_TRUE(doors.Has("CutIn RELOAD HUNTER"));
    EXPECT_EQ(doors.calls.back(), "Ammo 4");

    // The magazine is full at 4 when it grows to 5, and the added round comes loaded.
    gun->UpgradeMaxAmmo(liveWeapon.GetMaxAmmo() + 1);
    EXPECT_EQ(gun->GetCurrentAmmo(), 5);
    EXPECT_EQ(doors.calls.back(), "Weapon TestGun");
    // The call must have no effect, because SetDefaults below has to bring the live gun back to 4.
    pristineWeapon.SetMaxAmmo(9);
    EXPECT_EQ(pristineWeapon.GetMaxAmmo(), 4) << "a pristine gun never changes";

    gun->m_CurrentAmmo = 0;
    // Fills to the upgraded 5, not to the gun's original 4.
    EXPECT_TRUE(player->SilentReload());
    EXPECT_EQ(gun->GetCurrentAmmo(), 5);

    // The reset shrinks the magazine under 5 loaded rounds, so the round above the limit must go
    // too.
    gun->SetDefaults();
    EXPECT_EQ(liveWeapon.GetMaxAmmo(), 4);
    EXPECT_EQ(gun->GetCurrentAmmo(), 4);
}

// The shell's clink follows the bang, each at a pitch of its own, through the sound master.
TEST_F(WeaponFireTest, TheShellFallsAfterTheShotEachPitchedOnItsOwn) {
    // Records each clip with its settings in the order requested, so order and flags can be
    // checked without playing anything.
    struct Plays final : NullSoundMaster {
        std::vector<std::pair<const eng::AudioClip*, SoundPlay>> plays;
        void PlaySound(const eng::AudioClip* t_Clip, SoundPlay t_Play) override { plays.emplace_back(t_Clip, t_Play); }
    } sound;
    Build(kHall, {1, 3});
    eng::AudioClip bang{"sfx/bang", std::vector<float>(480, 0.1f)};
    eng::AudioClip clink{"sfx/clink", std::vector<float>(480, 0.1f)};
    gun->m_WeaponFireClip = &bang;
    gun->m_WeaponShellClip = &clink;
    gun->m_Doors.m_SoundMaster = sound;

    ASSERT_TRUE(Fire({1, 3}));
    // The exact count guards the indexing below and shows that the shot asks for no third sound.
    ASSERT_EQ(sound.plays.size(), 2u);
    EXPECT_EQ(sound.plays[0].first, &bang);
    EXPECT_TRUE(sound.plays[0].second.m_PitchShift);
    EXPECT_FALSE(sound.plays[0].second.m_Delayed) << "the bang at once";
    EXPECT_EQ(sound.plays[1].first, &clink);
    EXPECT_TRUE(sound.plays[1].second.m_PitchShift);
    EXPECT_TRUE(sound.plays[1].second.m_Delayed) << "the clink after it";
}
