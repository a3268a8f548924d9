#pragma once

#include "levelset/levelset_reader.h"
#include "model/tile_grid.h"

#include <QImage>
#include <QString>

// A small picture of a whole level, to pick it among many: each cell a
// square in its kind's colour, with a thin line between cells.
namespace LevelPicture {

inline constexpr int cellPixels = 7;

QImage draw(const TileGrid::Tiles &tiles);
// A level that was read, or a grey picture with a cross for one that could not be.
QImage draw(const LevelsetReader::Level &level);
// The text under a level's picture: its number across the file and, when
// the file holds more than one levelset, the levelset it belongs to.
QString caption(qint64 number, int levelsets, int levelset);

} // namespace LevelPicture
