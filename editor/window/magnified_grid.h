#pragma once

#include <QWidget>

class DesktopServices;
class EditorDocument;
class QScrollArea;

// View > Magnified Grid: the level in a sizable window of its own, 2 to 6
// times the grid's size, each cell in its kind's colour with the marks of
// the pictures, for eyes that need it larger. It follows the keyboard's
// cell, framed as in the grid, and paints as the grid does: a click or a
// drag with the tool chosen, the arrow keys, Space and Delete. It opens
// without taking the keyboard from the window.
class MagnifiedGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int leastScale = 2;
    static constexpr int mostScale = 6;

    MagnifiedGrid(EditorDocument &document, DesktopServices &desktop, QWidget *parent);

    int scale() const { return m_scale; }
    // One step larger or smaller, within the scales there are; told.
    void zoom(int steps);
    // Where the cell at `row`, `column` (from 0) is drawn, on the canvas.
    QRect cellRect(int row, int column) const;
    QWidget *canvas() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    class Canvas;

    int pitch() const;
    void followCursor();

    EditorDocument &m_document;
    DesktopServices &m_desktop;
    int m_scale = leastScale;
    QScrollArea *m_scroll;
    Canvas *m_canvas;
};
