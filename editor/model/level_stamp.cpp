/*
 * Copies a rectangle of a level into a stamp whose cells are stored row by row, turns it, and
 * paints it back anywhere, cutting off what falls outside the level. Each transform builds a new
 * stamp of the same size.
 */
#include "model/level_stamp.h"

#include <algorithm>

LevelStamp::LevelStamp(int rows, int columns)
    : m_rows(rows)
    , m_columns(columns)
{
}

LevelStamp LevelStamp::taken(const Tiles &tiles, int row, int column, int otherRow, int otherColumn)
{
    // Corners are clamped into the level, so a stamp always has 1 to 7 rows and 1 to 12 columns
    // and fits m_kinds. Corners (5, 10) and (2, 3) give 4 rows of 8, and a row of -3 counts as 0.
    const int top = std::clamp(std::min(row, otherRow), 0, TileGrid::rows - 1);
    const int bottom = std::clamp(std::max(row, otherRow), 0, TileGrid::rows - 1);
    const int left = std::clamp(std::min(column, otherColumn), 0, TileGrid::columns - 1);
    const int right = std::clamp(std::max(column, otherColumn), 0, TileGrid::columns - 1);
    LevelStamp stamp(bottom - top + 1, right - left + 1);
    for (int r = 0; r < stamp.m_rows; ++r)
        for (int c = 0; c < stamp.m_columns; ++c)
            stamp.at(r, c) = tiles[static_cast<std::size_t>(top + r)][static_cast<std::size_t>(left + c)];
    return stamp;
}

TileKind &LevelStamp::at(int row, int column)
{
    // The stride is the stamp's own width, not the level's: in a 4 x 8 stamp, (1, 2) is cell 10.
    return m_kinds[static_cast<std::size_t>(row * m_columns + column)];
}

TileKind LevelStamp::kindAt(int row, int column) const
{
    return m_kinds[static_cast<std::size_t>(row * m_columns + column)];
}

LevelStamp LevelStamp::mirroredLeftRight() const
{
    LevelStamp mirrored(m_rows, m_columns);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            mirrored.at(r, c) = kindAt(r, m_columns - 1 - c);
    return mirrored;
}

LevelStamp LevelStamp::mirroredTopBottom() const
{
    LevelStamp mirrored(m_rows, m_columns);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            mirrored.at(r, c) = kindAt(m_rows - 1 - r, c);
    return mirrored;
}

LevelStamp LevelStamp::rotatedHalfATurn() const
{
    return mirroredLeftRight().mirroredTopBottom();
}

LevelStamp::Tiles LevelStamp::paintedOn(const Tiles &tiles, int row, int column) const
{
    Tiles painted = tiles;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c) {
            const int onRow = row + r;
            const int onColumn = column + c;
            // (row, column) may be negative and the stamp may hang over any edge; only the cells
            // landing inside the level are painted.
            if (onRow >= 0 && onRow < TileGrid::rows && onColumn >= 0 && onColumn < TileGrid::columns)
                painted[static_cast<std::size_t>(onRow)][static_cast<std::size_t>(onColumn)] = kindAt(r, c);
        }
    return painted;
}
