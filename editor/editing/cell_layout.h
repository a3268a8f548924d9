#pragma once

#include "model/tile_grid.h"

#include <optional>
#include <vector>

// A place and size on the editor window, in twips (15 to a logical pixel).
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const TwipRect &, const TwipRect &) = default;
};

// Where the grid's cells lie on the editor window. Built, each cell is 495
// twips square on a spacing of 450, so that it overlaps its right and lower
// neighbours; before the build, cell 0 stands alone at its design place.
namespace CellLayout {

inline constexpr TwipRect firstCellDesignPlace{0, 1920, 375, 375};

constexpr TwipRect gridPlace(int row, int column)
{
    return {1500 + 450 * column, 1500 + 450 * row, 495, 495};
}

// The place of the cell with this index, when it exists.
std::optional<TwipRect> place(const TileGrid &grid, int index);

// The index of the cell on top at a point of the window, in twips: where
// cells overlap, the one further right and further down lies above.
std::optional<int> indexAt(const TileGrid &grid, int left, int top);

// The indices of the cells a line passes over from one point to another,
// in twips, in the order it reaches them; the cell of the first point is
// not among them, and no cell is missed, however long the line.
std::vector<int> indicesAlong(const TileGrid &grid, int fromLeft, int fromTop, int toLeft, int toTop);

} // namespace CellLayout
