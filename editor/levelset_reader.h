#pragma once

#include "tile_grid.h"

#include <QString>

#include <vector>

class QIODevice;

// Reads levels back out of a levelset this program wrote, one line at a
// time, so that the memory it needs does not grow with the file. Headers,
// comments, end markers and blank lines are skipped; a level is its 16-line
// record. Lines may end in CR LF, LF or CR, and numbers may have spaces
// around them. A record that is not well-formed, a line far longer than any
// levelset line, and a read that fails are refused with the line's number.
// Only a regular file is opened: a pipe or a device is refused at once.
namespace LevelsetReader {

struct Count {
    int levels = 0;
    int headers = 0;          // one for each start-up or File > New that wrote to the file
    QString declaredCount;    // the number of levels the last header declares, as typed
    qint64 firstHeaderLine = 0; // 0 when there is none
    qint64 firstLevelLine = 0;  // 0 when there is none
    QString error;            // empty when every record is well-formed
};

struct Level {
    TileGrid::Tiles tiles{};
    QString error; // empty when the level was read
};

struct Levels {
    std::vector<TileGrid::Tiles> levels;
    QString error; // empty when every level was read; then `levels` holds them all
};

// Checks every record and counts them.
Count countLevels(const QString &path);
Count countLevels(QIODevice &device);
// Every level, read in one pass.
Levels readLevels(const QString &path);
// The tiles of level `number`, counted from 1.
Level readLevel(const QString &path, int number);
Level readLevel(QIODevice &device, int number);

} // namespace LevelsetReader
