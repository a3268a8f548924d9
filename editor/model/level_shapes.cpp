/*
 * Makes new tiles from a level's tiles for the drawing tools and level commands: flood and
 * kind-wide fills, rectangles, mirrors, a half turn and a wrapping shift. Each function returns a
 * changed copy and leaves its argument as it was.
 */
#include "model/level_shapes.h"

#include <algorithm>
#include <vector>

namespace LevelShapes {

namespace {

constexpr int rows = TileGrid::rows;
constexpr int columns = TileGrid::columns;

TileKind &at(Tiles &tiles, int row, int column)
{
    return tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

TileKind at(const Tiles &tiles, int row, int column)
{
    return tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

} // namespace

Tiles filled(const Tiles &tiles, int row, int column, TileKind kind, bool everywhere)
{
    Tiles result = tiles;
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return result;
    const TileKind clicked = at(tiles, row, column);
    // Filling with the kind already there has to stop here. Otherwise every painted neighbour
    // would still match `clicked`, and the fill below would never end.
    if (clicked == kind)
        return result;
    if (everywhere) {
        for (auto &line : result)
            std::replace(line.begin(), line.end(), clicked, kind);
        return result;
    }
    // The fill uses a stack. Each cell takes `kind` before it is pushed, so it no longer matches
    // `clicked` and is never pushed twice. Diagonal neighbours are not joined.
    std::vector<std::pair<int, int>> waiting{{row, column}};
    at(result, row, column) = kind;
    while (!waiting.empty()) {
        const auto [r, c] = waiting.back();
        waiting.pop_back();
        for (const auto &[dr, dc] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
            const int nr = r + dr;
            const int nc = c + dc;
            if (nr < 0 || nr >= rows || nc < 0 || nc >= columns || at(result, nr, nc) != clicked)
                continue;
            at(result, nr, nc) = kind;
            waiting.emplace_back(nr, nc);
        }
    }
    return result;
}

bool inRectangle(int row, int column, int cornerRow, int cornerColumn, int otherRow, int otherColumn, bool outline)
{
    const int top = std::min(cornerRow, otherRow);
    const int bottom = std::max(cornerRow, otherRow);
    const int left = std::min(cornerColumn, otherColumn);
    const int right = std::max(cornerColumn, otherColumn);
    if (row < top || row > bottom || column < left || column > right)
        return false;
    // With `outline`, a cell inside the rectangle counts only on its top or bottom row or its left
    // or right column. A rectangle one row high is therefore all outline.
    return !outline || row == top || row == bottom || column == left || column == right;
}

Tiles withRectangle(const Tiles &tiles, int row, int column, int otherRow, int otherColumn, TileKind kind, bool outline)
{
    Tiles result = tiles;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (inRectangle(r, c, row, column, otherRow, otherColumn, outline))
                at(result, r, c) = kind;
    return result;
}

Tiles mirroredLeftRight(const Tiles &tiles)
{
    Tiles result = tiles;
    for (auto &line : result)
        std::reverse(line.begin(), line.end());
    return result;
}

Tiles mirroredTopBottom(const Tiles &tiles)
{
    Tiles result = tiles;
    std::reverse(result.begin(), result.end());
    return result;
}

Tiles rotatedHalfATurn(const Tiles &tiles)
{
    return mirroredTopBottom(mirroredLeftRight(tiles));
}

Tiles shifted(const Tiles &tiles, int rowsDown, int columnsRight)
{
    Tiles result{};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            at(result, ((r + rowsDown) % rows + rows) % rows, ((c + columnsRight) % columns + columns) % columns) =
                at(tiles, r, c);
    return result;
}

} // namespace LevelShapes
