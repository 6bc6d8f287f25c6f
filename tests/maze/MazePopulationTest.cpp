#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "MazeTestSupport.hpp"
#include "core/RestPosition.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Tilemap.hpp"
#include "maze/MazeGenerator.hpp"

using namespace qm;
using qm::test::MazeScene;

namespace {

// Doors that only write down what the maze asked for.
struct ItemJournal : NullItemMaster {
    // Keeps the requests in the order they arrive, so a test can tell the car's from the gas can's
    // by index.
    std::vector<std::pair<ItemType, Vector2>> requests;
    void RequestSpawn(ItemType t_Type, Vector2 t_Location) override { requests.emplace_back(t_Type, t_Location); }
};

// Needs its maze pointer set before generation starts, because it writes to the grid during the
// spawn request.
struct EnemyJournal : NullEnemyMaster {
    MazeGenerator* maze = nullptr;
    std::vector<Vector2> requests;
    // Like a pooled enemy: it comes from its resting place and marks its tile.
    void RequestRandomSpawn(Vector2 t_Position) override {
        requests.push_back(t_Position);
        maze->UpdateMazePosition(TileType::CHARACTER, kRestTile, ToTile(t_Position));
    }
};

// A run controller whose player's direct move works as the character's does: the tile under its
// previous position is handed to the maze as the tile it leaves.
struct DirectMoveRun : NullGameMaster, NullItemMaster {
    MazeGenerator* maze = nullptr;
    Vector2Int tile{0, 0};
    int enemies = 0;
    int boxes = 1;
    void PlacePlayer(Vector2Int t_Position) override {
        // The old position has to be read before it is overwritten, or the maze would be told that
        // the player leaves the tile it has just reached.
        const Vector2Int previous = tile;
        tile = t_Position;
        maze->UpdateMazePosition(TileType::CHARACTER, previous, t_Position);
    }
    // These counts stand in for the day's numbers. A test that compares with a maze made without
    // this door must give both sides the same counts, or the grids differ.
    int GetEnemyCount() const override { return enemies; }
    int GetItemBoxPerWeek() const override { return boxes; }
};

float Distance(Vector2Int a, Vector2Int b) { return Vector2::Distance(Vector2(a), Vector2(b)); }

// Runs generation up to (and including) the cleaning of the corridor list, as GenerateMaze does.
void PrepareForKeyItems(MazeScene& t_Scene, int t_Columns, int t_Rows, std::uint64_t t_Seed) {
    t_Scene.Carve(t_Columns, t_Rows, t_Seed);
    MazeGenerator& maze = *t_Scene.maze;
    // The limit must be in place before BreakWalls reads it.
    maze.m_MaximumWallRatio = t_Scene.level.m_WallRatio;
    // There is no restart here, so a seed whose wall breaking fails would fail the test. The
    // assertion returns only from this helper, not from the calling test.
    ASSERT_TRUE(maze.BreakWalls());
    maze.ConvertUnvisitedToWalls();
    maze.m_DynamicMaze = maze.m_StaticMaze;
    // Fences come before decorations: a fence needs a PATH tile above and below, and a decoration
    // laid there first would stop it.
    maze.SpawnFenceTiles();
    maze.SpawnDecorationTiles();
    maze.CleanAvailableTiles();
}

}  // namespace

TEST(MazePopulation, FencesNeedPathAboveAndBelowAndTestTheTileBelowLeft) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // the wall under test is (2, 2)
        TileType expected;
    };
    // With PATH above and below, the wall turns into a fence if its right neighbour or the tile
    // below-left is closed. In the second case (3, 2) and (1, 1) are both open, so the wall stays;
    // in the third, (1, 1) is closed and that is enough. The left neighbour, (1, 2), has no say.
    const std::vector<Case> cases{
        // Right neighbour a wall: a fence.
        {"right side closed", {"#####", "#...#", "#.#x#", "#...#", "#####"}, TileType::FENCE},
        // Right and below-left open: stays a wall, whatever the left neighbour is.
        {"right and below-left open", {"#####", "#...#", "###.#", "#...#", "#####"}, TileType::WALL_INNER},
        // Below-left closed, right open: a fence, though the left neighbour is open.
        {"below-left closed", {"#####", "#...#", "#.#.#", "##..#", "#####"}, TileType::FENCE},
        // Only a decoration above: not a fence (the test wants PATH).
        {"decoration above", {"#####", "#.d.#", "#.#x#", "#...#", "#####"}, TileType::WALL_INNER},
        {"wall below", {"#####", "#...#", "#.#x#", "#.#.#", "#####"}, TileType::WALL_INNER},
    };
    MazeScene scene;
    for (const Case& c : cases) {
        scene.Draw(c.rows);
        // The step goes over the whole grid, but only the wall in the middle is judged.
        scene.maze->SpawnFenceTiles();
        EXPECT_EQ(scene.At({2, 2}), c.expected) << c.name;
    }
}

TEST(MazePopulation, DecorationsTakeTheRatioOfCorridorTilesAndStayListed) {
    MazeScene scene;
    scene.Draw({
        "############",
        "#..........#",
        "############",
    });
    // Decorations are picked from the corridor list, not by searching the grid, so the drawn tiles
    // have to be listed by hand.
    for (int x = 1; x <= 10; ++x) scene.maze->m_CriticalPathTiles.push_back(&scene.Tile(x, 1));
    scene.maze->m_DecorationRatio = 0.5f;
    scene.maze->SpawnDecorationTiles();
    int decorations = 0;
    for (int x = 1; x <= 10; ++x) decorations += scene.At({x, 1}) == TileType::DECORATION;
    // Five picks with repeats allowed: one to five distinct tiles.
    EXPECT_GE(decorations, 1);
    EXPECT_LE(decorations, 5);
    // Taking the decorated tiles out of the list is the work of a later cleaning step, not of this
    // one.
    EXPECT_EQ(scene.maze->m_CriticalPathTiles.size(), 10u);

    scene.maze->m_DecorationRatio = 0.225f;  // 0.225 x 4 = 0.9: no decoration at all
    scene.Draw({"######", "#....#", "######"});
    // The list must hold exactly the four tiles of the new drawing, since its length sets the
    // number of picks.
    scene.maze->m_CriticalPathTiles.clear();
    for (int x = 1; x <= 4; ++x) scene.maze->m_CriticalPathTiles.push_back(&scene.Tile(x, 1));
    scene.maze->SpawnDecorationTiles();
    EXPECT_EQ(scene.Text()[1], "#....#");
}

TEST(MazePopulation, TheCarStandsOnTheCarvesStartAndTheGasOnTheFarthestDeadEnd) {
    for (std::uint64_t seed = 1; seed <= 80; ++seed) {
        MazeScene steps;
        // Does the steps one by one, so the dead-end list can be copied before the key items take
        // entries from it.
        PrepareForKeyItems(steps, 14, 13, seed);
        const std::vector<MazeTile*> deadEnds = steps.maze->m_DeadEndTiles;
        // One dead end goes to the car and one to the gas, so fewer than two would leave the
        // search below without a tile.
        ASSERT_GE(deadEnds.size(), 2u);
        const Vector2Int start = deadEnds.front()->Index;
        // Entry 0 is the car's own tile, so the search starts at 1. The strict comparison keeps
        // the earlier entry on a tie, as the generator must.
        Vector2Int farthest = deadEnds[1]->Index;
        for (std::size_t i = 2; i < deadEnds.size(); ++i)
            if (Distance(deadEnds[i]->Index, start) > Distance(farthest, start)) farthest = deadEnds[i]->Index;

        ItemJournal items;
        // The journal is attached after the preparation, so it holds just the requests made for
        // the key items.
        steps.maze->m_Doors.m_ItemMaster = items;
        steps.maze->SpawnKeyItems();
        EXPECT_EQ(steps.maze->m_CarPosition, start) << "seed " << seed;
        EXPECT_EQ(steps.maze->m_Placements.gas, farthest) << "seed " << seed;
        EXPECT_EQ(steps.At(start), TileType::PATH);
        EXPECT_EQ(steps.At(farthest), TileType::PATH);
        // The order is checked too: the car is requested first, then the gas.
        ASSERT_EQ(items.requests.size(), 2u);
        EXPECT_EQ(items.requests[0], std::make_pair(ItemType::CAR, Vector2(start)));
        EXPECT_EQ(items.requests[1], std::make_pair(ItemType::GASCAN, Vector2(farthest)));
        // Both tiles leave the list, so no item box can be put on them later as a dead end.
        EXPECT_EQ(steps.maze->m_DeadEndTiles.size(), deadEnds.size() - 2);

        // The whole generation from the same seed makes the same choices.
        MazeScene whole;
        // This also ties the helper to the generator: if a step were added or moved in one of them
        // alone, the random draws would shift and the two mazes could part.
        whole.Generate(14, 13, seed);
        EXPECT_EQ(whole.maze->m_Placements.car, start);
        EXPECT_EQ(whole.maze->m_Placements.gas, farthest);
    }
}

TEST(MazePopulation, TheEarlierDeadEndWinsADistanceTie) {
    MazeScene scene;
    // From (3, 1) both far ends are 2 across and 2 up, a distance of 2.83, while (2, 1) is only 1
    // away. The tile (5, 3) is listed before (1, 3), so it must win.
    scene.Draw({
        "#######",
        "#.....#",
        "#.###.#",
        "#.....#",
        "#######",
    });
    // Car at (3, 1); (1, 3) and (5, 3) are equally far from it.
    scene.maze->m_DeadEndTiles = {&scene.Tile(3, 1), &scene.Tile(5, 3), &scene.Tile(1, 3), &scene.Tile(2, 1)};
    scene.maze->SpawnKeyItems();
    EXPECT_EQ(scene.maze->m_Placements.gas, (Vector2Int{5, 3}));
    // Four dead ends less the two that the car and the gas took.
    EXPECT_EQ(scene.maze->m_DeadEndTiles.size(), 2u);
}

TEST(MazePopulation, ThePlayerStartsBesideTheCarOnItsRow) {
    int left = 0, right = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        MazeScene scene;
        // The carve never starts in the last interior column, so the tile right of the car is
        // inside the outer wall. On the left that isn't given: a car in column 1 has the outer
        // wall beside it.
        scene.Generate(11, 10, seed);
        const Vector2Int car = scene.maze->m_Placements.car;
        const Vector2Int player = scene.maze->m_Placements.player;
        ASSERT_EQ(player.y, car.y);
        ASSERT_EQ(std::abs(player.x - car.x), 1);
        ASSERT_EQ(scene.At(player), TileType::CHARACTER);
        (player.x < car.x ? left : right) += 1;
    }
    // Each seed adds to one of the two counters, so they sum to 200. The low bound of 20 proves
    // that both sides are in use without demanding an even split.
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
}

TEST(MazePopulation, AWallLeftOfTheCarAlwaysPutsThePlayerRight) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Seeding comes before the scene and the spawn, so a failing seed repeats exactly.
        eng::Random::Seed(seed);
        MazeScene scene;
        // Row y = 1 is the third string: (1, 1) is a wall and the corridor starts at (2, 1), where
        // the car is put. Trying many seeds shows that the wall decides the side, not a lucky
        // draw.
        scene.Draw({
            "#######",
            "#.....#",
            "##....#",
            "#######",
        });
        // SpawnPlayer reads the car's position, which is set by hand because the key items aren't
        // spawned here.
        scene.maze->m_CarPosition = {2, 1};
        scene.maze->SpawnPlayer();
        EXPECT_EQ(scene.maze->m_Placements.player, (Vector2Int{3, 1}));
        EXPECT_EQ(scene.At({3, 1}), TileType::CHARACTER);
    }
}

TEST(MazePopulation, AnItemBoxNeverLandsOnThePlayer) {
    // The tile right of the car is a dead end and the only one: without the exclusion the box
    // would take it and erase the player's mark.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        eng::Random::Seed(seed);
        MazeScene scene;
        scene.Draw({
            "#######",
            "#.....#",
            "##....#",
            "#######",
        });
        scene.maze->m_CarPosition = {2, 1};
        scene.maze->SpawnPlayer();
        ASSERT_EQ(scene.maze->m_Placements.player, (Vector2Int{3, 1}));
        // Offers the player's tile as the only dead end and one corridor tile as the only other
        // choice. Dead ends are tried first, so the box reaches (5, 2) only if the player's tile
        // is passed over.
        scene.maze->m_DeadEndTiles = {&scene.Tile(3, 1)};
        scene.maze->m_CriticalPathTiles = {&scene.Tile(5, 2)};
        scene.maze->m_ItemBoxPerWeek = 1;
        scene.maze->SpawnItemBoxes();
        EXPECT_EQ(scene.maze->m_Placements.itemBoxes, (std::vector<Vector2Int>{{5, 2}}));
        EXPECT_EQ(scene.At({3, 1}), TileType::CHARACTER);
        EXPECT_EQ(scene.At({5, 2}), TileType::ITEM);
    }
}

TEST(MazePopulation, ItemBoxesTakeDeadEndsFirstThenCorridors) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        MazeScene steps;
        PrepareForKeyItems(steps, 12, 12, seed);
        // The key items must come first: they set the car's position that the player needs and
        // take the tiles of car and gas out of the dead-end list.
        steps.maze->SpawnKeyItems();
        steps.maze->SpawnPlayer();
        // The set needs an ordering for its tiles, so one is given here: by x, then by y. It
        // serves only for lookup and doesn't affect the order of the boxes.
        std::set<Vector2Int, bool (*)(Vector2Int, Vector2Int)> deadEnds(
            [](Vector2Int a, Vector2Int b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        // The player may be standing on a dead end, which is then no place for a box and must not
        // be counted.
        for (const MazeTile* t : steps.maze->m_DeadEndTiles)
            if (t->Index != steps.maze->m_Placements.player) deadEnds.insert(t->Index);
        // Two boxes more than there are free dead ends forces the step to go on to the corridors.
        const int boxes = static_cast<int>(deadEnds.size()) + 2;
        steps.maze->m_ItemBoxPerWeek = boxes;
        steps.maze->SpawnItemBoxes();
        const auto& placed = steps.maze->m_Placements.itemBoxes;
        ASSERT_EQ(static_cast<int>(placed.size()), boxes);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            // With 4 free dead ends there are 6 boxes: numbers 0 to 3 must be in the set and
            // numbers 4 and 5 must not. This checks the order as well as the places.
            EXPECT_EQ(deadEnds.count(placed[i]) == 1, i < deadEnds.size()) << "box " << i << " seed " << seed;
            EXPECT_EQ(steps.At(placed[i]), TileType::ITEM);
            EXPECT_NE(placed[i], steps.maze->m_Placements.player);
        }
    }
}

TEST(MazePopulation, EnemiesKeepMoreThanThreeTilesFromThePlayerAndNeedAWayOut) {
    MazeScene scene;
    // Player at (1, 1). (4, 1) is exactly 3.0 away, (4, 2) is 3.16 away, (6, 3) is a pocket with
    // no walkable neighbour, (1, 3) is 2.0 away.
    scene.Draw({
        "########",
        "#.#..#.#",
        "#.#..###",
        "#......#",
        "########",
    });
    // The player isn't spawned, only recorded, because the distance is measured from the recorded
    // placement.
    scene.maze->m_Placements.player = {1, 1};
    scene.maze->m_DeadEndTiles = {&scene.Tile(6, 3), &scene.Tile(1, 3)};
    scene.maze->m_CriticalPathTiles = {&scene.Tile(4, 1), &scene.Tile(4, 2)};
    // Asks for more enemies than there are usable tiles. Of the four candidates only (4, 2) is
    // more than 3.0 away and has a way out.
    scene.maze->m_EnemyCount = 5;
    // One kind alone holds a ticket, so the type of the placed enemy is certain. The buckets have
    // to be updated after the tickets change.
    scene.level.m_EnemyTickets = {0, 1, 0};
    scene.level.m_DefaultEnemyTickets = {0, 1, 0};
    scene.level.UpdateEnemyBuckets();
    // Started just before the spawn, so it catches only what that step logs.
    eng::LogCapture capture;
    scene.maze->SpawnEnemies();
    EXPECT_EQ(scene.maze->m_Placements.enemies, (std::vector<MazeEnemyPlacement>{{{4, 2}, EnemyType::ZOMBIE}}))
        << "the one usable candidate gets one enemy, the other attempts find nothing";
    EXPECT_EQ(scene.At({4, 2}), TileType::CHARACTER);
    EXPECT_TRUE(capture.Lines().empty()) << "running out of candidates is no error";
}

TEST(MazePopulation, EnemiesGoThroughTheEnemyMasterWhenOneIsSet) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        MazeScene scene;
        EnemyJournal enemies;
        enemies.maze = scene.maze;
        // The door is set before generation, so the spawn step finds it and sends its requests
        // there.
        scene.maze->m_Doors.m_EnemyMaster = enemies;
        scene.maze->m_EnemyCount = 6;
        scene.Generate(17, 17, seed);
        ASSERT_EQ(enemies.requests.size(), 6u) << "a 17 x 17 maze has room for six";
        const Vector2Int player = scene.maze->m_Placements.player;
        std::set<std::pair<int, int>> tiles;
        for (const Vector2 p : enemies.requests) {
            // Requests carry a world position, which has to be turned back into a tile before the
            // grid can be asked about it.
            const Vector2Int tile = ToTile(p);
            EXPECT_GT(Distance(tile, player), 3.0f);
            EXPECT_FALSE(scene.maze->GetPathNeighbors(tile).empty()) << "an enemy needs a way out";
            EXPECT_EQ(scene.At(tile), TileType::CHARACTER);
            // Collects distinct tiles: had two requests named the same one, the set would end up
            // smaller than six.
            tiles.insert({tile.x, tile.y});
        }
        EXPECT_EQ(tiles.size(), 6u) << "one enemy per tile";
    }
}

TEST(MazePopulation, NoEnemiesWhenTheDayHasNone) {
    MazeScene scene;
    scene.maze->m_EnemyCount = 0;
    scene.Generate(9, 9, 5);
    EXPECT_TRUE(scene.maze->m_Placements.enemies.empty());
}

TEST(MazePopulation, TheCarRowBecomesARoadWithTunnelsAtBothEnds) {
    for (std::uint64_t seed = 1; seed <= 80; ++seed) {
        MazeScene scene;
        scene.maze->m_ItemBoxPerWeek = 3;
        scene.maze->m_EnemyCount = 4;
        scene.Generate(13, 12, seed);
        const int y = scene.maze->m_CarPosition.y;
        // A 13-wide maze has interior columns 1 to 11. Boxes, the player or enemies may stand on
        // the road, but no wall or fence may be left on it.
        for (int x = 1; x <= 11; ++x) {
            const TileType t = scene.At({x, y});
            EXPECT_TRUE(IsWalkable(t) || t == TileType::ITEM || t == TileType::CHARACTER)
                << "road tile " << x << " seed " << seed;
        }
        // The grid keeps the ends of the road as outer wall. The tunnels are a matter of which
        // sprite is drawn there, so the outer ring stays closed.
        EXPECT_EQ(scene.At({0, y}), TileType::WALL_OUTER);
        EXPECT_EQ(scene.At({12, y}), TileType::WALL_OUTER);
        qm::test::ExpectSoundLayout(*scene.maze->m_DynamicMaze, "seed " + std::to_string(seed));
    }
}

TEST(MazePopulation, PlacingThePlayerAndEnemiesNeverTouchesTheNewMazeThroughOldTiles) {
    // Every interior tile in turn is where the player stood in the previous maze: the new maze
    // must come out the same as with a player that was never placed.
    MazeScene reference;
    reference.maze->m_EnemyCount = 3;
    reference.Generate(10, 10, 42);
    const std::vector<std::string> expected = reference.Text();
    for (int x = 1; x <= 8; ++x) {
        for (int y = 1; y <= 8; ++y) {
            MazeScene scene;
            DirectMoveRun player;
            player.maze = scene.maze;
            // The player starts from a tile of the old maze. If its first move cleared that tile
            // in the new grid, a wall or an item there would be lost and the text would differ.
            player.tile = {x, y};
            player.enemies = 3;
            GameDoors doors;
            // One object serves as both run controller and item master, so the counts and the
            // player's move come from the same place.
            doors.m_GameMaster = player;
            doors.m_ItemMaster = player;
            scene.maze->SetDoors(doors);
            scene.Generate(10, 10, 42);
            ASSERT_EQ(scene.Text(), expected) << "previous tile " << Vector2Int{x, y};
            // The player must also have been sent to the same tile, so the equal grids don't come
            // from a move that never took place.
            EXPECT_EQ(player.tile, reference.maze->m_Placements.player);
        }
    }
}

TEST(MazePopulation, PlacementsAreRecordedWithoutAnySubsystem) {
    MazeScene scene;
    scene.maze->m_ItemBoxPerWeek = 2;
    scene.maze->m_EnemyCount = 3;
    scene.Generate(12, 11, 8);
    // No doors are set here, so these records must be written by the generator itself and not by
    // whoever carries out a request.
    const MazePlacements& placed = scene.maze->m_Placements;
    EXPECT_EQ(placed.car, scene.maze->m_CarPosition);
    EXPECT_EQ(scene.At(placed.gas), TileType::PATH);
    EXPECT_EQ(scene.At(placed.player), TileType::CHARACTER);
    EXPECT_EQ(placed.itemBoxes.size(), 2u);
    EXPECT_EQ(placed.enemies.size(), 3u);
    // Each enemy needs a real kind even when no enemy master is there to choose or create one.
    for (const MazeEnemyPlacement& e : placed.enemies) EXPECT_NE(e.type, EnemyType::UNKNOWN);
}

TEST(MazePopulation, PaintingDrawsEachTileFromTheLevelsSprites) {
    MazeScene scene;
    eng::SpriteLibrary& sprites = scene.world.GetService<eng::SpriteLibrary>();
    // Registers a sprite under the given name and returns the library's pointer to it. The cells
    // are compared by that pointer below, not by name.
    auto sprite = [&](const std::string& t_Name) {
        eng::Sprite s;
        s.name = t_Name;
        return sprites.Add(s);
    };
    const LevelData& level = scene.level;
    const eng::Sprite* outer = sprite(level.m_OuterWallTile);
    const eng::Sprite* bottom = sprite(level.m_BottomWallTile);
    const eng::Sprite* fence = sprite(level.m_FenceTile);
    // The checks expect the first inner wall and the first decoration on each such cell, so they
    // hold only while the fixture's level offers no other sprite for them.
    const eng::Sprite* inner = sprite(level.m_InnerWallTiles.front());
    const eng::Sprite* decoration = sprite(level.m_DecorationTiles.front());
    const eng::Sprite* road = sprite("tiles/road");
    const eng::Sprite* left = sprite("tiles/tunnel_left");
    const eng::Sprite* right = sprite("tiles/tunnel_right");
    scene.AddTileMaps();
    eng::Tilemap& colliders = *scene.colliders;
    eng::Tilemap& decorations = *scene.decorations;
    // A tile left from a previous maze is cleared by the next generation.
    colliders.SetTile({30, 30}, inner);
    decorations.SetTile({31, 31}, road);

    eng::LogCapture capture;
    scene.maze->m_ItemBoxPerWeek = 2;
    scene.maze->m_EnemyCount = 2;
    scene.Generate(12, 11, 17);
    // Anything above the info level would mean that a sprite name wasn't found, and the empty
    // cells would then be misleading.
    for (const eng::LogLine& line : capture.Lines())
        EXPECT_EQ(line.level, eng::LogLevel::Info) << "every sprite was found: " << line.text;
    const int roadRow = scene.maze->m_CarPosition.y;
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 11; ++y) {
            const Vector2Int cell{x, y};
            const TileType value = scene.At(cell);
            // The road covers interior columns 1 to 10 of the car's row; columns 0 and 11 are its
            // tunnel ends.
            const bool onRoad = y == roadRow && x >= 1 && x <= 10;
            const eng::Sprite* wantCollider = nullptr;
            if (value == TileType::WALL_OUTER) {
                // The bottom sprite is used along all of y = 0, corners included, and along y = 10
                // without its corners. So (0, 0) shows bottom, (0, 10) shows outer, and (5, 10)
                // shows bottom again.
                const bool bottomWall = y == 0 || (y == 10 && x != 0 && x != 11);
                // The tunnel ends are tested first, because they too are outer wall tiles and
                // would otherwise get the plain sprite.
                wantCollider = y == roadRow && x == 0    ? left
                               : y == roadRow && x == 11 ? right
                               : bottomWall              ? bottom
                                                         : outer;
            } else if (value == TileType::WALL_INNER) {
                wantCollider = inner;
            } else if (value == TileType::FENCE) {
                wantCollider = fence;
            }
            EXPECT_EQ(colliders.GetTile(cell), wantCollider) << cell << " holds " << ToString(value);
            // The road wins over a decoration in the same cell, since both are drawn on this one
            // map and only one sprite fits.
            const eng::Sprite* wantDecoration = onRoad ? road : value == TileType::DECORATION ? decoration : nullptr;
            EXPECT_EQ(decorations.GetTile(cell), wantDecoration) << cell;
        }
    }
    EXPECT_FALSE(colliders.HasTile({30, 30}));
    EXPECT_FALSE(decorations.HasTile({31, 31}));

    // A wall broken in play leaves its cell empty.
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 9; ++y)
            if (scene.At({x, y}) == TileType::WALL_INNER) {
                // One broken wall is enough, so the test returns after the first it finds.
                // Reaching the end of the loops means that no wall was tested, which is a failure.
                scene.maze->RequestDynamicBreakTile({x, y});
                EXPECT_FALSE(colliders.HasTile({x, y}));
                return;
            }
    ADD_FAILURE() << "the maze should have an inner wall";
}

// Sprite picks are looks: a level with more wall and decoration sprites gives the same two days
// of mazes and placements for a seed, and leaves the rules' stream where it was.
TEST(MazePopulation, MoreSpritesInALevelChangeNothingTheRulesDecide) {
    struct Outcome {
        std::vector<std::vector<std::string>> mazes;
        std::vector<std::string> placements;
        // The next number of the rules' stream after play. It matches between two plays only if
        // both left the stream at the same point, so it shows an extra draw even when the mazes
        // happen to agree.
        std::uint32_t nextRule = 0;
    };
    auto play = [](bool t_MoreSprites) {
        MazeScene scene;
        // Adds both repeated and new names, so the lists grow from which a sprite is picked by
        // chance.
        if (t_MoreSprites) {
            scene.level.m_InnerWallTiles.push_back(scene.level.m_InnerWallTiles.front());
            scene.level.m_InnerWallTiles.push_back("tiles/extra_wall");
            scene.level.m_DecorationTiles.push_back(scene.level.m_DecorationTiles.front());
        }
        scene.AddTileMaps();
        scene.maze->m_ItemBoxPerWeek = 2;
        scene.maze->m_EnemyCount = 3;
        Outcome out;
        // Seeded once, before the first day only. A stray draw while painting day one would then
        // shift the maze of day two, which a new seed per day would hide.
        eng::Random::Seed(23);
        for (const int columns : {13, 14}) {
            scene.maze->RequestGenerateMaze(columns, 13, &scene.level);
            out.mazes.push_back(scene.Text());
            const MazePlacements& p = scene.maze->m_Placements;
            std::ostringstream text;
            text << "car " << p.car << " gas " << p.gas << " player " << p.player << " boxes";
            for (const Vector2Int box : p.itemBoxes) text << ' ' << box;
            text << " enemies";
            for (const MazeEnemyPlacement& enemy : p.enemies) text << ' ' << enemy.position << ToString(enemy.type);
            out.placements.push_back(text.str());
        }
        // Taken last, after both mazes, because the draw itself moves the stream.
        out.nextRule = eng::Random::Rules().NextU32();
        return out;
    };
    const Outcome plain = play(false);
    const Outcome more = play(true);
    EXPECT_EQ(more.mazes, plain.mazes);
    EXPECT_EQ(more.placements, plain.placements);
    EXPECT_EQ(more.nextRule, plain.nextRule);
}

// A resumed day is painted from the same draws as the day that was saved: whatever the looks
// drew in between (particles, pitches, another day's painting), the maze shows sprite for sprite
// what it showed before.
TEST(MazePainting, ARepaintedDayShowsTheSameVariantsWhateverTheLooksDrewMeanwhile) {
    MazeScene scene;
    LevelData& level = scene.level;
    // Several variants are needed for each kind: with one sprite apiece any repainting would look
    // the same and the test would prove nothing.
    level.m_FloorTiles = {"tiles/f0", "tiles/f1", "tiles/f2"};
    level.m_InnerWallTiles = {"tiles/w0", "tiles/w1", "tiles/w2"};
    level.m_DecorationTiles = {"tiles/d0", "tiles/d1"};
    eng::SpriteLibrary& sprites = scene.world.GetService<eng::SpriteLibrary>();
    // Goes through pointers to the three lists, so the names aren't copied.
    for (const std::vector<std::string>* names :
         {&level.m_FloorTiles, &level.m_InnerWallTiles, &level.m_DecorationTiles})
        for (const std::string& name : *names) {
            eng::Sprite s;
            s.name = name;
            sprites.Add(s);
        }
    scene.AddTileMaps();
    // The fixture's own maps are colliders and decorations; the floor map is made here and handed
    // to the generator before it paints.
    eng::Tilemap& floor = scene.world.CreateObject("Level Floor").AddComponent<eng::Tilemap>();
    scene.maze->m_LevelFloor = &floor;
    scene.Generate(15, 13, 23);

    // Reads 15 x 13 cells on three maps, 585 pointers in a fixed order, so two pictures are equal
    // only if each cell shows the same sprite.
    const auto picture = [&] {
        std::vector<const eng::Sprite*> cells;
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 13; ++y)
                for (const eng::Tilemap* map : {&floor, scene.colliders, scene.decorations})
                    cells.push_back(map->GetTile({x, y}));
        return cells;
    };
    const std::vector<const eng::Sprite*> saved = picture();
    std::set<const eng::Sprite*> floorsSeen;
    for (int x = 1; x < 14; ++x) floorsSeen.insert(floor.GetTile({x, 1}));
    // Guards the comparison below: if the floor row showed one sprite throughout, an equal picture
    // would say little about the draws.
    ASSERT_GT(floorsSeen.size(), 1u) << "the variants differ from tile to tile";

    // Moves the stream for looks well away from where the first painting left it, as play between
    // saving and resuming would.
    for (int i = 0; i < 37; ++i) eng::Random::Cosmetic().Value();
    // Noted after those draws and before the repaint, so that a change can only come from the
    // painting.
    const auto looks = eng::Random::Cosmetic().State();
    // Paints again from the same grid without generating, so the tiles stay as they were and only
    // the choice of sprites is on trial.
    scene.maze->SetTileMaps();
    EXPECT_EQ(picture(), saved);
    // The repaint must find its old draws without using up or rewinding this stream, or later
    // effects would change after each resume.
    EXPECT_EQ(eng::Random::Cosmetic().State(), looks) << "the looks go on from where they stood";
}
