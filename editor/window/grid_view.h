#pragma once

#include <QObject>

class EditorDocument;
class LevelGridWidget;
class QFrame;
class TilePalette;

// The grid's cells on the editor window: a picture box for each cell the
// grid has, showing its kind's picture at the cell's place (or the kind a
// rectangle being drawn will give it), each new one above those made
// before it, and named for a screen reader by its row, column and kind.
// Presses, drags and releases of the mouse over the cells become the
// document's strokes, and a press takes the keyboard's cell along. With the
// focus on the grid, a frame marks the keyboard's cell: the arrow keys move
// it, Space uses the tool there and Delete paints Blank (or with Stamp takes
// one); the boxes only show. A dashed frame marks a stamp being taken.
class GridView : public QObject {
    Q_OBJECT

public:
    GridView(EditorDocument &document, const TilePalette &palette, QWidget *canvas);

    // View > Marks in the Grid: each cell's picture with its kind's mark.
    void showMarks(bool shown);
    // The grid's keys, for every view of the grid: the arrow keys move the
    // keyboard's cell, Space uses the tool there and Delete with Blank.
    // False for a key that is none of them.
    static bool keyPressed(EditorDocument &document, int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show();
    void showCursor();
    void showMarked();
    void placeCursorAt(int left, int top);

    EditorDocument &m_document;
    const TilePalette &m_palette;
    LevelGridWidget *m_grid;
    QFrame *m_cursor = nullptr;
    QFrame *m_marked = nullptr;
    bool m_marks = false;
};
