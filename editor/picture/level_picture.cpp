/*
 * Paints small pictures of levels. draw makes an image exactly the grid's size. drawCells first
 * covers that whole area in the line colour, then paints each cell one pixel in from its pitch, so
 * the one-pixel strips left between and around the cells become the lines. drawCell fills one cell
 * and may add a mark in white or black. A level that carries an error becomes a line-coloured
 * image crossed corner to corner instead. cellsIn maps pixels of a picture drawn at cellPixels
 * back to cells, and caption and tip make the texts shown with a picture.
 */
#include "picture/level_picture.h"

#include "model/level_counts.h"

#include <QPainter>

#include <algorithm>

namespace LevelPicture {

void drawCell(QPainter &painter, const QRect &cell, TileKind kind)
{
    const QColor fill = QColor::fromRgb(factsOf(kind).colour);
    painter.fillRect(cell, fill);
    // Marks need room: a cell under 5 pixels shows its colour alone.
    const int size = std::min(cell.width(), cell.height());
    // Every cell under 5 pixels keeps its colour alone, and so do Wall and Blank at any size; a
    // 4-pixel cell never gets a mark.
    if (size < 5 || kind == TileKind::Wall || kind == TileKind::Blank)
        return;
    // White ink goes on fills whose grey level is under 140 and black on the rest, so the mark
    // stands out from its own colour.
    const QColor ink = qGray(fill.rgb()) < 140 ? QColor(Qt::white) : QColor(Qt::black);
    // For a 24-pixel cell the inset is 4 and the thickness 3, leaving a 16 by 16 inner square; for
    // a 7-pixel cell both are 1.
    const int inset = std::max(1, size / 5);
    const int thickness = std::max(1, size / 8);
    const QRect inner = cell.adjusted(inset, inset, -inset, -inset);
    const QPoint centre = inner.center();
    // A band `thickness` wide through the centre of the inner square, across it or down it,
    // shifted back by half its thickness so it sits centred.
    const auto bar = [&](bool across) {
        if (across)
            painter.fillRect(inner.left(), centre.y() - thickness / 2, inner.width(), thickness, ink);
        else
            painter.fillRect(centre.x() - thickness / 2, inner.top(), thickness, inner.height(), ink);
    };
    switch (kind) {
    case TileKind::Bomb: {
        // The dot is a third of the cell and never under 2 pixels: 8 pixels for a 24-pixel cell.
        const int dot = std::max(2, size / 3);
        painter.fillRect(centre.x() - dot / 2, centre.y() - dot / 2, dot, dot, ink);
        break;
    }
    case TileKind::TimeInc:
        bar(true);
        bar(false);
        break;
    case TileKind::TimeDec:
        bar(true);
        break;
    case TileKind::Poison: {
        // The pen is set only between save and restore, so the caller's painter keeps its own pen;
        // flat caps stop the lines at the inner square's corners.
        painter.save();
        painter.setPen(QPen(ink, thickness, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(inner.topLeft(), inner.bottomRight());
        painter.drawLine(inner.bottomLeft(), inner.topRight());
        painter.restore();
        break;
    }
    default:
        break;
    }
}

void drawCells(QPainter &painter, int left, int top, int cellSize, const TileGrid::Tiles &tiles)
{
    // One cell plus one line: at 7 pixels per cell each cell takes 8, and the grid is columns * 8
    // + 1 wide.
    const int cellPitch = cellSize + 1;
    painter.fillRect(left, top, TileGrid::columns * cellPitch + 1, TileGrid::rows * cellPitch + 1, QColor::fromRgb(lineColour));
    for (int row = 0; row < TileGrid::rows; ++row)
        for (int column = 0; column < TileGrid::columns; ++column)
            drawCell(painter, QRect(left + 1 + column * cellPitch, top + 1 + row * cellPitch, cellSize, cellSize),
                     tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
}

QImage draw(const TileGrid::Tiles &tiles, int cellSize)
{
    // drawCells paints every pixel of this image, so its first contents never show.
    QImage picture(TileGrid::columns * (cellSize + 1) + 1, TileGrid::rows * (cellSize + 1) + 1, QImage::Format_RGB32);
    QPainter painter(&picture);
    drawCells(painter, 0, 0, cellSize, tiles);
    return picture;
}

QImage draw(const LevelsetReader::Level &level, int cellSize)
{
    if (level.error.isEmpty())
        return draw(level.tiles, cellSize);
    QImage picture(TileGrid::columns * (cellSize + 1) + 1, TileGrid::rows * (cellSize + 1) + 1, QImage::Format_RGB32);
    // The error picture has the same size as a read one, so it lines up with them wherever
    // pictures stand in a grid.
    picture.fill(lineColour);
    QPainter painter(&picture);
    painter.setPen(QColor(Qt::darkGray));
    painter.drawLine(0, 0, picture.width() - 1, picture.height() - 1);
    painter.drawLine(0, picture.height() - 1, picture.width() - 1, 0);
    return picture;
}

QRect cellsIn(const QRect &pixels)
{
    // The outer line is subtracted first, then the pixel is divided by the pitch and clamped to
    // the grid. At 7 pixels per cell, pixel 0 (the outer line) gives 0, pixel 8 (the line after
    // cell 0) gives 0, and pixel 9 gives cell 1.
    const auto cellOf = [](int pixel, int last) { return std::clamp((pixel - 1) / (cellPixels + 1), 0, last); };
    return QRect(QPoint(cellOf(pixels.left(), TileGrid::columns - 1), cellOf(pixels.top(), TileGrid::rows - 1)),
                 QPoint(cellOf(pixels.right(), TileGrid::columns - 1), cellOf(pixels.bottom(), TileGrid::rows - 1)));
}

QString caption(qint64 number, int levelsets, int levelset)
{
    // With fewer than two levelsets, the number alone is shown.
    if (levelsets < 2)
        return QString::number(number);
    return QStringLiteral("%1\nlevelset %2").arg(number).arg(levelset);
}

QString tip(qint64 number, const LevelsetReader::Level &level)
{
    if (!level.error.isEmpty())
        return QStringLiteral("Level %1 cannot be read. %2").arg(number).arg(level.error);
    return QStringLiteral("Level %1: %2").arg(number).arg(LevelCounts::summary(level.tiles));
}

} // namespace LevelPicture
