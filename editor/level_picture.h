#pragma once

#include "tile_grid.h"

#include <QImage>

// A small picture of a whole level, to pick it among many: each cell a
// square in its kind's colour, with a thin line between cells.
namespace LevelPicture {

inline constexpr int cellPixels = 7;

QImage draw(const TileGrid::Tiles &tiles);

} // namespace LevelPicture
