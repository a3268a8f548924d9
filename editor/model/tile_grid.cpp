/*
 * Keeps the kinds in a compact row-by-row array, while callers name cells by the index 60 r + 3 c.
 * Before buildGrid, only cell 0 can be painted.
 */
#include "model/tile_grid.h"

std::optional<std::pair<int, int>> TileGrid::rowAndColumn(int index)
{
    // Only multiples of 3 name cells. 75 gives row 1 and column (75 % 60) / 3 = 5. 36 gives column
    // 12, which is past the last column, so it names nothing.
    if (index < 0 || index % 3 != 0)
        return std::nullopt;
    const int row = index / 60;
    const int column = (index % 60) / 3;
    if (row >= rows || column >= columns)
        return std::nullopt;
    return std::pair{row, column};
}

void TileGrid::buildGrid()
{
    m_contents.built = true;
    m_contents.kinds.fill(TileKind::Blank);
}

void TileGrid::clearGrid()
{
    if (isBuilt())
        m_contents.kinds.fill(TileKind::Blank);
    else
        m_contents.kinds.front().reset(); // a painted cell 0 does not pass for a level
}

bool TileGrid::paintCell(int index, TileKind kind)
{
    const auto place = rowAndColumn(index);
    // Before the first build, an index other than 0 is refused even when it names a cell.
    if (!place || (!isBuilt() && index != 0))
        return false;
    // position() is row * 12 + column, the place in storage, unlike the index that callers pass.
    m_contents.kinds[position(place->first, place->second)] = kind;
    return true;
}

bool TileGrid::load(const Tiles &tiles)
{
    if (!isBuilt())
        return false;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            m_contents.kinds[position(row, column)] =
                tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    return true;
}

std::optional<TileKind> TileGrid::kindAt(int row, int column) const
{
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return std::nullopt;
    return m_contents.kinds[position(row, column)];
}

std::optional<TileGrid::Tiles> TileGrid::tiles() const
{
    if (!isBuilt())
        return std::nullopt;
    Tiles tiles{};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = *kindAt(row, column);
    return tiles;
}
