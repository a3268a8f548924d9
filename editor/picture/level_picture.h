#pragma once

#include "levelset/levelset_reader.h"
#include "model/tile_grid.h"

#include <QImage>
#include <QPainter>
#include <QString>

// A small picture of a whole level, to pick it among many: each cell a
// square in its kind's colour, with a thin line between cells. Each kind
// but Wall and Blank also carries a mark of its own shape (Bomb a dot,
// TimeInc a plus, TimeDec a minus, Poison a cross), drawn in white or black
// against its colour, so that the kinds stay apart in grey, on a printer
// without colour and for eyes that tell few colours apart.
namespace LevelPicture {

inline constexpr int cellPixels = 7;
// The colour of the lines between cells.
inline constexpr QRgb lineColour = 0xFFC0C0C0;

// Draws the level's cells, each `cellSize` pixels square in its kind's
// colour, one line apart, with the lines around them: a grid
// columns * (cellSize + 1) + 1 pixels wide from `left`, `top`.
void drawCells(QPainter &painter, int left, int top, int cellSize, const TileGrid::Tiles &tiles);
// One cell of a kind, with its mark, filling `cell`: for the legends too.
void drawCell(QPainter &painter, const QRect &cell, TileKind kind);

QImage draw(const TileGrid::Tiles &tiles, int cellSize = cellPixels);
// A level that was read, or a grey picture with a cross for one that could not be.
QImage draw(const LevelsetReader::Level &level, int cellSize = cellPixels);
// The cells (x the column, y the row) that a part of a level's picture
// covers, in its pixels; a part on the lines between cells takes the cells beside.
QRect cellsIn(const QRect &pixels);
// The text under a level's picture: its number across the file and, when
// the file holds more than one levelset, the levelset it belongs to.
QString caption(qint64 number, int levelsets, int levelset);
// The tip of a level's picture: what it holds of each kind ("Level 4: 34
// Wall, 8 Bomb, ..."), or why it could not be read.
QString tip(qint64 number, const LevelsetReader::Level &level);

} // namespace LevelPicture
