#pragma once

#include "levelset/level_record.h"
#include "model/tile_grid.h"

#include <QByteArray>

// A level's record as text, exactly as Export Level writes it: for each
// block, 7 row lines ".db " and 12 codes with commas, then the zero line.
namespace RecordText {

// The record line at `position` (0 to 15) of a level's record, without its line end.
QByteArray line(const TileGrid::Tiles &tiles, int position);
// The 16 lines, each ended by `lineEnd`.
QByteArray lines(const TileGrid::Tiles &tiles, const QByteArray &lineEnd = QByteArrayLiteral("\r\n"));

} // namespace RecordText
