/*
 * Implements the Brush, Fill and Rectangle strokes, which preview on the grid and then give new
 * tiles. Each stroke keeps only its own state from the StrokeStart it was begun with. None of them
 * writes to the grid: finish() copies the grid's current tiles and returns the changed copy, or
 * nothing when the grid has no tiles. Brush collects cell indices as the pointer moves, Fill waits
 * for finish() to fill from its start cell, and Rectangle tracks a second corner that the pointer
 * or the cursor moves.
 */
#include "editing/tool_strokes.h"

#include "editing/cell_layout.h"
#include "model/level_shapes.h"

BrushStroke::BrushStroke(const TileGrid &grid, const StrokeStart &start)
    : ToolStroke(start.byKeyboard)
    , m_grid(grid)
    , m_kind(start.kind)
    , m_left(start.left)
    , m_top(start.top)
{
    // A keyboard stroke paints the cursor's cell; a pointer stroke paints the cell under the
    // point, or no cell when it begins off the grid.
    if (start.byKeyboard)
        m_painted.insert(TileGrid::cellIndex(start.row, start.column));
    else if (const std::optional<int> index = CellLayout::indexAt(m_grid, start.left, start.top))
        m_painted.insert(*index);
}

std::unique_ptr<ToolStroke> BrushStroke::begin(const TileGrid &grid, const StrokeStart &start)
{
    return std::make_unique<BrushStroke>(grid, start);
}

void BrushStroke::moveTo(int left, int top)
{
    // Every cell on the way from the previous point is added; the set keeps each index once,
    // however often the pointer crosses it.
    for (const int index : CellLayout::indicesAlong(m_grid, m_left, m_top, left, top))
        m_painted.insert(index);
    m_left = left;
    m_top = top;
}

std::optional<TileKind> BrushStroke::shownKindAt(int row, int column) const
{
    return m_painted.contains(TileGrid::cellIndex(row, column)) ? std::optional(m_kind) : std::nullopt;
}

std::optional<TileGrid::Tiles> BrushStroke::finish(const TileGrid &grid) const
{
    std::optional<TileGrid::Tiles> tiles = grid.tiles();
    if (!tiles)
        return std::nullopt;
    // Every painted cell gets the same kind, so the order in which the indices are written does
    // not change the result.
    for (const int index : m_painted) {
        const auto [row, column] = *TileGrid::rowAndColumn(index);
        (*tiles)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = m_kind;
    }
    return tiles;
}

FillStroke::FillStroke(const TileGrid &, const StrokeStart &start)
    : ToolStroke(start.byKeyboard)
    , m_start(start)
{
}

std::unique_ptr<ToolStroke> FillStroke::begin(const TileGrid &grid, const StrokeStart &start)
{
    return std::make_unique<FillStroke>(grid, start);
}

std::optional<TileGrid::Tiles> FillStroke::finish(const TileGrid &grid) const
{
    const std::optional<TileGrid::Tiles> tiles = grid.tiles();
    if (!tiles)
        return std::nullopt;
    // The fill is worked out from the tiles as they are at finish time, not at the start;
    // everywhere, set by Shift, asks for every cell of the kind instead of the connected area.
    return LevelShapes::filled(*tiles, m_start.row, m_start.column, m_start.kind, m_start.everywhere);
}

RectangleStroke::RectangleStroke(const TileGrid &grid, const StrokeStart &start, bool outline)
    : ToolStroke(start.byKeyboard)
    , m_grid(grid)
    , m_start(start)
    , m_outline(outline)
    , m_otherRow(start.row)
    , m_otherColumn(start.column)
{
}

std::unique_ptr<ToolStroke> RectangleStroke::beginFilled(const TileGrid &grid, const StrokeStart &start)
{
    return std::make_unique<RectangleStroke>(grid, start, false);
}

std::unique_ptr<ToolStroke> RectangleStroke::beginOutline(const TileGrid &grid, const StrokeStart &start)
{
    return std::make_unique<RectangleStroke>(grid, start, true);
}

void RectangleStroke::moveTo(int left, int top)
{
    // A keyboard stroke ignores the pointer; its second corner moves only through moveToCell.
    if (byKeyboard())
        return;
    // A point off the grid is ignored, so the corner last reached stays until the pointer comes
    // back onto a cell.
    if (const std::optional<int> index = CellLayout::indexAt(m_grid, left, top)) {
        const auto [row, column] = *TileGrid::rowAndColumn(*index);
        moveToCell(row, column);
    }
}

void RectangleStroke::moveToCell(int row, int column)
{
    m_otherRow = row;
    m_otherColumn = column;
}

std::optional<TileKind> RectangleStroke::shownKindAt(int row, int column) const
{
    // The preview asks LevelShapes about each cell with the same corners and outline flag that
    // finish() passes to withRectangle, so what is shown is what gets written.
    if (LevelShapes::inRectangle(row, column, m_start.row, m_start.column, m_otherRow, m_otherColumn, m_outline))
        return m_start.kind;
    return std::nullopt;
}

std::optional<TileGrid::Tiles> RectangleStroke::finish(const TileGrid &grid) const
{
    const std::optional<TileGrid::Tiles> tiles = grid.tiles();
    if (!tiles)
        return std::nullopt;
    return LevelShapes::withRectangle(*tiles, m_start.row, m_start.column, m_otherRow, m_otherColumn, m_start.kind,
                                      m_outline);
}
