/*
 * Keeps the level grid's cells, their window places and the palette image each shows. The grid
 * starts as cell 0 alone at its design place. buildGrid creates the rest in row order and lays
 * every cell out, after which load, clearGrid and kindAt work on the whole grid. Cells take
 * pointers into the palette's own images, and kindAt tells the kind by comparing those addresses.
 * The palette is held by reference, so it must outlive the grid.
 */
#include "tile_grid.h"

#include <new>

TileGrid::TileGrid(const TilePalette &palette)
    : m_palette(palette)
    , m_cells{TileCell{0, firstCellDesignPlace, true, nullptr}}
{
}

bool TileGrid::buildGrid()
{
    // Cells are kept in creation order, which is row by row from the top and
    // left to right: the cell at (r, c) is element 12 r + c.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::size_t at = static_cast<std::size_t>(row * columns + column);
            // Cell 0 already exists, so only positions beyond the end get a new cell; a rebuild
            // just resets the existing cells.
            if (at == m_cells.size()) {
                try {
                    // The new cell's copied place is overwritten by reset just below.
                    m_cells.push_back(TileCell{cellIndex(row, column), m_cells.front().place,
                                               m_cells.front().visible, nullptr});
                } catch (const std::bad_alloc &) {
                    return false;
                }
            }
            reset(m_cells[at], row, column);
        }
    }
    return true;
}

void TileGrid::clearGrid()
{
    if (!isBuilt()) {
        // Nothing is laid out yet: cell 0 keeps its design place and shows nothing,
        // so a painted cell 0 does not pass for a level.
        m_cells.front().place = firstCellDesignPlace;
        m_cells.front().image = nullptr;
        return;
    }
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            reset(m_cells[static_cast<std::size_t>(row * columns + column)], row, column);
}

bool TileGrid::paintCell(int index)
{
    return paintCell(index, m_palette.selectedKind());
}

bool TileGrid::paintCell(int index, TileKind kind)
{
    // Index 66 gives position 14 (row 1, column 2); indexes that no existing cell carries are
    // refused.
    const auto at = position(index);
    if (!at)
        return false;
    // Stores the palette's own image address, which kindAt relies on.
    m_cells[*at].image = &m_palette.image(kind);
    return true;
}

bool TileGrid::load(const Tiles &tiles)
{
    if (!isBuilt())
        return false;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            paintCell(cellIndex(row, column),
                      tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    return true;
}

std::optional<int> TileGrid::indexAt(int left, int top) const
{
    // Walks from the last cell back so that, where cells overlap, the later one wins. Cell (0,0)
    // spans 1500 to 1995 across and (0,1) starts at 1950, so left 1960, top 1600 gives index 3.
    for (auto cell = m_cells.rbegin(); cell != m_cells.rend(); ++cell) {
        const TwipRect &place = cell->place;
        if (cell->visible && left >= place.left && left < place.left + place.width && top >= place.top
            && top < place.top + place.height)
            return cell->index;
    }
    return std::nullopt;
}

TileGrid::Contents TileGrid::contents() const
{
    Contents images;
    images.reserve(m_cells.size());
    for (const TileCell &cell : m_cells)
        images.push_back(cell.image);
    return images;
}

bool TileGrid::restore(const Contents &contents)
{
    // Positions pair up one to one, so a snapshot taken before building cannot be put back onto
    // the built grid.
    if (contents.size() != m_cells.size())
        return false;
    for (std::size_t at = 0; at < contents.size(); ++at)
        m_cells[at].image = contents[at];
    return true;
}

std::optional<TileKind> TileGrid::kindAt(int row, int column) const
{
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return std::nullopt;
    const TileCell *found = cell(cellIndex(row, column));
    // A null image is what cell 0 shows before any build.
    if (!found || !found->image)
        return std::nullopt;
    for (TileKind kind : {TileKind::Bomb, TileKind::Wall, TileKind::Poison, TileKind::TimeInc,
                          TileKind::TimeDec, TileKind::Blank}) {
        if (found->image == &m_palette.image(kind))
            return kind;
    }
    return std::nullopt;
}

const TileCell *TileGrid::cell(int index) const
{
    const auto at = position(index);
    return at ? &m_cells[*at] : nullptr;
}

std::optional<std::size_t> TileGrid::position(int index) const
{
    // Reverses cellIndex: 63 gives row 1 and column (3)/3 = 1; 4 is not a multiple of 3; 36 gives
    // column 12, out of range.
    if (index < 0 || index % 3 != 0)
        return std::nullopt;
    const int row = index / 60;
    const int column = (index % 60) / 3;
    if (row >= rows || column >= columns)
        return std::nullopt;
    const std::size_t at = static_cast<std::size_t>(row * columns + column);
    // Before building, only position 0 exists.
    if (at >= m_cells.size())
        return std::nullopt;
    return at;
}

void TileGrid::reset(TileCell &cell, int row, int column) const
{
    cell.place = gridPlace(row, column);
    cell.visible = true;
    cell.image = &m_palette.image(TileKind::Blank);
}
