#pragma once

#include "model/tile_grid.h"

// Levels for the tests, as tiles.
namespace LevelTiles {

// Every cell of one kind.
inline TileGrid::Tiles uniform(TileKind kind)
{
    TileGrid::Tiles tiles{};
    for (auto &row : tiles)
        row.fill(kind);
    return tiles;
}

} // namespace LevelTiles
