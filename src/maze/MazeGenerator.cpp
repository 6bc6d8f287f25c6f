#include "maze/MazeGenerator.hpp"

#include <algorithm>
#include <array>
#include <sstream>

#include "core/LevelData.hpp"
#include "core/RestPosition.hpp"
#include "core/Utilities.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/World.hpp"
#include "maze/MazePainting.hpp"

namespace qm {

namespace {

// Draws made here share one stream. Adding, dropping or reordering a single draw shifts the ones
// after it and so changes the layout that a given stream state produces.
eng::RandomStream& Rules() { return eng::Random::Rules(); }

float TileDistance(Vector2Int t_A, Vector2Int t_B) { return Vector2::Distance(Vector2(t_A), Vector2(t_B)); }

// Removes the entry at t_Index, keeping the order of the others (the next random index is
// drawn over the shortened list in its order).
void RemoveAt(std::vector<MazeTile*>& t_List, std::size_t t_Index) {
    t_List.erase(t_List.begin() + static_cast<std::ptrdiff_t>(t_Index));
}

// Keeps the order of the remaining tiles, and does nothing when the tile is not listed.
void RemoveTile(std::vector<MazeTile*>& t_List, const MazeTile* t_Tile) {
    t_List.erase(std::remove(t_List.begin(), t_List.end(), t_Tile), t_List.end());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// MazeGrid

MazeGrid::MazeGrid(int t_Columns, int t_Rows)
    : m_Columns(t_Columns), m_Rows(t_Rows), m_Tiles(static_cast<std::size_t>(t_Columns * t_Rows)) {
    // Each tile stores its own position, since the lists and neighbour links pass bare tile
    // pointers around and have no other way to tell where a tile lies.
    for (int x = 0; x < m_Columns; ++x)
        for (int y = 0; y < m_Rows; ++y) (*this)(x, y).Index = {x, y};
}

// Links each tile to its orthogonal neighbours in the order below, above, left, right. Tiles on
// the edge get fewer: (0, 0) has only (0, 1) and (1, 0). The links are pointers into this grid, so
// they are valid only as long as it lives. Clearing first makes a repeated call harmless.
void MazeGrid::InitializeAdjacentTiles() {
    for (int x = 0; x < m_Columns; ++x) {
        for (int y = 0; y < m_Rows; ++y) {
            MazeTile& tile = (*this)(x, y);
            tile.AdjacentTiles.clear();
            if (y > 0) tile.AdjacentTiles.push_back(&(*this)(x, y - 1));
            if (y < m_Rows - 1) tile.AdjacentTiles.push_back(&(*this)(x, y + 1));
            if (x > 0) tile.AdjacentTiles.push_back(&(*this)(x - 1, y));
            if (x < m_Columns - 1) tile.AdjacentTiles.push_back(&(*this)(x + 1, y));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Life

MazeGenerator::MazeGenerator() {
    m_Doors.m_GameMaster = m_StandIn;
    m_Doors.m_EnemyMaster = m_StandIn;
    m_Doors.m_ItemMaster = m_StandIn;
}

void MazeGenerator::SetDoors(const GameDoors& t_Doors) {
    m_Doors = t_Doors;
    // Wiring, not a call: a scene without a run controller or an enemy master keeps the maze's
    // own answers and draws.
    if (t_Doors.m_GameMaster.IsNull()) m_Doors.m_GameMaster = m_StandIn;
    if (t_Doors.m_EnemyMaster.IsNull()) m_Doors.m_EnemyMaster = m_StandIn;
    if (t_Doors.m_ItemMaster.IsNull()) m_Doors.m_ItemMaster = m_StandIn;
}

// Plays the enemy master's part in a scene without one: it draws a kind from the level data, marks
// the tile as occupied and notes the kind in the placements. No enemy object is created.
void MazeGenerator::StandIn::RequestRandomSpawn(Vector2 t_Position) {
    const Vector2Int tile = ToTile(t_Position);
    const EnemyType type = m_Maze.m_LevelData ? m_Maze.m_LevelData->GetRandomEnemy() : EnemyType::UNKNOWN;
    m_Maze.UpdateMazePosition(TileType::CHARACTER, kRestTile, tile);
    // SpawnEnemies appends its entry just before the request, so the entry is the last one.
    // Comparing positions keeps a request for some other tile from relabelling it.
    if (!m_Maze.m_Placements.enemies.empty() && m_Maze.m_Placements.enemies.back().position == tile)
        m_Maze.m_Placements.enemies.back().type = type;
}

void MazeGenerator::Awake() { eng::ClaimInstance(m_Instance, *this); }

void MazeGenerator::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

void MazeGenerator::DrawDebugView(DebugCanvas& t_Canvas) const {
    if (!m_DynamicMaze) return;
    // Corner to corner, inside the tile.
    constexpr float kReach = 0.4f;
    for (const MazeTile& tile : m_DynamicMaze->Tiles()) {
        const Vector2 centre(tile.Index);
        if (tile.Value == TileType::CHARACTER) {
            t_Canvas.Line(centre + Vector2{-kReach, -kReach}, centre + Vector2{kReach, kReach}, DebugPen::Dashed);
            t_Canvas.Line(centre + Vector2{-kReach, kReach}, centre + Vector2{kReach, -kReach}, DebugPen::Dashed);
        } else if (tile.Value == TileType::ITEM) {
            t_Canvas.Square(centre, 0.5f, DebugPen::Dashed);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Generation

void MazeGenerator::RequestGenerateMaze(int t_MazeColumnLength, int t_MazeRowHeight, LevelData* t_LevelData) {
    // Returning before anything is touched leaves the previous maze and its lists usable.
    if (t_LevelData == nullptr) {
        eng::Log::Warning("[MazeGenerator:RequestGenerateMaze] No level data given; no maze generated.");
        return;
    }
    m_MazeColumnLength = t_MazeColumnLength;
    m_MazeRowHeight = t_MazeRowHeight;
    // Both lists still point into the previous grid, and carving only appends to them.
    m_CriticalPathTiles.clear();
    m_DeadEndTiles.clear();
    m_LevelData = t_LevelData;
    GenerateMaze();
}

void MazeGenerator::GenerateMaze() {
    // A failed wall breaking starts the whole maze again, as a fresh request with the same size
    // and level data would; the loop stands for that request so that repeated restarts cannot
    // exhaust the stack.
    for (int attempt = 1;; ++attempt) {
        // TryGenerateMaze returns false only for a failed wall breaking before the last attempt,
        // so the loop ends at kMaximumGenerationAttempts at the latest.
        if (TryGenerateMaze(attempt >= kMaximumGenerationAttempts)) return;
        m_CriticalPathTiles.clear();
        m_DeadEndTiles.clear();
    }
}

bool MazeGenerator::TryGenerateMaze(bool t_LastAttempt) {
    // Multiplied as long long so that huge sizes cannot overflow an int. A 6 x 8 maze (48) is
    // refused and 7 x 7 (49) accepted; 2 x 30 has the area but fails on its side length. The
    // result is true because the same size would be refused on every retry.
    const long long area = static_cast<long long>(m_MazeColumnLength) * m_MazeRowHeight;
    if (area <= 48 || m_MazeColumnLength < 3 || m_MazeRowHeight < 3) {
        eng::Log::Error("Maze Size is too SMALL!");
        return true;
    }
    // Wall breaking relies on untouched tiles still being UNKNOWN, so the conversion to walls has
    // to follow it.
    InitializeMaze();
    InitializeAdjacentTiles();
    TraverseMaze();
    if (!BreakWalls()) {
        eng::Log::Error("GenerateMaze: Failed at break walls");
        if (!t_LastAttempt) {
            eng::Log::Error("GenerateMaze: [HOTFIX] Restarting the maze algorithm");
            return false;
        }
        // This level data makes wall breaking fail again and again; a level with a few walls
        // too many is better than a level start that never ends.
        eng::Log::Error("GenerateMaze: wall breaking failed " + std::to_string(kMaximumGenerationAttempts) +
                        " times; keeping the last layout.");
    }
    ConvertUnvisitedToWalls();
    // Both pointers now share one grid; nothing is copied. Until this line the run-time queries
    // still answer for the previous maze, so any step that uses GetMazeTile or UpdateMazePosition
    // must come later.
    m_DynamicMaze = m_StaticMaze;

    // Fences go first, because their rule looks for PATH neighbours and decorations replace that
    // value. The car precedes the player, who stands beside it, and boxes precede enemies, who
    // choose among the tiles left over. Painting reads the final values, and the cached state
    // comes last.
    SpawnFenceTiles();
    SpawnDecorationTiles();
    CleanAvailableTiles();
    SpawnKeyItems();
    SpawnPlayer();
    SpawnItemBoxes();
    SpawnEnemies();
    SetTileMaps();
    CacheState();
    return true;
}

void MazeGenerator::InitializeMaze() {
    ClearTileMaps();
    m_StaticMaze = std::make_shared<MazeGrid>(m_MazeColumnLength, m_MazeRowHeight);
    for (MazeTile& tile : m_StaticMaze->Tiles()) {
        const Vector2Int i = tile.Index;
        if (i.x == 0 || i.y == 0 || i.x == m_MazeColumnLength - 1 || i.y == m_MazeRowHeight - 1)
            tile.Value = TileType::WALL_OUTER;
    }
    m_MaximumWallRatio = m_LevelData ? m_LevelData->m_WallRatio : LevelData::kDefaultWallRatio;
}

void MazeGenerator::InitializeAdjacentTiles() {
    if (m_StaticMaze) m_StaticMaze->InitializeAdjacentTiles();
}

void MazeGenerator::TraverseMaze() {
    MazeGrid& grid = *m_StaticMaze;
    m_VisitedTiles.clear();
    // The start lies in [1, columns - 3] x [1, rows - 3], never in the last interior column or
    // row, so the tile right of the car is always inside the border.
    const int startX = Rules().Range(1, grid.Columns() - 2);
    const int startY = Rules().Range(1, grid.Rows() - 2);
    MazeTile* current = &grid(startX, startY);
    m_VisitedTiles.push_back(current);
    m_DeadEndTiles.push_back(current);

    while (current != nullptr) {
        current->Value = TileType::PATH;

        MazeTile* next = current->GetRandomUnvisitedTile();
        while (next != nullptr && IsCornerTile(*next)) {
            next->Value = TileType::WALL_INNER;
            next = current->GetRandomUnvisitedTile();
        }
        if (next != nullptr) {
            m_VisitedTiles.push_back(next);
            m_CriticalPathTiles.push_back(next);
            current = next;
            continue;
        }

        // Stuck: backtrack until a tile offers a way on. That way is carved from next, but
        // neither stacked nor listed as corridor, and the tile it came from stays off the stack.
        m_DeadEndTiles.push_back(current);
        current = nullptr;
        while (!m_VisitedTiles.empty()) {
            MazeTile* popped = m_VisitedTiles.back();
            m_VisitedTiles.pop_back();
            MazeTile* candidate = popped->GetRandomUnvisitedTile();
            if (candidate != nullptr && !IsCornerTile(*candidate)) {
                current = candidate;
                break;
            }
        }
    }
}

bool MazeGenerator::BreakWalls() {
    if (m_MaximumWallRatio <= 0.0f) return true;
    MazeGrid& grid = *m_StaticMaze;
    std::vector<MazeTile*> candidates;
    for (MazeTile& tile : grid.Tiles())
        if (tile.Value == TileType::UNKNOWN) candidates.push_back(&tile);
    int walls = static_cast<int>(candidates.size());
    const float area = static_cast<float>((grid.Columns() - 2) * (grid.Rows() - 2));

    while (static_cast<float>(walls) / area > m_MaximumWallRatio) {
        if (candidates.empty()) return true;
        std::size_t index = static_cast<std::size_t>(Rules().Range(0, static_cast<int>(candidates.size())));
        MazeTile* tile = candidates[index];
        while (IsCornerTile(*tile)) {
            RemoveAt(candidates, index);
            tile->Value = TileType::WALL_INNER;
            if (candidates.empty()) return false;
            index = static_cast<std::size_t>(Rules().Range(0, static_cast<int>(candidates.size())));
            tile = candidates[index];
        }
        tile->Value = TileType::PATH;
        m_CriticalPathTiles.push_back(tile);
        RemoveAt(candidates, index);
        --walls;
    }
    return true;
}

void MazeGenerator::ConvertUnvisitedToWalls() {
    for (MazeTile& tile : m_StaticMaze->Tiles())
        if (tile.Value == TileType::UNKNOWN) tile.Value = TileType::WALL_INNER;
}

// Reads the grid under construction, which the corner test needs during carving, when GetMazeTile
// still looks at the previous maze.
MazeTile* MazeGenerator::GetStaticTile(Vector2Int t_TileIndex) const {
    if (!m_StaticMaze || !m_StaticMaze->Contains(t_TileIndex)) return nullptr;
    return &(*m_StaticMaze)(t_TileIndex.x, t_TileIndex.y);
}

// True when a diagonal neighbour is PATH but neither of the two tiles linking it to this one is.
// For (3, 3) with a path at (4, 4), that means (3, 4) and (4, 3) are both closed; opening (3, 3)
// would join two corridors at a corner nobody can walk through. Positions off the grid count as
// closed.
bool MazeGenerator::IsCornerTile(const MazeTile& t_Tile) const {
    static constexpr Vector2Int kDiagonals[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const Vector2Int t = t_Tile.Index;
    auto isPath = [this](Vector2Int p) {
        const MazeTile* tile = GetStaticTile(p);
        return tile != nullptr && tile->Value == TileType::PATH;
    };
    for (const Vector2Int d : kDiagonals) {
        if (isPath(t + d) && !isPath({t.x, t.y + d.y}) && !isPath({t.x + d.x, t.y})) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Population

void MazeGenerator::SpawnFenceTiles() {
    MazeGrid& grid = *m_StaticMaze;
    auto isPath = [&grid](int x, int y) { return grid(x, y).Value == TileType::PATH; };
    for (MazeTile& tile : grid.Tiles()) {
        if (tile.Value != TileType::WALL_INNER) continue;
        const int x = tile.Index.x;
        const int y = tile.Index.y;
        // Inner walls lie strictly inside the border, so every neighbour read here exists. The
        // second test looks at the tile below-left, not the left one: that is the fence rule the
        // levels were designed with.
        if (isPath(x, y + 1) && isPath(x, y - 1) && (!isPath(x + 1, y) || !isPath(x - 1, y - 1)))
            tile.Value = TileType::FENCE;
    }
}

void MazeGenerator::SpawnDecorationTiles() {
    const int count = static_cast<int>(m_CriticalPathTiles.size());
    // Rounded down: a ratio of 0.1 with 57 corridor tiles gives 5. The same tile can be drawn
    // twice, so fewer may show. An empty list gives no rounds and therefore no draw from an empty
    // range.
    const int decorations = static_cast<int>(m_DecorationRatio * static_cast<float>(count));
    for (int i = 0; i < decorations; ++i)
        m_CriticalPathTiles[static_cast<std::size_t>(Rules().Range(0, count))]->Value = TileType::DECORATION;
}

// Carving lists most dead ends as corridor tiles too. Taking them out leaves each tile in one
// list, so two draws cannot hand out the same tile.
void MazeGenerator::CleanAvailableTiles() {
    for (const MazeTile* deadEnd : m_DeadEndTiles) RemoveTile(m_CriticalPathTiles, deadEnd);
}

void MazeGenerator::RequestItem(ItemType t_Type, Vector2Int t_Position) {
    m_Doors.m_ItemMaster->RequestSpawn(t_Type, Vector2(t_Position));
}

void MazeGenerator::SpawnKeyItems() {
    // The first population step starts the placement record afresh; the later steps only add to
    // it.
    m_Placements.Clear();
    if (m_DeadEndTiles.empty()) {
        eng::Log::Error("[MazeGenerator:SpawnKeyItems] The maze has no dead end for the car.");
        return;
    }
    MazeTile* car = m_DeadEndTiles.front();
    car->Value = TileType::PATH;
    RequestItem(ItemType::CAR, car->Index);
    UpdateMazePosition(TileType::PATH, car->Index, car->Index);
    // Both the player's start and the road row are derived from this position.
    m_CarPosition = car->Index;
    m_Placements.car = car->Index;
    m_DeadEndTiles.erase(m_DeadEndTiles.begin());

    // The farthest dead end; the earlier one wins a tie. A maze with a single dead end (only
    // possible below the sizes a run uses) takes the farthest corridor tile instead.
    std::vector<MazeTile*>& source = m_DeadEndTiles.empty() ? m_CriticalPathTiles : m_DeadEndTiles;
    if (source.empty()) {
        eng::Log::Error("[MazeGenerator:SpawnKeyItems] The maze has no tile left for the gas can.");
        return;
    }
    if (m_DeadEndTiles.empty())
        eng::Log::Warning("[MazeGenerator:SpawnKeyItems] Only one dead end; the gas can goes on a corridor.");
    std::size_t best = 0;
    float bestDistance = -1.0f;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const float distance = TileDistance(source[i]->Index, m_CarPosition);
        // Starting from -1 lets even a distance of 0 win the first comparison, and the strict test
        // keeps the earlier of two equals: distances 5, 8, 8 select the second entry.
        if (distance > bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    MazeTile* gas = source[best];
    // Taken out of the list it came from, so that no box or enemy is placed on the gas can.
    RemoveAt(source, best);
    // A dead end may have been decorated before the lists were separated; this makes it plain path
    // again before painting.
    gas->Value = TileType::PATH;
    RequestItem(ItemType::GASCAN, gas->Index);
    UpdateMazePosition(TileType::PATH, gas->Index, gas->Index);
    m_Placements.gas = gas->Index;
}

void MazeGenerator::SpawnPlayer() {
    const Vector2Int right = m_CarPosition + Vector2Int{1, 0};
    const Vector2Int left = m_CarPosition - Vector2Int{1, 0};
    // The draw is made whether or not the left tile is open, so the stream advances equally in
    // both cases. The right tile is used untested: the start range keeps it inside the border, and
    // the CHARACTER mark replaces a wall that may be there.
    const bool leftChance = Rules().Range(0, 2) == 0;
    const Vector2Int position = leftChance && IsPathway(left) ? left : right;

    // The tile is the player's from now on, whoever places the player; the player still stands
    // where the previous maze (or its template) put it, and that tile means nothing in this
    // maze and must not be freed here.
    m_ProtectNewMaze = true;
    UpdateMazePosition(TileType::CHARACTER, kRestTile, position);
    m_Doors.m_GameMaster->PlacePlayer(position);
    m_ProtectNewMaze = false;
    m_Placements.player = position;
}

void MazeGenerator::SpawnItemBoxes() {
    const int boxes = ItemBoxesForLevel();
    if (boxes <= 0) return;
    // The tile beside the car can itself be a dead end; a box there would sit on the player and
    // overwrite its mark, so the player's tile is no candidate.
    if (const MazeTile* playerTile = GetMazeTile(m_Placements.player)) {
        // The player's tile may be in either list, and removing it from the one that lacks it has
        // no effect.
        RemoveTile(m_DeadEndTiles, playerTile);
        RemoveTile(m_CriticalPathTiles, playerTile);
    }
    for (int i = 0; i < boxes; ++i) {
        // Chosen anew for every box, so the switch can happen midway: with two dead ends and three
        // boxes, the third goes on a corridor.
        std::vector<MazeTile*>& source = m_DeadEndTiles.empty() ? m_CriticalPathTiles : m_DeadEndTiles;
        if (source.empty()) {
            eng::Log::Warning("[MazeGenerator:SpawnItemBoxes] No free tile left; " + std::to_string(boxes - i) +
                              " item box(es) not placed.");
            return;
        }
        const std::size_t index = static_cast<std::size_t>(Rules().Range(0, static_cast<int>(source.size())));
        MazeTile* tile = source[index];
        // Removal here also keeps enemies off the box, since SpawnEnemies builds its candidates
        // from what remains in both lists.
        RemoveAt(source, index);
        tile->Value = TileType::ITEM;
        RequestItem(ItemType::ITEMBOX, tile->Index);
        m_Placements.itemBoxes.push_back(tile->Index);
    }
}

void MazeGenerator::SpawnEnemies() {
    const int enemies = EnemyCountForLevel();
    if (enemies <= 0) return;
    // Works on a joined copy, so the draws below leave the two member lists as they are.
    std::vector<MazeTile*> candidates = m_DeadEndTiles;
    candidates.insert(candidates.end(), m_CriticalPathTiles.begin(), m_CriticalPathTiles.end());
    const Vector2Int player = m_Placements.player;

    // While this is set, a CHARACTER report marks its new tile without freeing the previous one,
    // which may refer to another maze.
    m_ProtectNewMaze = true;
    for (int attempt = 0; attempt < enemies; ++attempt) {
        // Draws until a tile fits. A refused tile is dropped for the later enemies as well, as it
        // would fail for them too. Once the candidates run out, the level simply has fewer enemies
        // than asked for.
        while (!candidates.empty()) {
            const std::size_t index = static_cast<std::size_t>(Rules().Range(0, static_cast<int>(candidates.size())));
            MazeTile* tile = candidates[index];
            RemoveAt(candidates, index);
            // Refuses tiles without a path neighbour, where an enemy would be shut in, and tiles
            // at or within the minimum distance from the player.
            if (GetPathNeighbors(tile->Index).empty() || TileDistance(tile->Index, player) <= kMinimumEnemyDistance)
                continue;
            // Recorded first: the stand-in writes the kind it drew into this entry.
            m_Placements.enemies.push_back({tile->Index, EnemyType::UNKNOWN});
            m_Doors.m_EnemyMaster->RequestRandomSpawn(Vector2(tile->Index));
            break;
        }
    }
    m_ProtectNewMaze = false;
}

int MazeGenerator::EnemyCountForLevel() const { return m_Doors.m_GameMaster->GetEnemyCount(); }

int MazeGenerator::ItemBoxesForLevel() const { return m_Doors.m_ItemMaster->GetItemBoxPerWeek(); }

// ---------------------------------------------------------------------------------------------
// Painting

bool MazeGenerator::IsBottomWallTile(Vector2Int t_TileIndex) const {
    const int lastColumn = m_StaticMaze->Columns() - 1;
    const int lastRow = m_StaticMaze->Rows() - 1;
    if (t_TileIndex.y == 0) return true;
    return t_TileIndex.y == lastRow && t_TileIndex.x != 0 && t_TileIndex.x != lastColumn;
}

std::uint64_t MazeGenerator::PaintingSeed(std::uint64_t t_RunSeed, int t_Day, Vector2Int t_Cell) {
    // Odd constants spread the run's seed, the day and the cell over all the bits, then the
    // splitmix finish mixes them.
    std::uint64_t mixed = t_RunSeed * 0x9E3779B97F4A7C15ull;
    mixed ^= (static_cast<std::uint64_t>(t_Day) + 1) * 0xBF58476D1CE4E5B9ull;
    mixed ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(t_Cell.x)) << 32 |
              static_cast<std::uint32_t>(t_Cell.y)) *
             0x94D049BB133111EBull;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
    return mixed ^ (mixed >> 31);
}

void MazeGenerator::SetTileMaps() {
    if (!m_StaticMaze) return;
    // Each cell's variants of floor, wall and decoration come from a stream of its own, seeded
    // from the run, the day and the cell: a resumed day is painted sprite for sprite as it was
    // before the save, whatever the looks drew since and whoever stands where. The looks' stream
    // goes on afterwards from where it stood, so painting never shifts a particle or a pitch.
    eng::RandomStream& looks = eng::Random::Cosmetic();
    const std::array<std::uint32_t, 4> looksBefore = looks.State();
    const std::uint64_t runSeed = eng::Random::CurrentSeed();
    const int day = m_Doors.m_GameMaster->GetDay();
    MazePainter painter(*this);
    for (const MazeTile& tile : m_StaticMaze->Tiles()) {
        const Vector2Int cell = tile.Index;
        looks.Seed(PaintingSeed(runSeed, day, cell));
        if (m_LevelFloor != nullptr && m_LevelData != nullptr)
            painter.Paint(m_LevelFloor, cell, m_LevelData->GetRandomFloorTile());
        switch (tile.Value) {
            case TileType::DECORATION:
                painter.Paint(m_LevelDecorations, cell, m_LevelData ? m_LevelData->GetRandomDecorationTile() : nullptr);
                break;
            case TileType::WALL_OUTER:
                if (m_LevelData)
                    painter.Paint(
                        m_LevelColliders, cell,
                        IsBottomWallTile(cell) ? m_LevelData->GetBottomWallTile() : m_LevelData->GetOuterWallTile());
                break;
            case TileType::WALL_INNER:
                painter.Paint(m_LevelColliders, cell, m_LevelData ? m_LevelData->GetRandomWallTile() : nullptr);
                break;
            case TileType::FENCE:
                painter.Paint(m_LevelColliders, cell, m_LevelData ? m_LevelData->GetFenceTile() : nullptr);
                break;
            default: painter.Clear(m_LevelColliders, cell); break;
        }
    }
    looks.SetState(looksBefore);
    DrawRoadTiles();
}

void MazeGenerator::DrawRoadTiles() {
    if (!m_DynamicMaze) return;
    MazePainter painter(*this);
    const int y = m_CarPosition.y;
    const int columns = m_DynamicMaze->Columns();
    for (int x = 1; x <= columns - 2; ++x) {
        painter.Paint(m_LevelDecorations, {x, y}, &m_RoadTile);
        BreakWall({x, y});
    }
    painter.Paint(m_LevelColliders, {0, y}, &m_TunnelTileLeft);
    painter.Paint(m_LevelColliders, {columns - 1, y}, &m_TunnelTileRight);
}

void MazeGenerator::ClearTileMaps() {
    MazePainter painter(*this);
    painter.ClearAll(m_LevelColliders);
    painter.ClearAll(m_LevelDecorations);
    painter.ClearAll(m_LevelFloor);
}

// ---------------------------------------------------------------------------------------------
// Run-time queries and marks

MazeTile* MazeGenerator::GetMazeTile(Vector2Int t_TileIndex) const {
    if (!m_DynamicMaze || !m_DynamicMaze->Contains(t_TileIndex)) return nullptr;
    return &(*m_DynamicMaze)(t_TileIndex.x, t_TileIndex.y);
}

// Returns a copy that the caller may reorder or shorten. A tile outside the maze, or no maze at
// all, gives an empty list.
std::vector<MazeTile*> MazeGenerator::GetPathNeighbors(Vector2Int t_TileIndex) const {
    MazeTile* tile = GetMazeTile(t_TileIndex);
    if (tile == nullptr) return {};
    const MazeTileList& neighbours = tile->GetAdjacentPathTiles();
    return {neighbours.begin(), neighbours.end()};
}

std::vector<MazeTile*> MazeGenerator::GetPathNeighborsRandomized(Vector2Int t_TileIndex) const {
    std::vector<MazeTile*> neighbours = GetPathNeighbors(t_TileIndex);
    // Shuffles the copy, so the tile's own neighbour list keeps its order.
    Utilities::Randomizer::SortRandomList(&neighbours);
    return neighbours;
}

bool MazeGenerator::IsPathway(Vector2Int t_TileIndex) const {
    const MazeTile* tile = GetMazeTile(t_TileIndex);
    return tile != nullptr && IsWalkable(tile->Value);
}

int MazeGenerator::GetColumns() const { return m_DynamicMaze ? m_DynamicMaze->Columns() : 0; }

int MazeGenerator::GetRows() const { return m_DynamicMaze ? m_DynamicMaze->Rows() : 0; }

bool MazeGenerator::IsInsideBorder(Vector2Int t_TileIndex) const {
    if (!m_DynamicMaze) return false;
    return t_TileIndex.x >= 1 && t_TileIndex.y >= 1 && t_TileIndex.x <= m_DynamicMaze->Columns() - 2 &&
           t_TileIndex.y <= m_DynamicMaze->Rows() - 2;
}

// Only a CHARACTER frees the tile it leaves; for other types the previous index is ignored.
// Freeing comes before marking, so a character reported with the same tile twice still ends up
// marked. Positions on the border or outside are skipped, which keeps the outer wall intact.
void MazeGenerator::UpdateMazePosition(TileType t_Type, Vector2Int t_PrevTileIndex, Vector2Int t_CurrentTileIndex) {
    if (t_Type == TileType::CHARACTER && !m_ProtectNewMaze && IsInsideBorder(t_PrevTileIndex))
        GetMazeTile(t_PrevTileIndex)->Value = TileType::PATH;
    if (IsInsideBorder(t_CurrentTileIndex)) GetMazeTile(t_CurrentTileIndex)->Value = t_Type;
}

// Clears the painted wall and the tile value together, so that what is seen and what can be walked
// on agree. The result tells whether a wall was really removed; outer walls, open tiles and
// positions off the grid give false.
bool MazeGenerator::BreakWall(Vector2Int t_TileIndex) {
    MazeTile* tile = GetMazeTile(t_TileIndex);
    if (tile == nullptr || (tile->Value != TileType::WALL_INNER && tile->Value != TileType::FENCE)) return false;
    MazePainter(*this).Clear(m_LevelColliders, t_TileIndex);
    tile->Value = TileType::PATH;
    return true;
}

void MazeGenerator::RequestDynamicBreakTile(Vector2Int t_TileIndex) {
    // The effect is recorded and requested only for a wall that was really removed, so a second
    // request for the same tile has no effect.
    if (!BreakWall(t_TileIndex)) return;
    m_RequestedWallBreakEffects.push_back(t_TileIndex);
    m_Doors.m_ParticleEffects->RequestWallBreakEffect(Vector2(t_TileIndex));
}

}  // namespace qm
