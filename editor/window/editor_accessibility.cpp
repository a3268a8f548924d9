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

// The grid: a table whose children are its cells in row order.
class GridTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridTableAccessible(LevelGridWidget *grid)
        : QAccessibleWidget(grid, QAccessible::Table)
    {
    }

    LevelGridWidget *grid() const { return static_cast<LevelGridWidget *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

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
        return cellAt(current.y(), current.x());
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        PictureBox *cell = grid()->cellAt(row, column);
        return cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
    }
    int rowCount() const override { return grid()->rowCount(); }
    int columnCount() const override { return grid()->columnCount(); }
    QString rowDescription(int row) const override { return QStringLiteral("row %1").arg(row + 1); }
    QString columnDescription(int column) const override { return QStringLiteral("column %1").arg(column + 1); }

    // Nothing is selected in the grid: the keyboard's cell is its focus.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}
};

// A cell of the grid, named by its row, column and kind.
class GridCellAccessible : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit GridCellAccessible(PictureBox *cell)
        : QAccessibleWidget(cell, QAccessible::Cell)
    {
    }

    LevelGridWidget *grid() const { return gridOf(widget()); }
    int position() const
    {
        const auto &cells = grid()->cells();
        return static_cast<int>(std::find(cells.begin(), cells.end(), widget()) - cells.begin());
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description)
            return grid()->cellDescription();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State told = QAccessibleWidget::state();
        told.focusable = true;
        told.focused = grid()->hasFocus() && isCurrent();
        return told;
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(grid()); }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return position() % std::max(1, grid()->columnCount()); }
    int rowIndex() const override { return position() / std::max(1, grid()->columnCount()); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    bool isCurrent() const
    {
        const QPoint current = grid()->current();
        return rowIndex() == current.y() && columnIndex() == current.x();
    }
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
        return new GridTableAccessible(grid);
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
