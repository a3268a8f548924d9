#pragma once

#include "tile_grid.h"

#include <QUndoCommand>

#include <functional>

// One step of the grid's history: a stroke, a Clear Level or a loaded level.
// It holds what the grid showed before and after, and tells the window to
// show the grid again whenever it is undone or redone.
class GridEdit : public QUndoCommand {
public:
    GridEdit(TileGrid &grid, TileGrid::Contents before, const QString &text, std::function<void()> shown);

    void undo() override;
    void redo() override;

private:
    TileGrid &m_grid;
    const TileGrid::Contents m_before;
    const TileGrid::Contents m_after;
    std::function<void()> m_shown;
};
