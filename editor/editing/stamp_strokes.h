#pragma once

#include "editing/tool_strokes.h"

// The Stamp tool's strokes. With the second button (or with no stamp yet)
// it takes a stamp, from corner to corner as a rectangle is drawn; else it
// paints the stamp with its top-left cell on each cell the pointer passes
// over, or on the keyboard's cell.
namespace StampStrokes {

std::unique_ptr<ToolStroke> begin(const TileGrid &grid, const StrokeStart &start);

} // namespace StampStrokes

// Paints a copy of the stamp, shown as it goes, all one stroke.
class StampPaintStroke : public ToolStroke {
public:
    StampPaintStroke(const TileGrid &grid, const StrokeStart &start, const LevelStamp &stamp);

    void moveTo(int left, int top) override;
    void moveToCell(int, int) override {}
    bool isComplete() const override { return byKeyboard(); }
    std::optional<TileKind> shownKindAt(int row, int column) const override;
    std::optional<TileGrid::Tiles> finish(const TileGrid &grid) const override;

private:
    void paintAt(int index);

    const TileGrid &m_grid;
    const LevelStamp m_stamp;
    std::optional<TileGrid::Tiles> m_painted; // nothing while the grid holds no level
    int m_left;
    int m_top;
};

// Marks the cells between two corners and takes them as the stamp; the
// grid stays as it is.
class StampTakeStroke : public ToolStroke {
public:
    StampTakeStroke(const TileGrid &grid, const StrokeStart &start);

    void moveTo(int left, int top) override;
    void moveToCell(int row, int column) override;
    bool isComplete() const override { return false; }
    std::optional<TileKind> shownKindAt(int, int) const override { return std::nullopt; }
    std::optional<TileGrid::Tiles> finish(const TileGrid &) const override { return std::nullopt; }
    std::optional<QRect> markedCells() const override;
    std::optional<LevelStamp> takenStamp(const TileGrid &grid) const override;

private:
    const TileGrid &m_grid;
    const int m_row;
    const int m_column;
    int m_otherRow;
    int m_otherColumn;
};
