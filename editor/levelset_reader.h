#pragma once

#include "tile_grid.h"

#include <QString>

// Reads levels back out of a levelset this program wrote, one line at a
// time, so that the memory it needs does not grow with the file. Headers,
// comments, end markers and blank lines are skipped; a level is its 16-line
// record. Lines may end in CR LF or LF, and numbers may have spaces around
// them. A record that is not well-formed is refused with its line number.
namespace LevelsetReader {

struct Count {
    int levels = 0;
    QString error; // empty when every record is well-formed
};

struct Level {
    TileGrid::Tiles tiles{};
    QString error; // empty when the level was read
};

// Checks every record and counts them.
Count countLevels(const QString &path);
// The tiles of level `number`, counted from 1.
Level readLevel(const QString &path, int number);

} // namespace LevelsetReader
