#pragma once
// The level of each day and the map the game is played on. MazeGenerator builds a rectangular
// grid ringed by an outer wall, carves it with a randomized depth-first walk into one-tile-wide
// corridors, breaks part of the remaining walls to make loops, then populates it: fences,
// decorations, the car with its road and tunnels, the gas can on the farthest dead end, the
// player beside the car, item boxes and enemies, and finally paints the two tile maps and caches
// the grid for saving. During play the same grid records which tiles characters and items
// occupy (UpdateMazePosition), answers the enemy brains' neighbour queries and lets walls break.
//
// One generator lives in the game scene, reached through m_Instance. Randomness comes only from
// the rules' stream, so a seed gives the same maze.
//
// Population places things through the doors the scene hands over when it is built (SetDoors):
// the item master spawns the car, the gas can and the boxes, the enemy master one enemy per
// spawn tile, the run controller places the player and says how many enemies and boxes the day
// has; a broken save found by LoadState goes to the run controller. Without a run controller or
// an enemy master (tests, the `maze` command, a scene that has none yet) the maze's own stand-in
// answers: the counts below, and an enemy kind drawn from the level's tickets whose tile is
// marked as a spawned enemy would mark it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugObject.hpp"
#include "core/SaveFiles.hpp"
#include "core/SaveKeys.hpp"
#include "doors/GameDoors.hpp"
#include "doors/GameTypes.hpp"
#include "doors/ISaveable.hpp"
#include "maze/MazePlacements.hpp"
#include "maze/MazeTile.hpp"

namespace eng {
class SaveStore;
class Tilemap;
}  // namespace eng

namespace qm {

class LevelData;

// The tiles of one maze, [columns, rows], indexed (x, y). A new maze is a new grid of new tiles;
// the generator's two names for the grid (static and dynamic) share it rather than copying it.
class MazeGrid {
public:
    MazeGrid(int t_Columns, int t_Rows);
    MazeGrid(const MazeGrid&) = delete;
    MazeGrid& operator=(const MazeGrid&) = delete;

    int Columns() const { return m_Columns; }
    int Rows() const { return m_Rows; }
    bool Contains(Vector2Int t_Index) const {
        return t_Index.x >= 0 && t_Index.y >= 0 && t_Index.x < m_Columns && t_Index.y < m_Rows;
    }
    // No bounds check: callers pass positions inside the grid.
    MazeTile& operator()(int t_X, int t_Y) { return m_Tiles[static_cast<std::size_t>(t_X * m_Rows + t_Y)]; }
    const MazeTile& operator()(int t_X, int t_Y) const { return m_Tiles[static_cast<std::size_t>(t_X * m_Rows + t_Y)]; }
    // Column by column (x outer, y inner), the order generation walks the grid in.
    std::vector<MazeTile>& Tiles() { return m_Tiles; }
    const std::vector<MazeTile>& Tiles() const { return m_Tiles; }

    // Fills every tile's AdjacentTiles in the order below, above, left, right.
    void InitializeAdjacentTiles();

private:
    int m_Columns;
    int m_Rows;
    std::vector<MazeTile> m_Tiles;
};

class MazeGenerator : public DebugObject, public ISaveable {
public:
    static inline MazeGenerator* m_Instance = nullptr;

    // Save file and keys of the maze.
    static constexpr const char* kMazeFile = SaveFiles::kMaze;
    static constexpr const char* kMazeKey = SaveKeys::Maze::kMaze;
    static constexpr const char* kColumnsKey = SaveKeys::Maze::kLevelColumns;
    static constexpr const char* kRowsKey = SaveKeys::Maze::kLevelRows;
    static constexpr const char* kItemsFile = SaveFiles::kItems;
    static constexpr const char* kCarPositionKey = SaveKeys::Items::kCarPosition;
    // Enemies never start this close to the player (Euclidean, in tiles; exactly 3 is too close).
    static constexpr float kMinimumEnemyDistance = 3.0f;
    // A wall-breaking failure regenerates the maze; a level data that can never succeed must not
    // hang the level start, so after this many attempts the last layout is kept as it stands.
    static constexpr int kMaximumGenerationAttempts = 200;

    // Generation settings.
    int m_MazeColumnLength = 7;
    int m_MazeRowHeight = 7;
    LevelData* m_LevelData = nullptr;
    float m_MaximumWallRatio = 0.225f;
    float m_DecorationRatio = 0.225f;
    int m_MinimumHallwayLength = 3;
    int m_CurrentHallwayLength = 0;
    Vector2Int m_CurrentHallwayDirection{0, 0};

    // Generation state, consumed by population.
    std::vector<MazeTile*> m_VisitedTiles;
    std::vector<MazeTile*> m_CriticalPathTiles;
    std::vector<MazeTile*> m_DeadEndTiles;
    std::shared_ptr<MazeGrid> m_StaticMaze;
    std::shared_ptr<MazeGrid> m_DynamicMaze;

    // Painting.
    eng::Tilemap* m_LevelColliders = nullptr;
    // The ground under the maze (optional): every tile inside the outer wall gets a floor tile.
    eng::Tilemap* m_LevelFloor = nullptr;
    eng::Tilemap* m_LevelDecorations = nullptr;
    std::string m_RoadTile = "tiles/road";
    std::string m_TunnelTileLeft = "tiles/tunnel_left";
    std::string m_TunnelTileRight = "tiles/tunnel_right";

    Vector2Int m_CarPosition{0, 0};

    // The run's save store (the Maze file, and the car position in the Items file).
    eng::SaveStore& Store() const;

    MazeGenerator();
    MazeGenerator(const MazeGenerator&) = delete;
    MazeGenerator& operator=(const MazeGenerator&) = delete;

    // The doors population and the save call (see above). m_GameMaster and m_EnemyMaster are the
    // maze's stand-in until a real one is handed over.
    GameDoors m_Doors;
    // Takes the scene's doors; a run controller or enemy door left as its null object keeps the
    // stand-in in its place.
    void SetDoors(const GameDoors& t_Doors);
    // The stand-in run's counts (tests, the debug command).
    int m_EnemyCount = 0;
    int m_ItemBoxPerWeek = 1;
    // What the last population asked for.
    MazePlacements m_Placements;
    // Every wall-break effect requested, in order (also sent through the particle door).
    std::vector<Vector2Int> m_RequestedWallBreakEffects;

    void Awake() override;
    void OnDestroy() override;
    // The marks of the grid: a cross on every CHARACTER tile, a small square on every ITEM tile.
    void DrawDebugView(DebugCanvas& t_Canvas) const override;

    // The only entry point of generation. A missing level data does nothing.
    void RequestGenerateMaze(int t_MazeColumnLength, int t_MazeRowHeight, LevelData* t_LevelData);

    // Run-time queries (through the dynamic maze). Positions outside the grid give null / empty.
    MazeTile* GetMazeTile(Vector2Int t_TileIndex) const;
    std::vector<MazeTile*> GetPathNeighbors(Vector2Int t_TileIndex) const;
    std::vector<MazeTile*> GetPathNeighborsRandomized(Vector2Int t_TileIndex) const;
    bool IsPathway(Vector2Int t_TileIndex) const;
    // The grid's size (0 before the first maze).
    int GetColumns() const;
    int GetRows() const;
    Vector2Int GetCarPosition() const { return m_CarPosition; }
    // 1 <= x <= columns - 2 and 1 <= y <= rows - 2 of the current (dynamic) maze.
    bool IsInsideBorder(Vector2Int t_TileIndex) const;

    // Marking: a CHARACTER leaving t_PrevTileIndex frees it (PATH); t_CurrentTileIndex takes
    // t_Type. Only tiles inside the border are written.
    void UpdateMazePosition(TileType t_Type, Vector2Int t_PrevTileIndex, Vector2Int t_CurrentTileIndex);
    // Breaks an inner wall or fence during play; outer walls, floors and occupied tiles stay.
    bool BreakWall(Vector2Int t_TileIndex);
    // BreakWall plus the wall-break effect when it broke.
    void RequestDynamicBreakTile(Vector2Int t_TileIndex);

    // Saving (the Maze file of the save store).
    void CacheState() override;
    void LoadState() override;
    void DeleteState() override;
    std::vector<std::vector<int>> ConvertMazeToArray() const;
    // A new grid of new tiles from saved values, [columns][rows], with its neighbour lists; a
    // saved CHARACTER becomes PATH. Returns false (grid untouched) when the array is not a
    // rectangle of at least 3 x 3 or holds a value that no finished maze has.
    bool ConvertArrayToMaze(const std::vector<std::vector<int>>& t_Values);

    // The steps of generation and population, in the order GenerateMaze runs them. They are
    // public so that tests can run one step on a prepared grid.
    void GenerateMaze();
    void InitializeMaze();
    void InitializeAdjacentTiles();
    void TraverseMaze();
    // False when corner rejection emptied the candidate list (the maze must be regenerated).
    bool BreakWalls();
    void ConvertUnvisitedToWalls();
    void SpawnFenceTiles();
    void SpawnDecorationTiles();
    void CleanAvailableTiles();
    void SpawnKeyItems();
    void SpawnPlayer();
    void SpawnItemBoxes();
    void SpawnEnemies();
    void SetTileMaps();
    // The seed of a cell's paint on a run's day.
    static std::uint64_t PaintingSeed(std::uint64_t t_RunSeed, int t_Day, Vector2Int t_Cell);
    void DrawRoadTiles();
    void ClearTileMaps();

    // Turning t into floor would make two floor tiles meet only at a corner (t strictly inside
    // the border).
    bool IsCornerTile(const MazeTile& t_Tile) const;
    // The tile at a generation-time position (static maze), null outside the grid.
    MazeTile* GetStaticTile(Vector2Int t_TileIndex) const;

private:
    // One run of GenerateMaze; false when wall breaking failed and the maze must start over
    // (on the last allowed attempt the layout is kept instead).
    bool TryGenerateMaze(bool t_LastAttempt);
    int EnemyCountForLevel() const;
    int ItemBoxesForLevel() const;
    void RequestItem(ItemType t_Type, Vector2Int t_Position);
    // Bottom wall tiles: the row y = 0 (corners included) and the row y = rows - 1 without its
    // corners; they carry the front-facing border sprite.
    bool IsBottomWallTile(Vector2Int t_TileIndex) const;

    // Set while the maze places the player and the enemies of a new level: the tile a character
    // leaves then belongs to the previous maze or to a resting place, never to this maze, and
    // must not be freed here.
    bool m_ProtectNewMaze = false;

    // The run controller, enemy master and item master of a maze without a run.
    class StandIn final : public NullGameMaster, public NullEnemyMaster, public NullItemMaster {
    public:
        explicit StandIn(MazeGenerator& t_Maze) : m_Maze(t_Maze) {}
        int GetEnemyCount() const override { return m_Maze.m_EnemyCount; }
        int GetItemBoxPerWeek() const override { return m_Maze.m_ItemBoxPerWeek; }
        LevelData* GetCurrentLevelData() const override { return m_Maze.m_LevelData; }
        // Draws the kind from the week's tickets and marks the tile, as a spawned enemy would.
        void RequestRandomSpawn(Vector2 t_Position) override;

    private:
        MazeGenerator& m_Maze;
    };
    StandIn m_StandIn{*this};
};

}  // namespace qm
