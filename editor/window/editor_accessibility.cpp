#include "window/editor_accessibility.h"

#include "window/level_grid_widget.h"
#include "window/picture_box.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace {

constexpr const char *decorationProperty = "decoration";
constexpr const char *formProperty = "readsAsForm";

LevelGridWidget *gridOf(QObject *object)
{
    return object ? qobject_cast<LevelGridWidget *>(object->parent()) : nullptr;
}

// The grid: a group of its cells in row order, each named by its row, its
// column and its kind. Not a table: a screen reader that finds a table reads
// a whole row of it at each step up or down, twelve cells where one moved.
class GridAccessible : public QAccessibleWidget {
public:
    explicit GridAccessible(LevelGridWidget *grid)
        : QAccessibleWidget(grid, QAccessible::Grouping)
    {
    }

    LevelGridWidget *grid() const { return static_cast<LevelGridWidget *>(widget()); }

    int childCount() const override { return static_cast<int>(grid()->cells().size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return QAccessible::queryAccessibleInterface(grid()->cells()[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto &cells = grid()->cells();
        const auto found = std::find(cells.begin(), cells.end(), child ? child->object() : nullptr);
        return found == cells.end() ? -1 : static_cast<int>(found - cells.begin());
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Cells overlap: the one made last lies on top.
        const auto &cells = grid()->cells();
        for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell)
            if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(*cell); face->rect().contains(x, y))
                return face;
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        if (!grid()->hasFocus())
            return nullptr;
        const QPoint current = grid()->current();
        PictureBox *cell = grid()->cellAt(current.y(), current.x());
        return cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
    }
};

// A cell of the grid, named by its row, column and kind; the keyboard's
// cell has the focus while the grid has it. A list item, not a table cell:
// the screen reader puts a list item's name on the braille display, and a
// cell outside a table on it not at all.
class GridCellAccessible : public QAccessibleWidget {
public:
    explicit GridCellAccessible(PictureBox *cell)
        : QAccessibleWidget(cell, QAccessible::ListItem)
    {
    }

    LevelGridWidget *grid() const { return gridOf(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State told = QAccessibleWidget::state();
        told.focusable = true;
        const auto &cells = grid()->cells();
        const auto position = std::find(cells.begin(), cells.end(), widget()) - cells.begin();
        const QPoint current = grid()->current();
        told.focused = grid()->hasFocus() && position == current.y() * std::max(1, grid()->columnCount()) + current.x();
        return told;
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(grid()); }
};

// A picture beside a control that names it: a reader hears the control alone.
class DecorationAccessible : public QAccessibleWidget {
public:
    explicit DecorationAccessible(QWidget *picture)
        : QAccessibleWidget(picture, QAccessible::NoRole)
    {
    }
    QAccessible::State state() const override
    {
        QAccessible::State told = QAccessibleWidget::state();
        told.invisible = true;
        return told;
    }
};

// The window's inside, without the pictures that only decorate.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget *form)
        : QAccessibleWidget(form, QAccessible::Client)
    {
    }

    int childCount() const override { return static_cast<int>(shown().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = shown();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? static_cast<int>(shown().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    QList<QWidget *> shown() const
    {
        QList<QWidget *> children;
        for (QObject *child : widget()->children())
            if (auto *control = qobject_cast<QWidget *>(child);
                control && !control->isWindow() && !isDecoration(control))
                children << control;
        return children;
    }
};

QAccessibleInterface *gridInterfaces(const QString &, QObject *object)
{
    if (auto *grid = qobject_cast<LevelGridWidget *>(object))
        return new GridAccessible(grid);
    if (auto *picture = qobject_cast<PictureBox *>(object)) {
        if (gridOf(picture))
            return new GridCellAccessible(picture);
        if (isDecoration(picture))
            return new DecorationAccessible(picture);
    }
    if (auto *form = qobject_cast<QWidget *>(object); form && form->property(formProperty).toBool())
        return new FormAccessible(form);
    return nullptr;
}

} // namespace

void markDecoration(QWidget *picture)
{
    picture->setProperty(decorationProperty, true);
}

bool isDecoration(const QWidget *widget)
{
    return widget->property(decorationProperty).toBool();
}

void markForm(QWidget *form)
{
    form->setProperty(formProperty, true);
}

void installEditorAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(gridInterfaces);
        return true;
    }();
    Q_UNUSED(installed);
}
