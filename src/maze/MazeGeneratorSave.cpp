// The maze's part of saving and resuming a run: its grid in the Maze file of the save store.

#include "core/LevelData.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Mathf.hpp"
#include "engine/store/SaveStore.hpp"
#include "engine/store/Storage.hpp"
#include "maze/MazeGenerator.hpp"

namespace qm {

eng::SaveStore& MazeGenerator::Store() const { return GetWorld().GetService<eng::Storage>().Save(); }

// The outer index is the column and the inner one the row, so values[x][y] is the tile at (x, y).
// Before the first maze the result is empty.
std::vector<std::vector<int>> MazeGenerator::ConvertMazeToArray() const {
    if (!m_DynamicMaze) return {};
    const MazeGrid& grid = *m_DynamicMaze;
    std::vector<std::vector<int>> values(static_cast<std::size_t>(grid.Columns()),
                                         std::vector<int>(static_cast<std::size_t>(grid.Rows())));
    for (int x = 0; x < grid.Columns(); ++x)
        for (int y = 0; y < grid.Rows(); ++y)
            values[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = static_cast<int>(grid(x, y).Value);
    return values;
}

// Checks the whole array before building anything, so a refusal leaves the current grid and its
// sizes as they were.
bool MazeGenerator::ConvertArrayToMaze(const std::vector<std::vector<int>>& t_Values) {
    const int columns = static_cast<int>(t_Values.size());
    // front() may not be called on an empty array; zero columns give zero rows and fail the size
    // test below.
    const int rows = columns > 0 ? static_cast<int>(t_Values.front().size()) : 0;
    if (columns < 3 || rows < 3) return false;
    for (const std::vector<int>& column : t_Values) {
        // Columns of 7, 7 and 6 values are refused here, because the copy below indexes every
        // column up to the first one's length.
        if (static_cast<int>(column.size()) != rows) return false;
        for (const int value : column)
            if (value < static_cast<int>(TileType::PATH) || value > static_cast<int>(TileType::CHARACTER)) return false;
    }
    auto grid = std::make_shared<MazeGrid>(columns, rows);
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const auto value =
                static_cast<TileType>(t_Values[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]);
            // Characters mark their tiles again when they are restored.
            (*grid)(x, y).Value = value == TileType::CHARACTER ? TileType::PATH : value;
        }
    }
    // The neighbour lists hold plain pointers to this grid's tiles. Moving the shared pointer
    // afterwards leaves the tiles in place, so they stay valid.
    grid->InitializeAdjacentTiles();
    // Only the static name changes here. Run-time queries keep the former dynamic grid until
    // LoadState has accepted the car position.
    m_StaticMaze = std::move(grid);
    m_MazeColumnLength = columns;
    m_MazeRowHeight = rows;
    return true;
}

void MazeGenerator::CacheState() {
    if (!m_DynamicMaze) return;
    Store().Write(kMazeKey, ConvertMazeToArray(), kMazeFile, eng::Location::Cache);
}

void MazeGenerator::DeleteState() { Store().DeleteKey(kMazeKey, kMazeFile, eng::Location::Cache); }

void MazeGenerator::LoadState() {
    if (!Store().FileExists(kMazeFile, eng::Location::File)) return;

    // Reports and hands over but does not leave LoadState, so the checks below return themselves
    // after calling it.
    auto broken = [this](const std::string& t_Reason) {
        eng::Log::Error("[MazeGenerator:LoadState] " + t_Reason);
        m_Doors.m_GameMaster->HandleBrokenSave();
    };

    try {
        const int columns = Store().Read<int>(kColumnsKey, kMazeFile);
        const int rows = Store().Read<int>(kRowsKey, kMazeFile);
        // The run's week decides the sprites; the stand-in keeps the level the maze has.
        m_LevelData = m_Doors.m_GameMaster->GetCurrentLevelData();
        // A file without a maze is not treated as broken: the current grid and its painting stay.
        if (!Store().KeyExists(kMazeKey, kMazeFile)) return;

        const auto values = Store().Read<eng::IntGrid>(kMazeKey, kMazeFile);
        // The empty test guards front(). A saved size of 0 x 0 with an empty array passes here,
        // but ConvertArrayToMaze then refuses it.
        const bool sizeMatches = static_cast<int>(values.size()) == columns &&
                                 (values.empty() || static_cast<int>(values.front().size()) == rows);
        if (!sizeMatches || !ConvertArrayToMaze(values)) {
            broken("The saved maze does not match its saved size (" + std::to_string(columns) + " x " +
                   std::to_string(rows) + ") or holds an unknown tile.");
            return;
        }
        ClearTileMaps();

        // The default doubles as the mark for a missing position: it rounds to x = -1, which no
        // tile in the grid has.
        const Vector3 car = Store().Read<Vector3>(kCarPositionKey, Vector3{-1.0f, -1.0f, 0.0f}, kItemsFile);
        const Vector2Int carTile = eng::Mathf::RoundToTile(car);
        if (carTile.x == -1) {
            broken("The saved run has no car position.");
            return;
        }
        if (!m_StaticMaze->Contains(carTile)) {
            broken("The saved car position lies outside the saved maze.");
            return;
        }
        m_CarPosition = carTile;
        // Both names now share one grid, so tiles changed during play change in both.
        m_DynamicMaze = m_StaticMaze;
        SetTileMaps();
    } catch (const eng::SaveError& error) {
        broken(std::string("The saved maze cannot be read: ") + error.what());
    }
}

}  // namespace qm
