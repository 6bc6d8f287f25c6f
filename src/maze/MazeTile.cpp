/*
 * Answers what surrounds a tile, for the carve and for path queries. The list-building methods
 * refill a list stored in the tile, so a later call overwrites the earlier result.
 */
#include "maze/MazeTile.hpp"

#include "engine/base/Random.hpp"

namespace qm {

bool MazeTile::HasTwoTraversedNeighbors() const {
    int traversed = 0;
    for (const MazeTile* tile : AdjacentTiles)
        if (tile->Value == TileType::PATH) ++traversed;
    return traversed > 1;
}

void MazeTile::UpdateUnvisitedTiles() {
    UnvisitedTiles.clear();
    // A tile already touching two PATH tiles is left out, since opening it would join corridors
    // into a loop.
    for (MazeTile* tile : AdjacentTiles)
        if (tile->Value == TileType::UNKNOWN && !tile->HasTwoTraversedNeighbors()) UnvisitedTiles.push_back(tile);
}

MazeTile* MazeTile::GetRandomUnvisitedTile() {
    UpdateUnvisitedTiles();
    if (UnvisitedTiles.empty()) return nullptr;
    return UnvisitedTiles[static_cast<std::size_t>(eng::Random::Rules().Range(0, UnvisitedTiles.Count()))];
}

const MazeTileList& MazeTile::GetAdjacentPathTiles() {
    AdjacentPathTiles.clear();
    for (MazeTile* tile : AdjacentTiles)
        if (IsWalkable(tile->Value)) AdjacentPathTiles.push_back(tile);
    return AdjacentPathTiles;
}

}  // namespace qm
