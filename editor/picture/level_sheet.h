#pragma once

#include "levelset/levelset_reader.h"

#include <QImage>

#include <functional>

// Levels drawn as pictures for the command line, in the colours of the
// Open Level box, each with a legend of the colours: one level large, or a
// numbered sheet of many.
namespace LevelSheet {

inline constexpr int levelCellPixels = 24;
inline constexpr int mostLevels = 1000;

QImage drawLevel(const TileGrid::Tiles &tiles);
// Levels 1 to `count`, as `level` reads them, in rows under their numbers.
QImage drawSheet(int count, const std::function<LevelsetReader::Level(int number)> &level);

} // namespace LevelSheet
