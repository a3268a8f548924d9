#pragma once

#include "editing/tool.h"
#include "model/level_stamp.h"
#include "model/tile_grid.h"

#include <QPoint>
#include <QString>

#include <optional>

// What a screen reader is told of each choice and change in the editor, one
// short sentence each, said once the change is made and never before.
namespace Narration {

// "row 3, column 5", counted from 1; the point's x is the column.
QString cell(QPoint cell);

QString kindChosen(TileKind kind);
QString toolChosen(Tool tool, const std::optional<LevelStamp> &stamp);

// A step done on the grid: what it made of the cells it changed ("Fill: 12
// cells TimeInc", "Paint: Bomb at row 3, column 5", "Mirror Left-Right: 20
// cells changed"), or that it changed nothing.
QString edited(const QString &step, const TileGrid::Contents &before, const TileGrid::Contents &after);
QString unchanged(const QString &step);

// A rectangle's, an outline's or a stamp's first corner, marked by the
// keyboard; what the next key at the other corner does.
QString cornerMarked(Tool tool, bool takingStamp, QPoint cell);
QString cancelled(Tool tool, bool takingStamp);
QString stampTaken(const LevelStamp &stamp);
QString stampTurned(const QString &step, const LevelStamp &stamp);

QString undone(const QString &step);
QString redone(const QString &step);
QString nothingToUndo();
QString nothingToRedo();

// The counts of every kind in the grid.
QString counts(const TileGrid::Tiles &tiles);
// A row or a column as one phrase, runs of a kind counted: "row 3: Wall,
// 2 Blank, Bomb, 7 Blank, Wall".
QString row(const TileGrid::Tiles &tiles, int row);
QString column(const TileGrid::Tiles &tiles, int column);

// What the status line says of the levelset, as a sentence: which level
// Export appends next and what the header declares.
QString levelset(const QString &statusLine);

} // namespace Narration
