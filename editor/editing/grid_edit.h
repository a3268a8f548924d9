#pragma once

#include "model/tile_grid.h"

#include <QUndoCommand>

#include <functional>

// One step of the grid's history: a stroke, a Clear Level or an opened
// level. It holds what the grid held before and after, and tells its owner
// whenever it is undone or redone.
class GridEdit : public QUndoCommand {
public:
    GridEdit(TileGrid &grid, TileGrid::Contents before, const QString &text, std::function<void()> changed);

    void undo() override;
    void redo() override;

private:
    TileGrid &m_grid;
    const TileGrid::Contents m_before;
    const TileGrid::Contents m_after;
    std::function<void()> m_changed;
};
