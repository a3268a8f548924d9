/*
 * Builds the Stamp tool's strokes: begin() picks a take stroke when the second button was used or
 * no stamp exists, and a paint stroke otherwise. The paint stroke holds its own copy of the stamp
 * and starts from a copy of the grid's tiles. It stamps that copy at the start cell, then at every
 * cell crossed by later moves, so the preview and finish() read the same accumulated tiles. The
 * take stroke records only two corners, reads the grid when takenStamp() is called, and never
 * gives tiles from finish().
 */
#include "editing/stamp_strokes.h"

#include "editing/cell_layout.h"

#include <algorithm>

std::unique_ptr<ToolStroke> StampStrokes::begin(const TileGrid &grid, const StrokeStart &start)
{
    // A stroke begun with no stamp can only take one, whichever button began it.
    if (start.secondButton || !start.stamp)
        return std::make_unique<StampTakeStroke>(grid, start);
    return std::make_unique<StampPaintStroke>(grid, start, *start.stamp);
}

StampPaintStroke::StampPaintStroke(const TileGrid &grid, const StrokeStart &start, const LevelStamp &stamp)
    : ToolStroke(start.byKeyboard)
    , m_grid(grid)
    , m_stamp(stamp)
    , m_painted(grid.tiles())
    , m_left(start.left)
    , m_top(start.top)
{
    // The start cell is stamped at once, so a click with no movement still leaves one stamp; begun
    // by the keyboard that is the whole stroke, since isComplete() then returns true.
    paintAt(TileGrid::cellIndex(start.row, start.column));
}

void StampPaintStroke::paintAt(int index)
{
    // With no level in the grid there are no tiles to stamp on, and the stroke stays empty to the
    // end.
    if (!m_painted)
        return;
    const auto [row, column] = *TileGrid::rowAndColumn(index);
    // Each stamp is applied to the tiles as the earlier ones left them, so along a drag they build
    // on each other in the order the cells were passed.
    m_painted = m_stamp.paintedOn(*m_painted, row, column);
}

void StampPaintStroke::moveTo(int left, int top)
{
    // Every cell between the last point and this one is stamped, so a fast move leaves no gaps;
    // the new point then starts the next segment.
    for (const int index : CellLayout::indicesAlong(m_grid, m_left, m_top, left, top))
        paintAt(index);
    m_left = left;
    m_top = top;
}

std::optional<TileKind> StampPaintStroke::shownKindAt(int row, int column) const
{
    if (!m_painted)
        return std::nullopt;
    return (*m_painted)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

std::optional<TileGrid::Tiles> StampPaintStroke::finish(const TileGrid &) const
{
    return m_painted;
}

StampTakeStroke::StampTakeStroke(const TileGrid &grid, const StrokeStart &start)
    : ToolStroke(start.byKeyboard)
    , m_grid(grid)
    , m_row(start.row)
    , m_column(start.column)
    , m_otherRow(start.row)
    , m_otherColumn(start.column)
{
}

void StampTakeStroke::moveTo(int left, int top)
{
    if (byKeyboard())
        return;
    if (const std::optional<int> index = CellLayout::indexAt(m_grid, left, top)) {
        const auto [row, column] = *TileGrid::rowAndColumn(index.value());
        moveToCell(row, column);
    }
}

void StampTakeStroke::moveToCell(int row, int column)
{
    m_otherRow = row;
    m_otherColumn = column;
}

std::optional<QRect> StampTakeStroke::markedCells() const
{
    // The corners are ordered so the rectangle is the same whichever way the drag went, e.g. from
    // row 4 column 6 back to row 1 column 2 gives top-left (2,1) and bottom-right (6,4).
    return QRect(QPoint(std::min(m_column, m_otherColumn), std::min(m_row, m_otherRow)),
                 QPoint(std::max(m_column, m_otherColumn), std::max(m_row, m_otherRow)));
}

std::optional<LevelStamp> StampTakeStroke::takenStamp(const TileGrid &grid) const
{
    // The grid is read as it is when the stamp is asked for, not as it was when the stroke began.
    const std::optional<TileGrid::Tiles> tiles = grid.tiles();
    if (!tiles)
        return std::nullopt;
    return LevelStamp::taken(*tiles, m_row, m_column, m_otherRow, m_otherColumn);
}
