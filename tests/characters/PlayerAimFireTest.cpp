/*
 * Plays the player's aiming and firing in one walled room and reads the results from the gun, the
 * mover, the enemies and the requests recorded by the doors. A case builds the arena first, then
 * places rivals, starts the round and only then asks for an aim or a shot, because the lock looks
 * at what stands in the room when aiming begins. Table cases build a fresh arena for each row, so
 * no ammunition, cut-in or turn carries over to the next one.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.hpp"
#include "fx/AimMarkers.hpp"

using namespace qm;
using namespace qm::test;

namespace {

// A 9 x 8 room with one inner wall at (2, 5); the player starts at (2, 2).
//   y = 7  #########
//   y = 6  #.......#
//   y = 5  #.#.....#
//   y = 4  #.......#
//   y = 3  #.......#
//   y = 2  #.......#
//   y = 1  #.......#
//   y = 0  #########
const std::vector<std::string> kRoom{"#########", "#.......#", "#.#.....#", "#.......#",
                                     "#.......#", "#.......#", "#.......#", "#########"};

// An arena whose enemies take part in the turn loop and write their turns down.
class AimArena : public Arena {
public:
    // The counter keeps the object names distinct. The default of 9 health lets a rival survive
    // the 3 damage of the shot tested below, so it can still take its turn and write it down.
    ProbeCharacter& Rival(Vector2Int t_Tile, int t_Health = 9) {
        ProbeCharacter& enemy = Enemy("Zombie [" + std::to_string(next++) + "]", t_Tile, t_Health);
        enemy.m_TurnJournal = &turns;
        master->AddCharacter(&enemy);
        return enemy;
    }
    std::vector<std::string> turns;
    int next = 0;
};

// Inheriting the arena lets these cases use its members directly, and each of them gets a new one.
class PlayerAimFireTest : public ::testing::Test, public AimArena {};

}  // namespace

TEST(PlayerAimFire, AShotEndsTheTurnWhateverPointsWereLeft) {
    for (const int points : {1, 3}) {
        SCOPED_TRACE(points);
        AimArena a;
        // These bind to the arena's own members, so they may be taken before Build fills those in.
        auto& player = a.player;
        auto& gun = a.gun;
        auto& doors = a.doors;
        auto& turns = a.turns;
        a.Build(kRoom, {2, 2}, points);
        ProbeCharacter& target = a.Rival({5, 2});
        a.StartRound();
        player->RequestAim({1, 0});
        EXPECT_EQ(player->m_CurrentActionPoints, points) << "aiming is free";
        player->RequestFire();

        EXPECT_EQ(player->m_CurrentActionPoints, 0);
        EXPECT_EQ(target.GetHealthPoints(), 9 - 3) << "two tiles between them: entry 2 of the table";
        EXPECT_EQ(gun->GetCurrentAmmo(), 3);
        EXPECT_TRUE(player->Animated("Fire_ (1, 0)"));
        EXPECT_EQ(doors.Count("ShotFired"), 1);
        EXPECT_TRUE(doors.Has("CutIn FIRE HUNTER"));
        EXPECT_TRUE(turns.empty()) << "a shot is an attack: the hand-over waits";

        player->RequestFire();
        EXPECT_EQ(gun->GetCurrentAmmo(), 3) << "no second shot during the fire pause";
        // The three waits end at different times: by 0.55 s the rival has had its turn, while the
        // firing pose still counts as aiming.
        a.Seconds(0.55f);
        EXPECT_EQ(turns.size(), 1u);
        EXPECT_TRUE(player->IsAiming()) << "the firing pose holds for 0.625 s";
        // 0.55 + 0.1 = 0.65 s, just past the 0.625 s of the pose.
        a.Seconds(0.1f);
        EXPECT_FALSE(player->IsAiming());
        EXPECT_TRUE(player->CanFire());
    }
}

TEST_F(PlayerAimFireTest, EmptyMagazineClicksLeavesAimModeAndKeepsTheTurn) {
    Build(kRoom, {2, 2}, 2);
    StartRound();
    gun->m_CurrentAmmo = 0;
    // An empty gun can still be aimed; the cut-in for the empty magazine then replaces the normal
    // one.
    player->RequestAim({0, 1});
    EXPECT_TRUE(doors.Has("CutIn EMPTY_SHOW HUNTER"));
    player->RequestFire();

    // The dry shot ends the aim and not the turn: both points remain, and EMPTY_HIDE takes down
    // the cut-in that aiming put up.
    EXPECT_FALSE(player->IsAiming());
    EXPECT_EQ(player->m_CurrentActionPoints, 2);
    EXPECT_EQ(gun->GetCurrentAmmo(), 0);
    EXPECT_FALSE(doors.Has("ShotFired"));
    EXPECT_TRUE(doors.Has("CutIn EMPTY_HIDE HUNTER"));
    EXPECT_TRUE(player->Animated("Idle (0, 1)"));
}

TEST(PlayerAimFire, AimLocksOntoTheLastEnemyInAClearLineWithinFourTiles) {
    struct Case {
        const char* what;
        // In the first row (2, 4) and (4, 2) are both two tiles away, so distance cannot be what
        // makes right win over up.
        std::vector<Vector2Int> enemies;
        Vector2 expected;
        // The facing before the aim; every locking case expects a different one.
        Vector2 facing{0, -1};
    };
    // From (2, 2): up is clear to (2, 4), the wall at (2, 5) hides (2, 6).
    const std::vector<Case> cases{
        {"three up and two right: right wins", {{2, 4}, {4, 2}}, {1, 0}},
        {"four tiles away is seen", {{6, 2}}, {1, 0}},
        {"five tiles away is not", {{7, 2}}, {0, -1}},
        {"behind a wall is not", {{2, 6}}, {0, -1}},
        {"behind another enemy still locks on", {{2, 3}, {2, 4}}, {0, 1}},
        {"down", {{2, 1}}, {0, -1}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AimArena a;
        a.Build(kRoom, {2, 2});
        for (const Vector2Int tile : c.enemies) a.Rival(tile);
        a.mover->SetDirection(c.facing);
        a.StartRound();
        // A zero direction asks for no turn of its own, so a changed facing comes from the lock. A
        // rival at (7, 2) is 7 - 2 = 5 tiles off, one too many, and the facing stays (0, -1).
        a.player->RequestAim({0, 0});
        EXPECT_EQ(a.mover->GetDirection(), c.expected);
        EXPECT_EQ(a.doors.Count("CutIn AIM HUNTER"), 1);
        a.player->RequestAim({-1, 0});
        EXPECT_EQ(a.mover->GetDirection(), (Vector2{-1, 0})) << "later aims turn freely";
        EXPECT_EQ(a.doors.Count("CutIn AIM HUNTER"), 1) << "no new cut-in while aiming";
    }
}

TEST_F(PlayerAimFireTest, CarPromptStopsAimingAndFiring) {
    Build(kRoom, {2, 2});
    StartRound();
    // An open car prompt keeps aim mode from being entered at all.
    doors.carMenu = true;
    player->RequestAim({1, 0});
    EXPECT_FALSE(player->IsAiming());

    doors.carMenu = false;
    player->RequestAim({1, 0});
    // This stop blocks the shot but not the pose: the magazine stays at 4 and the player goes on
    // aiming.
    player->RequestStopAttacking(true);
    player->RequestFire();
    EXPECT_EQ(gun->GetCurrentAmmo(), 4);
    EXPECT_TRUE(player->IsAiming());

    player->CancelAim();
    EXPECT_FALSE(player->IsAiming());
    // Cancelling requests the hide even though the magazine is full.
    EXPECT_TRUE(doors.Has("CutIn EMPTY_HIDE HUNTER"));
}

TEST(PlayerAimFire, SuicideFiresOnlyWhenAimingAndNamesTheWeaponAsTheCause) {
    struct Case {
        const char* what;
        int ammo;
        bool aiming;
        const char* damage;
        int roundsLeft;
    };
    // The cause of death follows from the magazine alone, so a loaded gun gives RANGED even when
    // it is not aimed. Only the aimed case spends a round, 4 - 1 = 3.
    const std::vector<Case> cases{
        {"loaded, not aiming: no shot", 4, false, "4 RANGED", 4},
        {"loaded and aiming: the shot goes off", 4, true, "4 RANGED", 3},
        {"empty: the knife", 0, false, "4 MELEE", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arena a;
        a.Build(kRoom, {2, 2});
        a.StartRound();
        a.gun->m_CurrentAmmo = c.ammo;
        if (c.aiming) a.player->RequestAim({1, 0});
        a.player->RequestSuicide();
        EXPECT_TRUE(a.player->IsDead());
        // The player's probe records amount and damage type as one string, unlike the plain
        // numbers of ProbeCharacter.
        EXPECT_EQ(a.player->m_DamageTexts, (std::vector<std::string>{c.damage}));
        EXPECT_EQ(a.gun->GetCurrentAmmo(), c.roundsLeft);
        EXPECT_TRUE(a.doors.Has("Suicide"));
        EXPECT_EQ(a.doors.Has("CutIn KNIFE NONE"), c.ammo == 0);
    }
}

TEST(PlayerAimFire, WhileAimingTheCellsTheShotWouldReachAreMarkedUpToAWallOrTheRange) {
    struct Case {
        const char* name;
        Vector2 facing;
        int ammo;
        // Counted from (2, 2): right covers (3, 2) to (7, 2), up covers (2, 3) and (2, 4) before
        // the wall at (2, 5), and left has only (1, 2).
        int cells;
    };
    // The gun reaches 5 tiles; from (2, 2) the inner wall stands 3 up, the outer 1 left and down.
    const std::vector<Case> cases{
        {"right, as far as the range", {1, 0}, 4, 5},
        {"up, to the inner wall", {0, 1}, 4, 2},
        {"left, to the outer wall", {-1, 0}, 4, 1},
        {"an empty magazine marks nothing", {1, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AimArena a;
        a.Build(kRoom, {2, 2});
        AimMarkers& markers = AttachAimMarkers(a.world, *a.player);
        a.gun->m_CurrentAmmo = c.ammo;
        a.StartRound();
        a.Frames(1);
        EXPECT_EQ(markers.ShownCells(), 0) << "nothing before aiming";

        a.player->RequestAim(c.facing);
        // The markers are read after a frame has run, here and after the cancel, so that they have
        // had the chance to follow the aim.
        a.Frames(1);
        EXPECT_EQ(markers.ShownCells(), c.cells);
        for (int cell = 0; cell < c.cells; ++cell) {
            const Vector3 at = markers.m_Markers[static_cast<std::size_t>(cell)]->GetTransform().Position();
            const Vector2Int step{static_cast<int>(c.facing.x), static_cast<int>(c.facing.y)};
            // Markers run outwards from the player without gaps and leave out the player's own
            // tile: facing right, index 0 is (3, 2) and index 4 is (7, 2).
            EXPECT_EQ(ToTile(at), (Vector2Int{2, 2} + step * (cell + 1)));
        }
        a.player->CancelAim();
        a.Frames(1);
        EXPECT_EQ(markers.ShownCells(), 0) << "gone with the aim";
    }
}
