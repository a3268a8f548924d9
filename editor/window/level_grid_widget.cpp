#include "window/level_grid_widget.h"

#include "model/tile_grid.h"
#include "window/picture_box.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QTimer>

#include <algorithm>

LevelGridWidget::LevelGridWidget(QWidget *canvas)
    : QWidget(canvas)
{
    setObjectName(QStringLiteral("levelgrid"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Level grid"));
    setAccessibleDescription(QStringLiteral("7 rows of 12 cells. Arrow keys move, Space uses the tool, Delete uses it "
                                            "with Blank, Ctrl+Shift+R and Ctrl+Shift+C read the row and the column"));
}

PictureBox *LevelGridWidget::addCell()
{
    auto *cell = new PictureBox(this);
    cell->setObjectName(QStringLiteral("Picture1"));
    m_cells.push_back(cell);
    return cell;
}

int LevelGridWidget::rowCount() const
{
    return (static_cast<int>(m_cells.size()) + TileGrid::columns - 1) / TileGrid::columns;
}

int LevelGridWidget::columnCount() const
{
    return std::min(static_cast<int>(m_cells.size()), TileGrid::columns);
}

PictureBox *LevelGridWidget::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || column >= TileGrid::columns)
        return nullptr;
    const std::size_t position = static_cast<std::size_t>(row * TileGrid::columns + column);
    return position < m_cells.size() ? m_cells[position] : nullptr;
}

void LevelGridWidget::setCurrent(QPoint cell)
{
    if (cell == m_current)
        return;
    m_current = cell;
    if (hasFocus())
        announceCurrent();
}

void LevelGridWidget::nameCell(PictureBox *cell, const QString &name)
{
    // Setting a name tells it, so that a change of one cell is one word to a reader.
    if (cell->accessibleName() != name)
        cell->setAccessibleName(name);
}

void LevelGridWidget::announceCurrent()
{
    if (!cellAt(m_current.y(), m_current.x()))
        return;
    // As an item view tells its current item: a focus event for the grid's child.
    QAccessibleEvent told(this, QAccessible::Focus);
    told.setChild(m_current.y() * columnCount() + m_current.x());
    QAccessible::updateAccessibility(&told);
}

void LevelGridWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Qt tells the grid's own focus once this event is handled: its cell comes after it.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            announceCurrent();
    });
}
