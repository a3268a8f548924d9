#pragma once

#include "model/tile_grid.h"

#include <QPoint>
#include <QString>

// Cells of the grid as the tests point at them and read them back.
namespace GridPoints {

// The centre of a cell on the window, in twips.
inline QPoint centre(int row, int column)
{
    return {1500 + 450 * column + 247, 1500 + 450 * row + 247};
}

// A row of the grid: # for any kind but Blank, . for Blank.
inline QString rowOf(const TileGrid &grid, int row)
{
    QString kinds;
    for (int column = 0; column < TileGrid::columns; ++column)
        kinds += grid.kindAt(row, column) == TileKind::Blank ? u'.' : u'#';
    return kinds;
}

} // namespace GridPoints
