/*
 * Build it only after the edit is applied, because the constructor reads the after-state from the
 * grid; undo and redo then restore one snapshot and notify the owner.
 */
#include "editing/grid_edit.h"

GridEdit::GridEdit(TileGrid &grid, TileGrid::Contents before, const QString &text, std::function<void()> changed)
    : QUndoCommand(text)
    , m_grid(grid)
    , m_before(std::move(before))
    , m_after(grid.contents())
    , m_changed(std::move(changed))
{
}

void GridEdit::undo()
{
    m_grid.restore(m_before);
    m_changed();
}

void GridEdit::redo()
{
    m_grid.restore(m_after);
    m_changed();
}
