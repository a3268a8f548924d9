#pragma once

#include "model/tile_grid.h"

#include <array>

// A rectangle of cells taken from a level, to be painted again elsewhere:
// its own rows and columns, counted from its top-left cell.
class LevelStamp {
public:
    using Tiles = TileGrid::Tiles;

    // The cells between two corner cells of `tiles`, in any order.
    static LevelStamp taken(const Tiles &tiles, int row, int column, int otherRow, int otherColumn);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    TileKind kindAt(int row, int column) const;

    LevelStamp mirroredLeftRight() const;
    LevelStamp mirroredTopBottom() const;
    LevelStamp rotatedHalfATurn() const;

    // `tiles` with the stamp's top-left cell on (row, column); what falls
    // beyond the level's edges is cut off.
    Tiles paintedOn(const Tiles &tiles, int row, int column) const;

    friend bool operator==(const LevelStamp &, const LevelStamp &) = default;

private:
    LevelStamp(int rows, int columns);

    TileKind &at(int row, int column);

    int m_rows;
    int m_columns;
    // Row by row; a stamp is never larger than a level.
    std::array<TileKind, TileGrid::cellCount> m_kinds{};
};
