#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <vector>

class PictureBox;

// The area of the editor window that the grid's cells stand in: the one
// control the focus reaches for the whole grid, which a screen reader sees
// as a group named "Level grid" of the cells it holds. It knows its cells
// in row order and the keyboard's cell; what they show is set from outside.
class LevelGridWidget : public QWidget {
    Q_OBJECT

public:
    explicit LevelGridWidget(QWidget *canvas);

    // Another cell, placed by the caller, and the cell after those before.
    PictureBox *addCell();
    const std::vector<PictureBox *> &cells() const { return m_cells; }
    int rowCount() const;
    int columnCount() const;
    // The cell at a row and column, when the grid has it.
    PictureBox *cellAt(int row, int column) const;

    // The keyboard's cell: with the focus on the grid, a reader is told
    // each time it moves.
    QPoint current() const { return m_current; } // x the column, y the row
    void setCurrent(QPoint cell);
    // Names the cell for a reader, telling only a name that changed.
    void nameCell(PictureBox *cell, const QString &name);

    // Tells a reader that the keyboard's cell has the focus.
    void announceCurrent();

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    std::vector<PictureBox *> m_cells;
    QPoint m_current;
};
