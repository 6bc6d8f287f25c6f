// The maze during play: occupancy marks, neighbour queries, walls breaking, and its save.

#include <gtest/gtest.h>

#include "engine/store/Storage.hpp"

#include "../engine/store/TempFolder.hpp"
#include "MazeTestSupport.hpp"
#include "core/RestPosition.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "maze/MazeGenerator.hpp"

using namespace qm;
using qm::test::MazeScene;

namespace {

// Drawn with the top row first, so the second string is y = 3. That puts the decoration at (2, 3),
// the inner wall at (2, 2), the fence at (3, 2), the item at (1, 1) and the character at (2, 1).
// The tests below rely on these coordinates, so moving a letter means changing their cases too.
const std::vector<std::string> kRoom{
    "######", "#.d..#", "#.#f.#", "#ic..#", "######",
};

// Keeps the position of each wall break request in order, so a test can check both how many were
// made and where.
struct EffectJournal : NullParticleEffectMaster {
    std::vector<Vector2> requests;
    void RequestWallBreakEffect(Vector2 t_Position) override { requests.push_back(t_Position); }
};

// Plays the run controller for a loading maze: it hands out the level data that LoadState adopts
// and counts the saves reported as broken. The level stays null until PrepareLoader sets it.
struct RunStateProbe : NullGameMaster {
    LevelData* level = nullptr;
    int brokenSaves = 0;
    int GetEnemyCount() const override { return 0; }
    LevelData* GetCurrentLevelData() const override { return level; }
    void HandleBrokenSave() override { ++brokenSaves; }
};

}  // namespace

TEST(MazeMarking, MarksMoveWithCharactersAndIgnoreTheBorderAndBeyond) {
    struct Case {
        const char* name;
        TileType type;
        Vector2Int previous;
        Vector2Int current;
        std::vector<std::string> expected;
    };
    // Each case names the old and the new tile. In the first, (2, 1) turns from c to a path and
    // (1, 2) becomes c. The two halves are independent: going to (40, -3) writes nothing there but
    // still frees (2, 1), and coming from the border leaves the wall at (5, 1) while (4, 1) is
    // marked.
    const std::vector<Case> cases{
        {"a step frees the old tile",
         TileType::CHARACTER,
         {2, 1},
         {1, 2},
         {"######", "#.d..#", "#c#f.#", "#i...#", "######"}},
        {"leaving a decoration leaves a path",
         TileType::CHARACTER,
         {2, 3},
         {3, 3},
         {"######", "#..c.#", "#.#f.#", "#ic..#", "######"}},
        {"an item mark frees nothing",
         TileType::ITEM,
         {2, 1},
         {4, 2},
         {"######", "#.d..#", "#.#fi#", "#ic..#", "######"}},
        {"a death writes PATH in place",
         TileType::PATH,
         {2, 1},
         {2, 1},
         {"######", "#.d..#", "#.#f.#", "#i...#", "######"}},
        {"a border tile is never written",
         TileType::CHARACTER,
         {2, 1},
         {0, 2},
         {"######", "#.d..#", "#.#f.#", "#i...#", "######"}},
        {"coming from the rest position",
         TileType::CHARACTER,
         kRestTile,
         {4, 3},
         {"######", "#.d.c#", "#.#f.#", "#ic..#", "######"}},
        {"going far outside the grid",
         TileType::CHARACTER,
         {2, 1},
         {40, -3},
         {"######", "#.d..#", "#.#f.#", "#i...#", "######"}},
        {"leaving from the border",
         TileType::CHARACTER,
         {5, 1},
         {4, 1},
         {"######", "#.d..#", "#.#f.#", "#ic.c#", "######"}},
    };
    MazeScene scene;
    for (const Case& c : cases) {
        // The update changes the grid in place, so the room is drawn again before each case.
        scene.Draw(kRoom);
        scene.maze->UpdateMazePosition(c.type, c.previous, c.current);
        EXPECT_EQ(scene.Text(), c.expected) << c.name;
    }
}

TEST(MazeMarking, MarksWithoutAMazeDoNothing) {
    // Without a call to Draw or Generate the scene's generator has no grid, so the queries must
    // answer with null, false or an empty list instead of reading one.
    MazeScene scene;
    scene.maze->UpdateMazePosition(TileType::CHARACTER, {1, 1}, {2, 2});
    EXPECT_EQ(scene.maze->GetMazeTile({1, 1}), nullptr);
    EXPECT_FALSE(scene.maze->IsPathway({1, 1}));
    EXPECT_TRUE(scene.maze->GetPathNeighbors({1, 1}).empty());
}

TEST(MazeMarking, PathNeighboursComeInNeighbourOrderAndOnlyWalkable) {
    MazeScene scene;
    scene.Draw({
        "#####",
        "#.d.#",
        "#...#",
        "#.c.#",
        "#####",
    });
    auto indices = [](const std::vector<MazeTile*>& t_Tiles) {
        std::vector<Vector2Int> out;
        for (const MazeTile* t : t_Tiles) out.push_back(t->Index);
        return out;
    };
    // The order is up, left, right, down. From (2, 2) that gives (2, 3), (1, 2) and (3, 2); the
    // tile below holds a character and is left out, while the decoration above counts as walkable.
    EXPECT_EQ(indices(scene.maze->GetPathNeighbors({2, 2})), (std::vector<Vector2Int>{{2, 3}, {1, 2}, {3, 2}}));
    EXPECT_TRUE(scene.maze->GetPathNeighbors({-5, 2}).empty());
    EXPECT_TRUE(scene.maze->IsPathway({2, 3}));
    EXPECT_FALSE(scene.maze->IsPathway({2, 1})) << "a character's tile is taken";
    EXPECT_FALSE(scene.maze->IsPathway({9, 9}));
    std::vector<Vector2Int> shuffled = indices(scene.maze->GetPathNeighborsRandomized({2, 2}));
    // The random order can't be predicted, so the tiles are sorted by x and then y, and only the
    // set is compared.
    std::sort(shuffled.begin(), shuffled.end(),
              [](Vector2Int a, Vector2Int b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    EXPECT_EQ(shuffled, (std::vector<Vector2Int>{{1, 2}, {2, 3}, {3, 2}}));
}

TEST(MazeMarking, OnlyInnerWallsAndFencesBreak) {
    struct Case {
        Vector2Int tile;
        bool breaks;
    };
    // In order: inner wall, fence, outer wall, item, decoration, character, path, and a tile
    // outside the grid.
    const std::vector<Case> cases{{{2, 2}, true},  {{3, 2}, true},  {{0, 2}, false}, {{1, 1}, false},
                                  {{2, 3}, false}, {{2, 1}, false}, {{1, 2}, false}, {{-1, 7}, false}};
    for (const Case& c : cases) {
        // A fresh scene and journal for each case keep an earlier break from changing the room or
        // the request count.
        MazeScene scene;
        EffectJournal effects;
        scene.maze->m_Doors.m_ParticleEffects = effects;
        scene.Draw(kRoom);
        const TileType before = scene.At(c.tile);
        scene.maze->RequestDynamicBreakTile(c.tile);
        EXPECT_EQ(scene.At(c.tile), c.breaks ? TileType::PATH : before) << c.tile;
        EXPECT_EQ(effects.requests.size(), c.breaks ? 1u : 0u) << c.tile;
        if (c.breaks) {
            EXPECT_EQ(effects.requests.front(), Vector2(c.tile));
        }
        // Holds for each case: a tile that broke is a path by now, and the others could not be
        // broken in the first place.
        EXPECT_EQ(scene.maze->BreakWall(c.tile), false) << "a broken wall is floor now";
    }
}

// ---------------------------------------------------------------------------------------------

class MazeSave : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the folder and both scenes exist before
    // store is bound here. Moving store above them would open a scene that isn't built yet. Both
    // scenes share one folder, which lets the second read what the first committed.
    MazeSave() : store(Open(saved, folder)) { Open(loaded, folder); }

    // Opens the storage service of the scene's own world on the folder. Calling it again for the
    // same scene points that storage at another folder, which the broken save cases use.
    static eng::SaveStore& Open(MazeScene& t_Scene, const qmtest::TempFolder& t_Folder) {
        eng::Storage& storage = t_Scene.world.GetService<eng::Storage>();
        storage.Open({t_Folder.Path(), t_Folder.Path() / "settings"});
        return storage.Save();
    }

    // Generates a maze and saves it as the run controller's save does: the size with the maze,
    // the car position in the items file, both committed.
    void GenerateAndSave() {
        // The counts must be set before Generate, since generation places the enemies and boxes.
        saved.maze->m_EnemyCount = 3;
        saved.maze->m_ItemBoxPerWeek = 2;
        saved.Generate(13, 12, 21);
        // The size must equal the one passed to Generate, because LoadState treats a size that
        // differs from the saved grid as a broken save.
        store.Write<int>(MazeGenerator::kColumnsKey, 13, MazeGenerator::kMazeFile, eng::Location::Cache);
        store.Write<int>(MazeGenerator::kRowsKey, 12, MazeGenerator::kMazeFile, eng::Location::Cache);
        // Generation leaves the grid in the cache only. The commit writes grid and size to the
        // file together; the car position below goes straight to its file and needs no commit.
        store.Commit(MazeGenerator::kMazeFile);
        store.Write<Vector3>(MazeGenerator::kCarPositionKey, ToWorld(saved.maze->m_CarPosition),
                             MazeGenerator::kItemsFile, eng::Location::File);
    }

    // Must run before LoadState, which takes the level data from the game master and reports a
    // broken save to it.
    void PrepareLoader() {
        probe.level = &loaded.level;
        GameDoors doors;
        doors.m_GameMaster = probe;
        loaded.maze->SetDoors(doors);
    }

    qmtest::TempFolder folder;
    MazeScene saved;
    MazeScene loaded;
    eng::SaveStore& store;
    RunStateProbe probe;
};

TEST_F(MazeSave, ARoundTripGivesTheSameGridWithCharactersAsFloor) {
    GenerateAndSave();
    PrepareLoader();
    loaded.maze->LoadState();
    ASSERT_EQ(probe.brokenSaves, 0);
    // Stops the test on a missing grid, because Text would dereference it further down.
    ASSERT_TRUE(loaded.maze->m_DynamicMaze);
    EXPECT_EQ(loaded.maze->m_DynamicMaze, loaded.maze->m_StaticMaze);
    EXPECT_EQ(loaded.maze->m_LevelData, &loaded.level) << "the run's current level data";
    EXPECT_EQ(loaded.maze->m_CarPosition, saved.maze->m_CarPosition);
    std::vector<std::string> expected = saved.Text();
    // Loading turns character marks into floor, so each c of the saved grid is expected as a path.
    for (std::string& row : expected)
        for (char& c : row)
            if (c == 'c') c = '.';
    EXPECT_EQ(loaded.Text(), expected);
    // Items stay marked; neighbour lists work on the new grid.
    for (const Vector2Int box : saved.maze->m_Placements.itemBoxes) EXPECT_EQ(loaded.At(box), TileType::ITEM);
    EXPECT_FALSE(loaded.maze->GetPathNeighbors(saved.maze->m_Placements.player).empty());
}

TEST_F(MazeSave, TheCacheAloneIsNotStorage) {
    saved.Generate(9, 9, 2);
    EXPECT_TRUE(store.FileExists(MazeGenerator::kMazeFile, eng::Location::Cache));
    EXPECT_FALSE(store.FileExists(MazeGenerator::kMazeFile, eng::Location::File)) << "generation commits nothing";
}

TEST_F(MazeSave, AMissingFileOrKeyLeavesTheGridAsItWas) {
    PrepareLoader();
    loaded.Draw(kRoom);
    const auto grid = loaded.maze->m_DynamicMaze;
    loaded.maze->LoadState();
    EXPECT_EQ(loaded.maze->m_DynamicMaze, grid);

    // The size fits the drawn room, 6 by 5, so the missing maze key alone makes this load stop. A
    // file without a maze counts as nothing to load and not as a broken save, which is why the
    // count stays at zero.
    store.Write<int>(MazeGenerator::kColumnsKey, 6, MazeGenerator::kMazeFile);
    store.Write<int>(MazeGenerator::kRowsKey, 5, MazeGenerator::kMazeFile);
    loaded.maze->LoadState();
    EXPECT_EQ(loaded.maze->m_DynamicMaze, grid);
    EXPECT_EQ(loaded.Text(), kRoom);
    EXPECT_EQ(probe.brokenSaves, 0);
}

TEST_F(MazeSave, ABrokenSaveIsHandedToTheRunController) {
    struct Case {
        const char* name;
        std::function<void(eng::SaveStore&)> damage;
    };
    const std::vector<Case> cases{
        {"no car position", [](eng::SaveStore& s) { s.DeleteFile(MazeGenerator::kItemsFile); }},
        {"car outside the maze",
         [](eng::SaveStore& s) {
             // The saved maze has 13 columns, so x = 30 lies beyond it although y = 2 is a valid
             // row.
             s.Write<Vector3>(MazeGenerator::kCarPositionKey, Vector3{30, 2, 0}, MazeGenerator::kItemsFile);
         }},
        {"size does not match",
         [](eng::SaveStore& s) { s.Write<int>(MazeGenerator::kColumnsKey, 12, MazeGenerator::kMazeFile); }},
        {"no size", [](eng::SaveStore& s) { s.DeleteKey(MazeGenerator::kRowsKey, MazeGenerator::kMazeFile); }},
        {"unknown tile value",
         [](eng::SaveStore& s) {
             auto grid = s.Read<eng::IntGrid>(MazeGenerator::kMazeKey, MazeGenerator::kMazeFile);
             grid[3][3] = 42;
             s.Write(MazeGenerator::kMazeKey, grid, MazeGenerator::kMazeFile);
         }},
        {"maze of another type",
         [](eng::SaveStore& s) { s.Write<int>(MazeGenerator::kMazeKey, 1, MazeGenerator::kMazeFile); }},
        {"damaged file",
         [](eng::SaveStore& s) { qmtest::WriteText(s.PathOf(MazeGenerator::kMazeFile), "{\"format\": 1, \"val"); }},
    };
    GenerateAndSave();
    PrepareLoader();
    for (const Case& c : cases) {
        // The damage is done to a copy of the saved folder, so the cases don't add up and one
        // generated maze serves them all.
        qmtest::TempFolder caseFolder;
        std::filesystem::copy(folder.Path(), caseFolder.Path(), std::filesystem::copy_options::recursive);
        c.damage(Open(loaded, caseFolder));
        loaded.Draw(kRoom);
        const auto grid = loaded.maze->m_DynamicMaze;
        probe.brokenSaves = 0;
        eng::LogCapture capture;
        loaded.maze->LoadState();
        EXPECT_EQ(probe.brokenSaves, 1) << c.name;
        EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "[MazeGenerator:LoadState]")) << c.name;
        // The grid pointer itself must be the same, so LoadState has to finish its checks before
        // it replaces the grid.
        EXPECT_EQ(loaded.maze->m_DynamicMaze, grid) << c.name << ": the play grid stays";
    }
}
