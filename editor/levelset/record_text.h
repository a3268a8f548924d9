#pragma once

#include "levelset/level_record.h"
#include "model/tile_grid.h"

#include <QByteArray>
#include <QList>

// A level's record as text, exactly as Export Level writes it: for each
// block, 7 row lines ".db " and 12 codes with commas, then the zero line.
namespace RecordText {

// The record line at `position` (0 to 15) of a level's record, without its line end.
QByteArray line(const TileGrid::Tiles &tiles, int position);
// The 16 lines, each ended by `lineEnd`.
QByteArray lines(const TileGrid::Tiles &tiles, const QByteArray &lineEnd = QByteArrayLiteral("\r\n"));

// Whether a line of a record's text, as it stands, is one of its lines of
// numbers (.db and a blank), not a comment or blank line among them.
bool isNumberLine(const QByteArray &line);
// The lines of a record's text other than its lines of numbers, without
// their line ends.
QList<QByteArray> commentLines(const QByteArray &text);

} // namespace RecordText
