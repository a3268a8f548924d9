#pragma once

#include "model/tile_grid.h"

#include <set>

// One press, drag and release of the mouse over the grid: every cell the
// pointer passes over takes the stroke's kind, each cell once. Points are in
// twips on the window; moves of any length fill in the cells between.
class PaintStroke {
public:
    PaintStroke(TileGrid &grid, TileKind kind, int left, int top);

    void moveTo(int left, int top);

    // The grid as it was before the stroke.
    const TileGrid::Contents &before() const { return m_before; }
    bool changedTheGrid() const { return m_grid.contents() != m_before; }

private:
    void paintAt(int left, int top);

    TileGrid &m_grid;
    const TileKind m_kind;
    const TileGrid::Contents m_before;
    std::set<int> m_painted;
    int m_left;
    int m_top;
};
