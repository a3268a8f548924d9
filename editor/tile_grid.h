#pragma once

#include "tile_kind.h"
#include "tile_palette.h"

#include <QImage>

#include <array>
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

struct TileCell {
    int index = 0;
    TwipRect place;
    bool visible = true;
    // One of the palette's own images, never a copy; null only before the first build.
    const QImage *image = nullptr;
};

// The 12 x 7 level grid. Cell (row r, column c) has the index 60 r + 3 c.
// Before the first build only cell 0 exists, at its design place and showing
// nothing; building creates the other 83 and lays all of them out.
class TileGrid {
public:
    static constexpr int rows = 7;
    static constexpr int columns = 12;
    static constexpr int cellCount = rows * columns;

    // The kind of every cell, row by row from the top, each row from the left.
    using Tiles = std::array<std::array<TileKind, columns>, rows>;
    // What every existing cell shows, in creation order; for undoing edits.
    using Contents = std::vector<const QImage *>;
    static constexpr TwipRect firstCellDesignPlace{0, 1920, 375, 375};

    static constexpr int cellIndex(int row, int column) { return 60 * row + 3 * column; }
    static constexpr TwipRect gridPlace(int row, int column)
    {
        return {1500 + 450 * column, 1500 + 450 * row, 495, 495};
    }

    explicit TileGrid(const TilePalette &palette);

    // Creates the missing cells and resets every cell to Blank in its grid place.
    // False when a cell cannot be created; the cells before it stay reset.
    bool buildGrid();
    // Resets every cell to Blank. An unbuilt grid goes back to its unbuilt look.
    void clearGrid();
    // Shows the selected kind in the cell; false when no such cell exists.
    bool paintCell(int index);
    // Shows `kind` in the cell, whatever is selected; false when no such cell exists.
    bool paintCell(int index, TileKind kind);
    // Gives every cell of a built grid the kind `tiles` holds for it.
    bool load(const Tiles &tiles);
    // The index of the cell on top at a point of the window, in twips: where
    // cells overlap, the one made later lies above.
    std::optional<int> indexAt(int left, int top) const;

    Contents contents() const;
    // Puts back what contents() gave; false, changing nothing, when the grid
    // has since gained cells.
    bool restore(const Contents &contents);
    // The kind the cell shows; nothing for a cell that does not exist or shows no image.
    std::optional<TileKind> kindAt(int row, int column) const;

    bool isBuilt() const { return m_cells.size() == cellCount; }
    // The existing cells in the order they were created, cell 0 first.
    const std::vector<TileCell> &cells() const { return m_cells; }
    const TileCell *cell(int index) const;
    const TilePalette &palette() const { return m_palette; }

private:
    std::optional<std::size_t> position(int index) const;
    void reset(TileCell &cell, int row, int column) const;

    const TilePalette &m_palette;
    std::vector<TileCell> m_cells;
};
