#pragma once

#include <QObject>

#include <vector>

class EditorDocument;
class PictureBox;
class TilePalette;

// The grid's cells on the editor window: a picture box for each cell the
// grid has, showing its kind's picture at the cell's place, each new one
// above those made before it. Presses, drags and releases of the mouse over
// the cells become the document's strokes; the boxes only show.
class GridView : public QObject {
    Q_OBJECT

public:
    GridView(EditorDocument &document, const TilePalette &palette, QWidget *canvas);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show();

    EditorDocument &m_document;
    const TilePalette &m_palette;
    QWidget *m_canvas;
    std::vector<PictureBox *> m_cells;
};
