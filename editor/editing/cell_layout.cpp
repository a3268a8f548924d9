#include "editing/cell_layout.h"

#include <algorithm>
#include <cstdlib>

namespace CellLayout {

std::optional<TwipRect> place(const TileGrid &grid, int index)
{
    if (!grid.isBuilt())
        return index == 0 ? std::optional(firstCellDesignPlace) : std::nullopt;
    const auto rowAndColumn = TileGrid::rowAndColumn(index);
    if (!rowAndColumn)
        return std::nullopt;
    return gridPlace(rowAndColumn->first, rowAndColumn->second);
}

std::optional<int> indexAt(const TileGrid &grid, int left, int top)
{
    // Cells are made row by row, left to right, and each lies above those made before it.
    for (int row = TileGrid::rows - 1; row >= 0; --row) {
        for (int column = TileGrid::columns - 1; column >= 0; --column) {
            const int index = TileGrid::cellIndex(row, column);
            const std::optional<TwipRect> cell = place(grid, index);
            if (cell && left >= cell->left && left < cell->left + cell->width && top >= cell->top
                && top < cell->top + cell->height)
                return index;
        }
    }
    return std::nullopt;
}

std::vector<int> indicesAlong(const TileGrid &grid, int fromLeft, int fromTop, int toLeft, int toTop)
{
    // A pixel: no cell is passed over without a point of the line inside it.
    constexpr int stepTwips = 15;
    std::vector<int> indices;
    std::optional<int> last = indexAt(grid, fromLeft, fromTop);
    const int steps = std::max(std::abs(toLeft - fromLeft), std::abs(toTop - fromTop)) / stepTwips + 1;
    for (int step = 1; step <= steps; ++step) {
        const std::optional<int> index = indexAt(grid, fromLeft + (toLeft - fromLeft) * step / steps,
                                                 fromTop + (toTop - fromTop) * step / steps);
        if (index && index != last)
            indices.push_back(*index);
        last = index;
    }
    return indices;
}

} // namespace CellLayout
