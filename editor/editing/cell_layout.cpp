#include "editing/cell_layout.h"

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

} // namespace CellLayout
