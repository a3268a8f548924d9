#pragma once

#include "model/level_stamp.h"
#include "model/tile_grid.h"

#include <QRect>

#include <memory>
#include <optional>
#include <set>

// Where a stroke of a tool begins: a point of the window in twips, with the
// cell there (the pointer's, or the keyboard cursor's), the kind it paints,
// how it was begun and the stamp of the session, when one was taken.
struct StrokeStart {
    int left = 0;
    int top = 0;
    int row = 0;
    int column = 0;
    TileKind kind = TileKind::Blank;
    bool everywhere = false; // Fill's Shift
    bool byKeyboard = false; // Space at the cursor, not the pointer
    bool secondButton = false; // the right button or Delete: Blank for the painting tools
    const LevelStamp *stamp = nullptr;
};

// One use of a tool: begun on a cell, moved, then finished or dropped. It
// keeps its own state (its start corner, the cells it passed) and shows its
// cells as a preview until it is finished; the grid is changed by its caller
// only, with the tiles finish() gives.
class ToolStroke {
public:
    virtual ~ToolStroke() = default;

    // The pointer reached a point of the window, in twips; a stroke begun by
    // the keyboard follows the cursor instead.
    virtual void moveTo(int left, int top) = 0;
    virtual void moveToCell(int row, int column) = 0;
    // Whether it is done as soon as it is begun (a fill, a cell painted by
    // the keyboard), with nothing to wait for.
    virtual bool isComplete() const = 0;
    // The kind the stroke will give a cell, where it gives one.
    virtual std::optional<TileKind> shownKindAt(int row, int column) const = 0;
    // The grid's tiles as the stroke leaves them; nothing when the grid has none.
    virtual std::optional<TileGrid::Tiles> finish(const TileGrid &grid) const = 0;
    // The cells a stroke that marks rather than paints has marked so far
    // (x the column, y the row), and what it takes of them when it is finished.
    virtual std::optional<QRect> markedCells() const { return std::nullopt; }
    virtual std::optional<LevelStamp> takenStamp(const TileGrid &) const { return std::nullopt; }

    bool byKeyboard() const { return m_byKeyboard; }

protected:
    explicit ToolStroke(bool byKeyboard)
        : m_byKeyboard(byKeyboard)
    {
    }

private:
    const bool m_byKeyboard;
};

// Every cell the pointer passes over takes the kind, each cell once. Moves
// of any length fill in the cells between.
class BrushStroke : public ToolStroke {
public:
    BrushStroke(const TileGrid &grid, const StrokeStart &start);
    static std::unique_ptr<ToolStroke> begin(const TileGrid &grid, const StrokeStart &start);

    void moveTo(int left, int top) override;
    void moveToCell(int, int) override {}
    bool isComplete() const override { return byKeyboard(); }
    std::optional<TileKind> shownKindAt(int row, int column) const override;
    std::optional<TileGrid::Tiles> finish(const TileGrid &grid) const override;

private:
    const TileGrid &m_grid;
    const TileKind m_kind;
    std::set<int> m_painted; // cell indices
    int m_left;
    int m_top;
};

// The area of like cells around the cell, or with Shift every cell of its
// kind: done at once.
class FillStroke : public ToolStroke {
public:
    FillStroke(const TileGrid &grid, const StrokeStart &start);
    static std::unique_ptr<ToolStroke> begin(const TileGrid &grid, const StrokeStart &start);

    void moveTo(int, int) override {}
    void moveToCell(int, int) override {}
    bool isComplete() const override { return true; }
    std::optional<TileKind> shownKindAt(int, int) const override { return std::nullopt; }
    std::optional<TileGrid::Tiles> finish(const TileGrid &grid) const override;

private:
    const StrokeStart m_start;
};

// The cells between two corners, filled or as an outline: the first corner
// where it began, the second where the pointer (or the cursor) is. Off the
// grid it keeps the corner it last reached.
class RectangleStroke : public ToolStroke {
public:
    RectangleStroke(const TileGrid &grid, const StrokeStart &start, bool outline);
    static std::unique_ptr<ToolStroke> beginFilled(const TileGrid &grid, const StrokeStart &start);
    static std::unique_ptr<ToolStroke> beginOutline(const TileGrid &grid, const StrokeStart &start);

    void moveTo(int left, int top) override;
    void moveToCell(int row, int column) override;
    bool isComplete() const override { return false; }
    std::optional<TileKind> shownKindAt(int row, int column) const override;
    std::optional<TileGrid::Tiles> finish(const TileGrid &grid) const override;

private:
    const TileGrid &m_grid;
    const StrokeStart m_start;
    const bool m_outline;
    int m_otherRow;
    int m_otherColumn;
};
