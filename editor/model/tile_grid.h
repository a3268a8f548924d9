#pragma once

#include "model/tile_kind.h"

#include <array>
#include <optional>

// The 12 x 7 level: the kind of tile in every cell. Cell (row r, column c)
// has the index 60 r + 3 c. Before the first build only cell 0 exists, and
// it holds no kind until it is painted; building makes the other 83 and
// turns every cell Blank.
class TileGrid {
public:
    static constexpr int rows = 7;
    static constexpr int columns = 12;
    static constexpr int cellCount = rows * columns;

    // The kind of every cell, row by row from the top, each row from the left.
    using Tiles = std::array<std::array<TileKind, columns>, rows>;

    // Everything the grid holds, to put back when an edit is undone.
    struct Contents {
        bool built = false;
        std::array<std::optional<TileKind>, cellCount> kinds{};
        friend bool operator==(const Contents &, const Contents &) = default;
    };

    static constexpr int cellIndex(int row, int column) { return 60 * row + 3 * column; }
    // The row and column of a cell's index; nothing for a number that names no cell.
    static std::optional<std::pair<int, int>> rowAndColumn(int index);

    // Makes the missing cells and turns every cell Blank. Nothing can fail
    // here: the cells are kinds, not windows.
    void buildGrid();
    // Turns every cell Blank. An unbuilt grid goes back to its unbuilt look:
    // cell 0 with no kind.
    void clearGrid();
    // Gives the cell `kind`; false when no cell has that index (yet).
    [[nodiscard]] bool paintCell(int index, TileKind kind);
    // Gives every cell of a built grid the kind `tiles` holds for it; false,
    // changing nothing, when the grid is not built.
    [[nodiscard]] bool load(const Tiles &tiles);

    // The kind of a cell; nothing for a cell that does not exist or holds none.
    std::optional<TileKind> kindAt(int row, int column) const;
    // Every kind, when the grid is built.
    std::optional<Tiles> tiles() const;

    bool isBuilt() const { return m_contents.built; }
    // How many cells exist: 1 before the first build, 84 after it.
    int existingCells() const { return isBuilt() ? cellCount : 1; }

    const Contents &contents() const { return m_contents; }
    void restore(const Contents &contents) { m_contents = contents; }

private:
    static std::size_t position(int row, int column) { return static_cast<std::size_t>(row * columns + column); }

    Contents m_contents;
};
