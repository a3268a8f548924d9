#pragma once

#include "model/tile_grid.h"

#include <array>

// How many cells of each kind a level holds, in the palette's order.
namespace LevelCounts {

using Counts = std::array<int, 6>;

Counts of(const TileGrid::Tiles &tiles);

} // namespace LevelCounts
