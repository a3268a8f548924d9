#include "window/grid_view.h"

#include "editing/cell_layout.h"
#include "editing/editor_document.h"
#include "window/picture_box.h"
#include "window/tile_palette.h"
#include "twips.h"

#include <QMouseEvent>

GridView::GridView(EditorDocument &document, const TilePalette &palette, QWidget *canvas)
    : QObject(canvas)
    , m_document(document)
    , m_palette(palette)
    , m_canvas(canvas)
{
    connect(&document, &EditorDocument::gridChanged, this, &GridView::show);
    show();
}

void GridView::show()
{
    const TileGrid &grid = m_document.grid();
    while (m_cells.size() < static_cast<std::size_t>(grid.existingCells())) {
        const int position = static_cast<int>(m_cells.size());
        auto *cell = new PictureBox(m_canvas);
        cell->setObjectName(QStringLiteral("Picture1"));
        cell->setProperty("index", TileGrid::cellIndex(position / TileGrid::columns, position % TileGrid::columns));
        cell->installEventFilter(this);
        cell->show();
        m_cells.push_back(cell);
    }
    for (PictureBox *cell : m_cells) {
        const int index = cell->property("index").toInt();
        const auto [row, column] = *TileGrid::rowAndColumn(index);
        const TwipRect place = *CellLayout::place(grid, index);
        const std::optional<TileKind> kind = grid.kindAt(row, column);
        cell->setGeometry(rectFromTwips(place.left, place.top, place.width, place.height));
        cell->setImage(kind ? &m_palette.image(*kind) : nullptr);
    }
}

bool GridView::eventFilter(QObject *watched, QEvent *event)
{
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
        || event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
    auto *cell = qobject_cast<PictureBox *>(watched);
    if (!mouse || !cell)
        return QObject::eventFilter(watched, event);

    const auto *press = static_cast<QMouseEvent *>(event);
    const QPoint onCanvas = cell->mapTo(m_canvas, press->position().toPoint());
    const int left = twipsFromPixels(onCanvas.x());
    const int top = twipsFromPixels(onCanvas.y());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The left button paints the selected kind, the right one Blank.
        if (!m_document.isPainting() && (press->button() == Qt::LeftButton || press->button() == Qt::RightButton))
            m_document.beginStroke(left, top, press->button() == Qt::RightButton);
        break;
    case QEvent::MouseMove:
        m_document.continueStroke(left, top);
        break;
    default:
        if (press->buttons() == Qt::NoButton)
            m_document.endStroke();
        break;
    }
    return true;
}
