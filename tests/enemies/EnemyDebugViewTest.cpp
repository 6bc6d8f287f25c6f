/*
 * Places an enemy and a player in a tiny maze, lets the brain look once, and counts the shapes it
 * draws on a debug canvas. Kind and pen together tell the shapes apart, so the counts show what
 * the brain sees, remembers and can choose without comparing pictures.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.hpp"

using namespace qm;
using namespace qm::test;

namespace {

int Count(const DebugCanvas& t_Canvas, DebugShape::Kind t_Kind, DebugPen t_Pen) {
    int n = 0;
    for (const DebugShape& shape : t_Canvas.Shapes()) n += shape.kind == t_Kind && shape.pen == t_Pen ? 1 : 0;
    return n;
}

// In the maze # is a wall, E the enemy, @ the player and L the tile it was last seen on. The four
// numbers are the shapes expected for that maze.
struct PictureCase {
    const char* name;
    std::vector<std::string> maze;
    bool hunting;
    bool roundInProgress;
    int sightLines;    // solid: to the player in sight
    int blockedLines;  // dashed: to where the sight line stopped
    int lastSeen;      // dashed square on the last-seen tile
    int choices;       // dotted lines to the free neighbours
};

}  // namespace

TEST(EnemyDebugView, TheBrainDrawsItsSightItsMemoryAndItsChoices) {
    // The choices follow from the middle row. In #.E..@# the enemy has floor on its left and
    // right, which makes 2; in #.E#.@# the wall takes the right side and leaves 1.
    const std::vector<PictureCase> cases{
        {"in sight: a line to the player", {"#######", "#.E..@#", "#######"}, false, true, 1, 0, 0, 2},
        {"behind a wall: a line to the wall", {"#######", "#.E#.@#", "#######"}, false, true, 0, 1, 0, 1},
        {"hunting: the last-seen tile too", {"#######", "#LE#.@#", "#######"}, true, true, 0, 1, 1, 1},
        {"between rounds: nothing", {"#######", "#.E..@#", "#######"}, false, false, 0, 0, 0, 0},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyDay day;
        day.Build(c.maze, "Enemy Zombie");
        SearchingBrain& brain = day.BrainOf(*day.enemy);
        day.master->m_RoundInProgress = c.roundInProgress;
        if (c.hunting) {
            brain.m_HuntingMode = true;
            brain.m_LastSeenPosition = day.Mark('L');
        }
        // The drawing uses the result of the latest look. No frames run here, so the look has to
        // be taken by hand first.
        brain.CheckLineOfSight();
        DebugCanvas canvas;
        brain.DrawDebugView(canvas);
        EXPECT_EQ(Count(canvas, DebugShape::Kind::Line, DebugPen::Solid), c.sightLines);
        EXPECT_EQ(Count(canvas, DebugShape::Kind::Line, DebugPen::Dashed), c.blockedLines);
        EXPECT_EQ(Count(canvas, DebugShape::Kind::Square, DebugPen::Dashed), c.lastSeen);
        EXPECT_EQ(Count(canvas, DebugShape::Kind::Line, DebugPen::Dotted), c.choices);
        // Each free neighbour gets a dotted square as well as a dotted line, hence the same number
        // twice.
        EXPECT_EQ(Count(canvas, DebugShape::Kind::Square, DebugPen::Dotted), c.choices);
        if (c.sightLines > 0) {
            // The sight line is drawn first in this case, so its end can be read from the front of
            // the list.
            EXPECT_EQ(canvas.Shapes().front().to, Vector2(day.Mark('@')));
        }
        if (c.blockedLines > 0) {
            // A last-seen square is drawn ahead of the blocked line. The line is therefore at
            // index 1 while hunting and at index 0 otherwise, which is just the value of lastSeen.
            const DebugShape& blocked = canvas.Shapes()[static_cast<std::size_t>(c.lastSeen)];
            EXPECT_LT(blocked.to.x, 3.6f) << "the sight line stops at the wall";
        }
    }
}

TEST(EnemyDebugView, ADeadEnemyDrawsNoPicture) {
    EnemyDay day;
    day.Build({"#######", "#.E..@#", "#######"}, "Enemy Zombie");
    // The round has to be running: between rounds the brain draws nothing anyway, and the test
    // would say nothing about death.
    day.master->m_RoundInProgress = true;
    day.enemy->Kill();
    DebugCanvas canvas;
    day.BrainOf(*day.enemy).DrawDebugView(canvas);
    day.enemy->DrawDebugView(canvas);
    EXPECT_TRUE(canvas.Shapes().empty());
}
