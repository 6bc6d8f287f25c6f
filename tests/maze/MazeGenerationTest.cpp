/*
 * Checks how a maze is carved, opened up and rebuilt, from the neighbour lists of single tiles to
 * whole mazes over many seeds. Small hand-drawn grids pin the tile rules, and the larger tests run
 * either the whole generation or just its first steps: the carve leaves undecided tiles, wall
 * breaking opens some of them, and the rest become walls. The steps share the generator's grid and
 * its lists of dead ends and corridor tiles, so they must run in that order. Most tests state
 * rules that must hold for each seed instead of comparing with a stored maze.
 */
#include <gtest/gtest.h>

#include <queue>
#include <set>

#include "MazeTestSupport.hpp"
#include "engine/base/Log.hpp"
#include "maze/MazeGenerator.hpp"

using namespace qm;
using qm::test::IsFloor;
using qm::test::MazeScene;

namespace {

struct Size {
    int columns;
    int rows;
};
// Every size a run uses grows one side at a time from 9 x 9 to 17 x 17; 7 x 7 is the smallest
// maze that generates at all.
const std::vector<Size> kSizes{{7, 7}, {8, 8}, {9, 9}, {10, 9}, {12, 11}, {13, 12}, {16, 15}, {17, 16}, {17, 17}};

// Leaves out the outer ring, so a 17 x 17 grid has 15 x 15 = 225 tiles to count. The comparison
// adds 0 or 1 per tile.
int CountInterior(const MazeGrid& t_Grid, TileType t_Type) {
    int count = 0;
    for (int x = 1; x < t_Grid.Columns() - 1; ++x)
        for (int y = 1; y < t_Grid.Rows() - 1; ++y) count += t_Grid(x, y).Value == t_Type;
    return count;
}

}  // namespace

TEST(MazeTile, NeighboursAreBelowAboveLeftRightInsideTheGrid) {
    MazeGrid grid(3, 3);
    // The neighbour lists are filled by this call, once the grid has its size.
    grid.InitializeAdjacentTiles();
    auto indices = [](const MazeTile& t_Tile) {
        std::vector<Vector2Int> out;
        for (const MazeTile* n : t_Tile.AdjacentTiles) out.push_back(n->Index);
        return out;
    };
    // The order is part of the check: y - 1, y + 1, x - 1, x + 1. A generator that picks from such
    // a list by index would carve another maze for the same seed if the order changed. Tiles at
    // the edge skip the missing sides and keep the order of the others.
    EXPECT_EQ(indices(grid(1, 1)), (std::vector<Vector2Int>{{1, 0}, {1, 2}, {0, 1}, {2, 1}}));
    EXPECT_EQ(indices(grid(0, 0)), (std::vector<Vector2Int>{{0, 1}, {1, 0}}));
    EXPECT_EQ(indices(grid(2, 1)), (std::vector<Vector2Int>{{2, 0}, {2, 2}, {1, 1}}));
    EXPECT_EQ(grid(2, 1).Index, (Vector2Int{2, 1}));
}

TEST(MazeTile, UnvisitedNeighboursAreUndecidedAndTouchAtMostOnePath) {
    MazeScene scene;
    // Drawings list the top row first, so the last string is y = 0 and the decoration in the
    // fourth string stands at (2, 1).
    scene.Draw({
        "#######",
        "#?.?..#",
        "#?????#",
        "#?d?..#",
        "#######",
    });
    // The test works on a reference to the grid's own tile, since the update stores its result in
    // that tile.
    MazeTile& centre = scene.Tile(3, 2);
    centre.UpdateUnvisitedTiles();
    std::vector<Vector2Int> unvisited;
    for (const MazeTile* t : centre.UnvisitedTiles) unvisited.push_back(t->Index);
    // (3,1) touches the decoration and the path (4,1): one PATH only, so it qualifies; (3,3)
    // touches (2,3) and (4,3), two paths; (2,2) touches one path; (4,2) touches (4,1) and (4,3).
    EXPECT_EQ(unvisited, (std::vector<Vector2Int>{{3, 1}, {2, 2}}));
    EXPECT_TRUE(scene.Tile(3, 3).HasTwoTraversedNeighbors());
    EXPECT_FALSE(scene.Tile(3, 1).HasTwoTraversedNeighbors()) << "a decoration is not a traversed tile";
    EXPECT_EQ(scene.Tile(4, 2).GetAdjacentPathTiles().size(), 2u);
    EXPECT_EQ(scene.Tile(3, 1).GetAdjacentPathTiles().size(), 2u) << "the decoration is walkable";
}

TEST(MazeGeneration, CornerTestLooksAtEachDiagonalAndItsTwoSides) {
    MazeScene scene;
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // 5 x 5, centre (2, 2) under test
        bool corner;
    };
    // A diagonal path counts as a corner contact only if both tiles it shares with the centre are
    // no path. With a path at (1, 1) alone the centre is a corner tile; once (2, 1) or (1, 2) is
    // path as well, the diagonal is joined to the centre's side and the answer is false.
    const std::vector<Case> cases{
        {"below-left diagonal alone", {"#####", "#???#", "#???#", "#.??#", "#####"}, true},
        {"below-right diagonal alone", {"#####", "#???#", "#???#", "#??.#", "#####"}, true},
        {"above-left diagonal alone", {"#####", "#.??#", "#???#", "#???#", "#####"}, true},
        {"above-right diagonal alone", {"#####", "#??.#", "#???#", "#???#", "#####"}, true},
        {"diagonal joined from below", {"#####", "#???#", "#???#", "#..?#", "#####"}, false},
        {"diagonal joined from the side", {"#####", "#???#", "#.??#", "#.??#", "#####"}, false},
        {"a decoration diagonal does not count", {"#####", "#???#", "#???#", "#d??#", "#####"}, false},
        {"orthogonal path only", {"#####", "#???#", "#??.#", "#???#", "#####"}, false},
        {"nothing around", {"#####", "#???#", "#???#", "#???#", "#####"}, false},
    };
    for (const Case& c : cases) {
        scene.Draw(c.rows);
        EXPECT_EQ(scene.maze->IsCornerTile(scene.Tile(2, 2)), c.corner) << c.name;
    }
}

TEST(MazeGeneration, FinishedMazesKeepTheLayoutRulesOverManySeeds) {
    for (const Size size : kSizes) {
        for (std::uint64_t seed = 1; seed <= 150; ++seed) {
            MazeScene scene;
            scene.Generate(size.columns, size.rows, seed);
            ASSERT_TRUE(scene.maze->m_DynamicMaze) << size.columns << "x" << size.rows << " seed " << seed;
            // This compares the pointers, so two equal copies of a grid would fail.
            ASSERT_EQ(scene.maze->m_DynamicMaze, scene.maze->m_StaticMaze) << "the two names share one grid";
            ASSERT_EQ(scene.maze->GetColumns(), size.columns);
            ASSERT_EQ(scene.maze->GetRows(), size.rows);
            qm::test::ExpectSoundLayout(
                *scene.maze->m_DynamicMaze,
                std::to_string(size.columns) + "x" + std::to_string(size.rows) + " seed " + std::to_string(seed));
            // A fatal failure inside the helper returns only from the helper. Without this check
            // the loops would go on through the remaining seeds and sizes.
            if (HasFatalFailure()) return;
        }
    }
}

TEST(MazeGeneration, TheCarveAloneMakesATreeOfCorridorsWithoutCornerContacts) {
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        MazeScene scene;
        scene.Carve(13, 12, seed);
        // The carve leaves undecided tiles behind, and they must become walls before the layout is
        // judged as a finished one.
        scene.maze->ConvertUnvisitedToWalls();
        const MazeGrid& grid = *scene.maze->m_StaticMaze;
        qm::test::ExpectSoundLayout(grid, "carve seed " + std::to_string(seed));
        EXPECT_TRUE(scene.maze->m_VisitedTiles.empty());
        // A tree: connected and one edge fewer than tiles.
        int tiles = 0, edges = 0;
        for (const MazeTile& t : grid.Tiles()) {
            if (t.Value != TileType::PATH) continue;
            ++tiles;
            // Each link between two path tiles is seen from both ends, hence the halving below.
            // Three tiles in a row give 4 here, so 2 links for 3 tiles.
            for (const MazeTile* n : t.AdjacentTiles) edges += n->Value == TileType::PATH;
        }
        EXPECT_EQ(edges / 2, tiles - 1) << "seed " << seed;
        // Floods the corridors from the carve's first tile. The link count alone would also fit a
        // loop plus a separate piece; together with full reach it leaves only a tree.
        std::set<const MazeTile*> seen{scene.maze->m_DeadEndTiles.front()};
        std::queue<const MazeTile*> open;
        open.push(scene.maze->m_DeadEndTiles.front());
        while (!open.empty()) {
            const MazeTile* t = open.front();
            open.pop();
            // The insert reports whether the tile is new, so each tile enters the queue once and
            // the flood ends.
            for (const MazeTile* n : t->AdjacentTiles)
                if (n->Value == TileType::PATH && seen.insert(n).second) open.push(n);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), tiles) << "seed " << seed;
    }
}

TEST(MazeGeneration, StartTileReachesEveryInteriorTileButTheLastColumnAndRow) {
    // A 9 x 8 maze: x from 1 to 6 and y from 1 to 5, both ends included; the last interior
    // column (7) and row (6) are never the start.
    std::set<int> xs, ys;
    // There are 6 x 5 = 30 possible starts, so 300 seeds give each row and column dozens of
    // chances. Comparing whole sets catches both a start outside the range and a value that never
    // comes up.
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        MazeScene scene;
        scene.Carve(9, 8, seed);
        const Vector2Int start = scene.maze->m_DeadEndTiles.front()->Index;
        xs.insert(start.x);
        ys.insert(start.y);
    }
    EXPECT_EQ(xs, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ys, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(MazeGeneration, WallBreakingStopsRightAtTheLevelsWallRatio) {
    for (const float ratio : {0.1f, 0.15f, 0.225f, 0.3f}) {
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            MazeScene scene(ratio);
            scene.Carve(17, 17, seed);
            // BreakWalls is called directly here, so the limit it works against is set by hand
            // first.
            scene.maze->m_MaximumWallRatio = ratio;
            // After the carve the undecided tiles are the walls to be. Each opening adds one tile
            // to the corridor list, so the growth of that list gives the walls that are left.
            const int before = CountInterior(*scene.maze->m_StaticMaze, TileType::UNKNOWN);
            const std::size_t corridors = scene.maze->m_CriticalPathTiles.size();
            if (!scene.maze->BreakWalls()) continue;  // the restart case is tested below
            const int opened = static_cast<int>(scene.maze->m_CriticalPathTiles.size() - corridors);
            const int walls = before - opened;
            const float area = 15.0f * 15.0f;
            // Wall breaking also ends when every undecided tile has been opened or walled.
            if (CountInterior(*scene.maze->m_StaticMaze, TileType::UNKNOWN) == 0) continue;
            // The stop must fall on the first count that fits. For ratio 0.1 the limit is 22.5 of
            // 225 tiles: 22 walls give 0.098 and pass, while 23 give 0.102, so opening a further
            // tile after 22 would be one too many.
            EXPECT_LE(static_cast<float>(walls) / area, ratio) << "ratio " << ratio << " seed " << seed;
            // With nothing opened the carve may have been under the limit from the start, so one
            // more wall need not exceed it.
            if (opened > 0) {
                EXPECT_GT(static_cast<float>(walls + 1) / area, ratio) << "one opening too many, seed " << seed;
            }
            for (std::size_t i = corridors; i < scene.maze->m_CriticalPathTiles.size(); ++i)
                EXPECT_EQ(scene.maze->m_CriticalPathTiles[i]->Value, TileType::PATH);
        }
    }
}

TEST(MazeGeneration, RatioZeroBreaksNothingAndAHighRatioStopsAtOnce) {
    // Ratio 0 means no wall breaking, not a maze without walls. Ratio 0.9 is already met by the
    // carve. Both must return true, since false would ask for a restart.
    for (const float ratio : {0.0f, 0.9f}) {
        MazeScene scene(ratio);
        scene.Carve(12, 11, 7);
        scene.maze->m_MaximumWallRatio = ratio;
        const std::vector<std::string> before = scene.Text();
        EXPECT_TRUE(scene.maze->BreakWalls());
        EXPECT_EQ(scene.Text(), before) << "ratio " << ratio;
    }
}

TEST(MazeGeneration, FailedWallBreakingRegeneratesTheWholeMaze) {
    // A tiny ratio opens walls until corner rejection empties the list, now and then.
    int restarts = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        // A 9 x 9 maze has 49 interior tiles, and even one wall is 0.02 of them, far above this
        // ratio. The goal can't be met while a wall stands, so the search runs on until it has no
        // candidates.
        MazeScene scene(0.001f);
        eng::LogCapture capture;
        scene.Generate(9, 9, seed);
        // Each failure must be followed by one restart, so the two log lines have to appear
        // equally often.
        const std::size_t failures = capture.Count("GenerateMaze: Failed at break walls");
        EXPECT_EQ(capture.Count("GenerateMaze: [HOTFIX] Restarting the maze algorithm"), failures);
        restarts += static_cast<int>(failures);
        qm::test::ExpectSoundLayout(*scene.maze->m_DynamicMaze, "seed " + std::to_string(seed));
        // Population saw exactly one complete set of lists: the car stands on the start tile of
        // the last carve, never of a discarded one.
        EXPECT_EQ(scene.At(scene.maze->m_Placements.car), TileType::PATH);
    }
    EXPECT_GT(restarts, 0) << "the fixture should reach the restart";
}

TEST(MazeGeneration, TooSmallARequestLogsAndKeepsThePreviousGrid) {
    MazeScene scene;
    scene.Generate(7, 7, 3);
    ASSERT_EQ(scene.maze->GetColumns(), 7);
    const auto grid = scene.maze->m_DynamicMaze;
    const std::vector<std::string> before = scene.Text();
    // The first two sizes miss the minimum of 7 on one side only. The areas of 2 x 40 and -10 x
    // -10 are 80 and 100, more than the 49 of a 7 x 7 maze, so each side has to be tested by
    // itself.
    for (const Size small : std::vector<Size>{{6, 8}, {8, 6}, {2, 40}, {-10, -10}}) {
        eng::LogCapture capture;
        scene.Generate(small.columns, small.rows, 4);
        EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "Maze Size is too SMALL!")) << small.columns;
        // The same grid object must remain, and the next check makes sure its tiles weren't
        // touched either.
        EXPECT_EQ(scene.maze->m_DynamicMaze, grid);
        EXPECT_EQ(scene.Text(), before);
    }
}

TEST(MazeGeneration, NoLevelDataNoMaze) {
    MazeScene scene;
    eng::LogCapture capture;
    scene.maze->RequestGenerateMaze(9, 9, nullptr);
    EXPECT_TRUE(capture.contains(eng::LogLevel::Warning, "No level data"));
    // A fresh generator has no grid, and a refused request must leave it so, with a column count
    // of 0.
    EXPECT_EQ(scene.maze->m_DynamicMaze, nullptr);
    EXPECT_EQ(scene.maze->GetColumns(), 0);
}

TEST(MazeGeneration, TheSameSeedGivesTheSameMaze) {
    MazeScene a, b;
    a.Generate(15, 14, 99);
    b.Generate(15, 14, 99);
    EXPECT_EQ(a.Text(), b.Text());
    EXPECT_EQ(a.maze->m_Placements.gas, b.maze->m_Placements.gas);
    MazeScene c;
    c.Generate(15, 14, 100);
    EXPECT_NE(a.Text(), c.Text());
}

TEST(MazeGeneration, ASecondGeneratorRemovesItself) {
    MazeScene scene;
    EXPECT_EQ(MazeGenerator::m_Instance, scene.maze);
    // The second generator must mark its own object as destroyed while it is being added, and
    // leave the shared instance pointing at the first.
    eng::GameObject& other = scene.world.CreateObject("Second Maze");
    other.AddComponent<MazeGenerator>();
    EXPECT_TRUE(other.Destroyed());
    EXPECT_EQ(MazeGenerator::m_Instance, scene.maze);
}
