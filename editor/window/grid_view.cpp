#include "window/grid_view.h"

#include "editing/cell_layout.h"
#include "editing/editor_document.h"
#include "window/picture_box.h"
#include "window/tile_palette.h"
#include "twips.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>

GridView::GridView(EditorDocument &document, const TilePalette &palette, QWidget *canvas)
    : QObject(canvas)
    , m_document(document)
    , m_palette(palette)
    , m_canvas(canvas)
{
    // The grid takes the focus as one control; the keyboard's cell is framed on top of the cells.
    m_canvas->setFocusPolicy(Qt::StrongFocus);
    m_canvas->setAccessibleName(QStringLiteral("Level grid"));
    m_canvas->setAccessibleDescription(
        QStringLiteral("Arrow keys move, Space uses the tool, Delete paints Blank"));
    m_canvas->installEventFilter(this);
    m_cursor = new QFrame(m_canvas);
    m_cursor->setObjectName(QStringLiteral("gridcursor"));
    m_cursor->setFrameShape(QFrame::Box);
    m_cursor->setLineWidth(2);
    m_cursor->setStyleSheet(QStringLiteral("QFrame#gridcursor { border: 2px solid red; background: transparent; }"));
    m_cursor->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cursor->hide();
    connect(&document, &EditorDocument::gridChanged, this, &GridView::show);
    connect(&document, &EditorDocument::cursorChanged, this, &GridView::showCursor);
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
        const std::optional<TileKind> kind = m_document.shownKindAt(row, column);
        cell->setGeometry(rectFromTwips(place.left, place.top, place.width, place.height));
        cell->setImage(kind ? &m_palette.image(*kind) : nullptr);
        cell->setAccessibleName(QStringLiteral("row %1, column %2: %3")
                                    .arg(row + 1)
                                    .arg(column + 1)
                                    .arg(kind ? QLatin1String(factsOf(*kind).name) : QLatin1String("no tile")));
    }
    showCursor();
}

void GridView::showCursor()
{
    const QPoint cell = m_document.cursor();
    const std::optional<TwipRect> place = CellLayout::place(m_document.grid(), TileGrid::cellIndex(cell.y(), cell.x()));
    if (!place || !m_canvas->hasFocus()) {
        m_cursor->hide();
        return;
    }
    m_cursor->setGeometry(rectFromTwips(place->left, place->top, place->width, place->height));
    m_cursor->show();
    m_cursor->raise();
}

bool GridView::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    // The arrow keys with Ctrl shift the level, in the window's menu.
    if (modifiers & Qt::ControlModifier)
        return false;
    switch (key) {
    case Qt::Key_Left: m_document.moveCursor(0, -1); return true;
    case Qt::Key_Right: m_document.moveCursor(0, 1); return true;
    case Qt::Key_Up: m_document.moveCursor(-1, 0); return true;
    case Qt::Key_Down: m_document.moveCursor(1, 0); return true;
    case Qt::Key_Space: m_document.useToolAtCursor(false, modifiers & Qt::ShiftModifier); return true;
    case Qt::Key_Delete: m_document.useToolAtCursor(true, modifiers & Qt::ShiftModifier); return true;
    default: return false;
    }
}

bool GridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_canvas) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            showCursor();
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (keyPressed(key->key(), key->modifiers()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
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
        // The left button paints the selected kind, the right one Blank; Shift is Fill's "everywhere".
        if (!m_document.isPainting() && (press->button() == Qt::LeftButton || press->button() == Qt::RightButton))
            m_document.beginStroke(left, top, press->button() == Qt::RightButton,
                                   press->modifiers() & Qt::ShiftModifier);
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
