#pragma once

#include "model/tile_grid.h"

#include <QString>

#include <array>

// How many cells of each kind a level holds, in the palette's order.
namespace LevelCounts {

using Counts = std::array<int, 6>;

Counts of(const TileGrid::Tiles &tiles);
// "34 Wall, 8 Bomb, 1 TimeInc, 0 TimeDec, 2 Poison, 39 Blank": every kind, none left out.
QString summary(const TileGrid::Tiles &tiles);

} // namespace LevelCounts
