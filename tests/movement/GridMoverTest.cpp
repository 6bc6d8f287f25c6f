/*
 * Drives a grid mover through steps, bumps, pushes, teleports and punches on small drawn mazes and
 * checks its tile, body, flags and the marks in the maze. The fixture builds the maze first and
 * then one body with collider, rigidbody and mover. A request decides on the tile at once, while
 * the slide or the pause runs over the world's frames, so the tests look at the state both right
 * after a request and after some frames. Tests that need another mover, no maze or a bad setting
 * build a world of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../characters/CharacterProbe.hpp"
#include "MazeFixture.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/World.hpp"
#include "movement/GridMover.hpp"

using namespace qm;
using qm::test::MakeMaze;
using qm::test::ProbeMover;
using qm::test::TileAt;

namespace {

// A fixed frame length makes the timing repeatable: a step of about 0.2 s takes about 12 frames.
constexpr float kFrame = 1.0f / 60.0f;

// A 6 x 5 maze: a corridor along row 2 from x = 1 to 4, a wall at (2, 3) above it, and a
// decoration at (1, 1).
//   y = 4  ######
//   y = 3  #.#..#
//   y = 2  #....#
//   y = 1  #d#..#
//   y = 0  ######
class GridMoverTest : public ::testing::Test {
protected:
    // The maze exists before the mover, and the collider and rigidbody are added ahead of it, so
    // the mover finds all of them when it wakes. The scope lets the object be put together before
    // its components wake.
    void SetUp() override {
        maze = &MakeMaze(world, {"######", "#.#..#", "#....#", "#d#..#", "######"});
        eng::World::ConstructionScope scope(world);
        body = &world.CreateObject("Zombie [0]");
        body->GetTransform().SetPosition({1, 2, 0});
        collider = &body->AddComponent<eng::Collider2D>();
        body->AddComponent<eng::Rigidbody2D>();
        mover = &body->AddComponent<ProbeMover>();
    }

    Vector3 BodyAt() const { return body->GetTransform().Position(); }
    // Runs frames until the mover stops moving; returns the frames run.
    int RunUntilStill(int t_Limit = 120) {
        // The limit of 120 frames, two seconds, ends the loop if a slide never finishes. Bump
        // pauses and pushes don't count as moving, so this returns 0 for them.
        int frames = 0;
        while (mover->IsMoving() && frames < t_Limit) {
            world.Frame(kFrame);
            ++frames;
        }
        return frames;
    }

    eng::World world;
    MazeGenerator* maze = nullptr;
    eng::GameObject* body = nullptr;
    eng::Collider2D* collider = nullptr;
    ProbeMover* mover = nullptr;
};

}  // namespace

TEST_F(GridMoverTest, WakesFacingDownWithItsOwnColliderAndBody) {
    EXPECT_EQ(mover->GetDirection(), (Vector2{0, -1}));
    EXPECT_EQ(mover->m_Collider2D, collider);
    EXPECT_NE(mover->m_Body2D, nullptr);
    EXPECT_FLOAT_EQ(mover->m_MoveSpeed, 5.0f);
}

TEST_F(GridMoverTest, AcceptedStepHoldsTheDestinationAtOnceAndSlidesAlongTheRow) {
    mover->RequestMove({1, 0});
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_FALSE(mover->HasCollision());
    // Tile and marks change before a single frame has run. Another character asking for (2, 2) now
    // finds it taken, although the body still stands at (1, 2).
    EXPECT_EQ(mover->GetPosition(), (Vector2Int{2, 2}));
    EXPECT_EQ(TileAt(*maze, {1, 2}), TileType::PATH);
    EXPECT_EQ(TileAt(*maze, {2, 2}), TileType::CHARACTER);
    EXPECT_EQ(mover->GetDirection(), (Vector2{0, -1})) << "the facing turns only on arrival";

    float elapsed = 0.0f;
    bool between = false;
    while (mover->IsMoving() && elapsed < 1.0f) {
        world.Frame(kFrame);
        elapsed += kFrame;
        EXPECT_EQ(BodyAt().y, 2.0f) << "the body leaves its row";
        // One frame seen well between the two tiles proves a slide; a body that jumps from 1 to 2
        // would never set this.
        between = between || (BodyAt().x > 1.05f && BodyAt().x < 1.95f);
    }
    EXPECT_TRUE(between);
    // The step should take 0.2 s. The lower bound leaves room for rounding in the summed frame
    // times, the upper one for three extra frames, 0.25 s in all.
    EXPECT_GE(elapsed, 0.19f);
    EXPECT_LE(elapsed, 0.2f + 3 * kFrame);
    EXPECT_EQ(BodyAt(), (Vector3{2, 2, 0}));
    EXPECT_EQ(mover->GetDirection(), (Vector2{1, 0}));
}

TEST_F(GridMoverTest, StepOntoADecorationIsAllowedAndAVerticalSlideKeepsItsColumn) {
    // Move teleports, so the walk starts at the top of column 1. The first step down ends at (1,
    // 2), the second goes onto the decoration at (1, 1).
    mover->Move({1, 3});
    mover->RequestMove({0, -1});
    ASSERT_TRUE(mover->IsMoving());
    while (mover->IsMoving()) {
        world.Frame(kFrame);
        EXPECT_EQ(BodyAt().x, 1.0f);
    }
    mover->RequestMove({0, -1});
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_EQ(mover->GetPosition(), (Vector2Int{1, 1}));
}

TEST_F(GridMoverTest, BumpTurnsPunchesAndPausesForTheMoveTime) {
    mover->RequestMove({0, 1});
    // This request arrives during the first step and is dropped, so the mover ends at (1, 3) and
    // doesn't bump into the outer wall above.
    mover->RequestMove({0, 1});
    RunUntilStill();
    ASSERT_EQ(mover->GetPosition(), (Vector2Int{1, 3}));
    mover->m_Punches.clear();

    // The wall at (2, 3) is to the right. Unlike a step, a bump turns the facing at once, and
    // neither the tile nor the body changes.
    mover->RequestMove({1, 0});
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_TRUE(mover->HasCollision());
    EXPECT_EQ(mover->GetDirection(), (Vector2{1, 0}));
    EXPECT_EQ(mover->m_Punches, (std::vector<std::string>{"Punch_Right"}));
    EXPECT_EQ(mover->GetPosition(), (Vector2Int{1, 3}));
    EXPECT_EQ(BodyAt(), (Vector3{1, 3, 0}));
    EXPECT_EQ(TileAt(*maze, {2, 3}), TileType::WALL_INNER);

    // The pause lasts the move time: not over a frame before it, over once it has passed.
    const int pauseFrames = static_cast<int>(std::ceil(mover->GetMoveTime() / kFrame));
    // With a move time of 0.2 s pauseFrames is 12. After 11 frames the flag must still be set, and
    // the two frames further down bring the total to 13, just past the end of the pause.
    for (int frame = 0; frame < pauseFrames - 1; ++frame) world.Frame(kFrame);
    EXPECT_TRUE(mover->HasCollision()) << "still pausing after the bump";
    for (int frame = 0; frame < 2; ++frame) world.Frame(kFrame);
    EXPECT_FALSE(mover->HasCollision()) << "the pause ends with the flag clear";
    mover->RequestMove({0, -1});
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_FALSE(mover->HasCollision());
}

TEST_F(GridMoverTest, BlockedTilesOfEveryKind) {
    struct Case {
        const char* what;
        Vector2Int from;
        Vector2Int direction;
        const char* punch;
    };
    // Every tile that is neither a path nor a decoration blocks: outer and inner walls, a fence,
    // an item, a character.
    maze->UpdateMazePosition(TileType::CHARACTER, {0, 0}, {4, 2});
    (*maze->m_DynamicMaze)(4, 3).Value = TileType::ITEM;
    (*maze->m_DynamicMaze)(4, 1).Value = TileType::FENCE;
    // The blocking tile is from plus direction: (3, 3) going right meets the item at (4, 3), and
    // (3, 1) going right meets the fence at (4, 1).
    const Case cases[] = {
        {"outer wall", {1, 2}, {-1, 0}, "Punch_Left"}, {"inner wall", {2, 2}, {0, 1}, "Punch_Up"},
        {"character", {3, 2}, {1, 0}, "Punch_Right"},  {"item", {3, 3}, {1, 0}, "Punch_Right"},
        {"fence", {3, 1}, {1, 0}, "Punch_Right"},      {"inner wall below", {2, 2}, {0, -1}, "Punch_Down"},
    };
    for (const Case& c : cases) {
        // No frames run between the cases, so the pause of the previous bump never gets to clear
        // the flag; flag and punches are reset by hand.
        mover->m_Collision = false;
        mover->m_Punches.clear();
        // Move leaves no mark in the grid, so the cases can't block each other.
        mover->Move(c.from);
        mover->RequestMove(c.direction);
        EXPECT_FALSE(mover->IsMoving()) << c.what;
        EXPECT_TRUE(mover->HasCollision()) << c.what;
        EXPECT_EQ(mover->GetPosition(), c.from) << c.what;
        EXPECT_EQ(mover->m_Punches, (std::vector<std::string>{c.punch})) << c.what;
    }
}

TEST_F(GridMoverTest, RequestsWhileMovingOrWithoutDirectionChangeNothing) {
    mover->RequestMove({0, 0});
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(mover->GetPosition(), (Vector2Int{1, 2}));
    mover->RequestMove({1, 0});
    // Dropped because the first step is still running. If it were accepted, the tile would be (3,
    // 2) and that tile would be marked.
    mover->RequestMove({1, 0});
    EXPECT_EQ(mover->GetPosition(), (Vector2Int{2, 2}));
    EXPECT_EQ(TileAt(*maze, {3, 2}), TileType::PATH);
}

TEST_F(GridMoverTest, PushDuringAStepCutsItShortAndSlidesOnWithoutTurning) {
    mover->RequestMove({1, 0});
    world.Frame(kFrame);
    world.Frame(kFrame);
    ASSERT_LT(BodyAt().x, 1.9f);

    // The second argument is the tile the push starts from, here the destination of the running
    // step. The target is therefore (2, 2) plus (1, 0), which is (3, 2).
    mover->RequestPush({1, 0}, {2, 2});
    EXPECT_TRUE(mover->IsPushed());
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(mover->GetPosition(), (Vector2Int{3, 2}));
    EXPECT_EQ(BodyAt(), (Vector3{2, 2, 0})) << "the body jumps to the step's destination";
    EXPECT_EQ(TileAt(*maze, {3, 2}), TileType::PATH) << "the pushed character marks the grid, not its mover";

    // Half a second is longer than the slide. An x below 2 would mean that the cut step is still
    // pulling the body along.
    for (int frame = 0; frame < 30; ++frame) {
        world.Frame(kFrame);
        EXPECT_GE(BodyAt().x, 2.0f);
    }
    EXPECT_EQ(BodyAt(), (Vector3{3, 2, 0}));
    EXPECT_EQ(mover->GetDirection(), (Vector2{0, -1})) << "the cut step never turned the facing";
    EXPECT_FALSE(mover->IsMoving());
}

TEST_F(GridMoverTest, PushTowardsABlockedTileChangesOnlyThePushedFlag) {
    // The flag is set beforehand so that a false afterwards proves the refused push wrote it. The
    // target (0, 2) is the outer wall, and unlike a refused step this causes no turn, no punch and
    // no collision pause.
    mover->m_Pushed = true;
    mover->RequestPush({-1, 0}, {1, 2});
    EXPECT_FALSE(mover->IsPushed());
    EXPECT_EQ(mover->GetPosition(), (Vector2Int{1, 2}));
    EXPECT_EQ(BodyAt(), (Vector3{1, 2, 0}));
    EXPECT_EQ(mover->GetDirection(), (Vector2{0, -1}));
    EXPECT_TRUE(mover->m_Punches.empty());
}

namespace {

// A mover whose step request starts a long pause held as the motion routine while the collision
// flag is set, the way the player's interaction pause does.
class PausingMover : public GridMover {
public:
    // Ignores the direction. Keeping the routine in m_MoveRoutine matters, because that is the
    // routine a push stops.
    void RequestMove(Vector2Int) override {
        m_Collision = true;
        m_MoveRoutine = StartRoutine(LongPause());
    }

private:
    eng::Routine LongPause() {
        // The flag is cleared only after this wait. A routine stopped here never reaches the next
        // line, so whoever stops it has to clear the flag.
        co_await eng::WaitForSeconds{1.0f};
        m_Collision = false;
    }
};

}  // namespace

TEST(GridMoverPush, PushStoppingAPauseClearsTheCollisionFlag) {
    eng::World world;
    MakeMaze(world, {"#####", "#...#", "#####"});
    eng::GameObject& o = world.CreateObject("Player");
    o.GetTransform().SetPosition({1, 1, 0});
    PausingMover& mover = o.AddComponent<PausingMover>();
    mover.RequestMove({0, 1});
    ASSERT_TRUE(mover.HasCollision());

    mover.RequestPush({1, 0}, {1, 1});
    EXPECT_TRUE(mover.IsPushed());
    EXPECT_FALSE(mover.HasCollision()) << "the stopped pause can no longer clear it";
    // 90 frames are 1.5 s, longer than the one second pause, so a pause that had survived the push
    // would have shown its effect by now.
    for (int frame = 0; frame < 90; ++frame) world.Frame(kFrame);
    EXPECT_FALSE(mover.HasCollision());
    EXPECT_EQ(o.GetTransform().Position(), (Vector3{2, 1, 0}));
}

TEST_F(GridMoverTest, UnsetTileComesFromTheWorldPositionRoundedHalvesToEven) {
    // A tile of (0, 0) counts as unset and makes the mover read its world position again. Halves
    // go to the even number: 2.5 becomes 2 and 1.5 becomes 2.
    mover->m_CurrentPosition = {0, 0};
    body->GetTransform().SetPosition({2.5f, 1.5f, 0});
    EXPECT_EQ(mover->GetPosition(), (Vector2Int{2, 2}));
    body->GetTransform().SetPosition({3.5f, 2.4f, 0});
    mover->m_CurrentPosition = {0, 0};
    // A step request fills in the unset tile as well: (3.5, 2.4) rounds to (4, 2), and one step up
    // gives (4, 3).
    mover->RequestMove({0, 1});
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_EQ(mover->GetPosition(), (Vector2Int{4, 3}));
}

TEST_F(GridMoverTest, FacingRefusesDiagonalAndZeroVectors) {
    // Both vectors are refused, so the facing keeps its starting value of down.
    mover->SetDirection({1, 1});
    mover->SetDirection({0, 0});
    EXPECT_EQ(mover->GetDirection(), (Vector2{0, -1}));
    mover->SetDirection({-1, 0});
    EXPECT_EQ(mover->GetDirection(), (Vector2{-1, 0}));
}

TEST(GridMoverPunch, IdsFollowTheDirection) {
    struct Case {
        Vector2 direction;
        const char* id;
    };
    // A vector that matches no direction gives the bare prefix, as zero and the halves do. For (1,
    // 1) both up and right would fit, and up wins.
    const Case cases[] = {{{0, 1}, "Punch_Up"},    {{0, -1}, "Punch_Down"}, {{-1, 0}, "Punch_Left"},
                          {{1, 0}, "Punch_Right"}, {{0, 0}, "Punch_"},      {{0.5f, 0.5f}, "Punch_"},
                          {{1, 1}, "Punch_Up"}};
    for (const Case& c : cases) EXPECT_EQ(GridMover::PunchId(c.direction), c.id) << qm::test::Text(c.direction);
}

TEST_F(GridMoverTest, PunchesUseTheFacingAndDeathHasItsOwn) {
    mover->SetDirection({-1, 0});
    mover->PunchDirection();
    // A direction passed in is used in place of the facing, which is still left here.
    mover->PunchDirection({0, 1});
    mover->PunchPosition();
    EXPECT_EQ(mover->m_Punches, (std::vector<std::string>{"Punch_Left", "Punch_Up", "Punch_Death"}));
}

TEST_F(GridMoverTest, PunchRestartsTheTweenWithThatIdOnTheSprite) {
    // The sprite is a child added after the mover was set up, and m_PunchAnimation isn't assigned
    // until later in the test, so the first punch has to reach the tweens through the body's
    // children.
    eng::GameObject& sprite = world.CreateObject("Sprite", body);
    // The tweens sit on the same object and differ only in their id, so the id alone decides which
    // one plays.
    auto punch = [&](const char* t_Id) -> eng::Tween& {
        eng::TweenSettings settings;
        settings.id = t_Id;
        settings.kind = eng::TweenKind::Punch;
        settings.duration = 0.1f;
        settings.value = {0.25f, 0, 0};
        return sprite.AddComponent<eng::Tween>(settings);
    };
    eng::Tween& left = punch("Punch_Left");
    eng::Tween& right = punch("Punch_Right");
    eng::Tween& death = punch("Punch_Death");
    mover->PunchDirection({-1, 0});
    EXPECT_TRUE(left.IsPlaying());
    EXPECT_FALSE(right.IsPlaying());
    EXPECT_FALSE(death.IsPlaying());
    // 12 frames are 0.2 s, twice the length of the tween, so the offset must be back at zero.
    for (int frame = 0; frame < 12; ++frame) world.Frame(kFrame);
    EXPECT_EQ(sprite.GetTransform().LocalPosition(), (Vector3{0, 0, 0})) << "a punch ends where it began";
    mover->m_PunchAnimation = &sprite;
    mover->PunchPosition();
    EXPECT_TRUE(death.IsPlaying());
}

TEST_F(GridMoverTest, TeleportAndColliderSwitchLeaveFlagsAndGridAlone) {
    mover->RequestMove({1, 0});
    // The teleport changes the tile and the body in the middle of a step. It doesn't clear the
    // moving flag, and (3, 3) gets no mark, so a caller that wants the grid to follow must update
    // it separately.
    mover->Move({3, 3});
    EXPECT_EQ(BodyAt(), (Vector3{3, 3, 0}));
    EXPECT_EQ(mover->GetPosition(), (Vector2Int{3, 3}));
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_EQ(TileAt(*maze, {3, 3}), TileType::PATH);

    mover->SetCollider(false);
    EXPECT_FALSE(collider->Enabled());
    mover->SetCollider(true);
    EXPECT_TRUE(collider->Enabled());
}

TEST(GridMoverWithoutMaze, EveryStepIsABump) {
    eng::World world;
    eng::GameObject& o = world.CreateObject("Bug [0]");
    o.GetTransform().SetPosition({3, 3, 0});
    GridMover& mover = o.AddComponent<GridMover>();
    // With no maze there is no tile to step on, so the step ends as a bump and the push below is
    // refused.
    mover.RequestMove({1, 0});
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_TRUE(mover.HasCollision());
    mover.RequestPush({1, 0}, {3, 3});
    EXPECT_FALSE(mover.IsPushed());
    // No collider was added to this object; the call only has to return.
    mover.SetCollider(false);
}

TEST(GridMoverSettings, NonPositiveMoveTimeIsReplacedWithAWarning) {
    eng::World world;
    MakeMaze(world, {"#####", "#...#", "#####"});
    eng::LogCapture log;
    eng::GameObject& o = world.CreateObject("Bug [1]");
    // A pointer, because the mover is created inside the scope's block but used after it.
    GridMover* made = nullptr;
    {
        eng::World::ConstructionScope scope(world);
        o.GetTransform().SetPosition({1, 1, 0});
        made = &o.AddComponent<GridMover>();
        // Set while the scope is still open, so the mover already has the zero when it wakes and
        // checks its settings. The log capture starts earlier so that it catches the warning.
        made->m_MoveTime = 0.0f;
    }
    GridMover& mover = *made;
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "\"Bug [1]\" has a move time of"));
    mover.RequestMove({1, 0});
    // Four frames, about 0.07 s, are enough for the replacement time, and the step still ends
    // exactly on (2, 1).
    for (int frame = 0; frame < 4; ++frame) world.Frame(kFrame);
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_EQ(o.GetTransform().Position(), (Vector3{2, 1, 0}));
}
