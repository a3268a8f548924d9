/*
 * Keeps one picture box for each existing grid cell in step with the document. On gridChanged
 * every box gets its place, picture and spoken name again, and on cursorChanged the cursor frame
 * moves. The view filters the events of the grid widget and of every box. Key presses and focus
 * changes on the grid go to the keys and the cursor frame. Mouse events on the boxes are turned
 * into canvas twips and handed to the document's stroke methods.
 */
#include "window/grid_view.h"

#include "editing/cell_layout.h"
#include "editing/editor_document.h"
#include "model/cell_name.h"
#include "window/classic_palette.h"
#include "window/cursor_frame.h"
#include "window/level_grid_widget.h"
#include "window/picture_box.h"
#include "window/tile_palette.h"
#include "twips.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The grid's area on the window, in twips: the built cells, and cell 0's
// place before the build.
constexpr TwipRect area{0, 1500, 1500 + 450 * (TileGrid::columns - 1) + 495, 450 * (TileGrid::rows - 1) + 495};

// Subtracts the area's corner, so a place given in canvas twips becomes pixels inside the grid
// widget.
QRect onArea(const TwipRect &place)
{
    return rectFromTwips(place.left - area.left, place.top - area.top, place.width, place.height);
}

} // namespace

GridView::GridView(EditorDocument &document, const TilePalette &palette, QWidget *canvas)
    : QObject(canvas)
    , m_document(document)
    , m_palette(palette)
    , m_grid(new LevelGridWidget(canvas))
{
    // The grid widget covers the area, in twips converted to pixels on the canvas.
    m_grid->setGeometry(rectFromTwips(area.left, area.top, area.width, area.height));
    m_grid->setPalette(classicPalette());
    // The filter sees the grid's focus and key events before the widget handles them.
    m_grid->installEventFilter(this);
    // The keyboard's cell is framed on top of the cells.
    m_cursor = new CursorFrame(m_grid);
    m_cursor->hide();
    // The cells a stamp is being taken from, framed apart from the cursor.
    m_marked = new QFrame(m_grid);
    // The object name limits the style sheet's dashed border to this frame.
    m_marked->setObjectName(QStringLiteral("stampmark"));
    m_marked->setStyleSheet(QStringLiteral("QFrame#stampmark { border: 2px dashed blue; background: transparent; }"));
    // Presses pass through the dashed frame, so a stroke can still begin on a marked cell.
    m_marked->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_marked->hide();
    connect(&document, &EditorDocument::gridChanged, this, &GridView::show);
    connect(&document, &EditorDocument::cursorChanged, this, &GridView::showCursor);
    // The first call builds the boxes before any change arrives.
    show();
}

void GridView::show()
{
    const TileGrid &grid = m_document.grid();
    // Adds boxes until there is one for each existing cell. Box p sits at row p / columns and
    // column p % columns; with 20 columns, box 23 is row 1, column 3.
    while (m_grid->cells().size() < static_cast<std::size_t>(grid.existingCells())) {
        const int position = static_cast<int>(m_grid->cells().size());
        PictureBox *cell = m_grid->addCell();
        // The control array's index, as the form numbers its cells.
        cell->setProperty("index", TileGrid::cellIndex(position / TileGrid::columns, position % TileGrid::columns));
        cell->installEventFilter(this);
        cell->show();
    }
    // Every box is refreshed on each change, not only those that changed.
    for (std::size_t position = 0; position < m_grid->cells().size(); ++position) {
        PictureBox *cell = m_grid->cells()[position];
        const int row = static_cast<int>(position) / TileGrid::columns;
        const int column = static_cast<int>(position) % TileGrid::columns;
        const int index = TileGrid::cellIndex(row, column);
        const std::optional<TileKind> kind = m_document.shownKindAt(row, column);
        // The place is used unchecked, so each cell counted by existingCells needs a place in
        // CellLayout.
        cell->setGeometry(onArea(*CellLayout::place(grid, index)));
        // A cell with no shown kind gets no picture. With View > Marks on, it shows the kind's
        // marked picture.
        cell->setImage(kind ? &(m_marks ? m_palette.markedImage(*kind) : m_palette.image(*kind)) : nullptr);
        // A reader hears what the cell holds; what a rectangle being drawn
        // shows there is not painted yet, and is told as what it will be.
        const std::optional<TileKind> held = grid.kindAt(row, column);
        QString name = QStringLiteral("%1: %2").arg(cellName(row, column),
                                                    held ? QLatin1String(factsOf(*held).name) : QLatin1String("no tile"));
        // The "to be" part is added only when a kind is shown and differs from the held one,
        // including a cell that holds no tile.
        if (kind && kind != held)
            name += QStringLiteral(", to be %1").arg(QLatin1String(factsOf(*kind).name));
        m_grid->nameCell(cell, name);
    }
    // Both frames are placed and raised again after the boxes change.
    showMarked();
    showCursor();
}

void GridView::showMarks(bool shown)
{
    m_marks = shown;
    show();
}

void GridView::showMarked()
{
    const std::optional<QRect> cells = m_document.markedCells();
    if (!cells) {
        m_marked->hide();
        return;
    }
    // The marked rectangle holds rows in y and columns in x. The frame runs from the first cell's
    // corner to the last cell's far edge: a first cell at left 1500 and a last at left 2400, width
    // 495, give 2400 + 495 - 1500 = 1395 twips.
    const TwipRect first = CellLayout::gridPlace(cells->top(), cells->left());
    const TwipRect last = CellLayout::gridPlace(cells->bottom(), cells->right());
    m_marked->setGeometry(onArea({first.left, first.top, last.left + last.width - first.left, last.top + last.height - first.top}));
    m_marked->show();
    m_marked->raise();
}

void GridView::showCursor()
{
    const QPoint cell = m_document.cursor();
    // The grid widget is told the current cell even while the frame is hidden.
    m_grid->setCurrent(cell);
    const std::optional<TwipRect> place = CellLayout::place(m_document.grid(), TileGrid::cellIndex(cell.y(), cell.x()));
    // The frame shows only while the grid widget has the focus and the cursor's cell has a place.
    if (!place || !m_grid->hasFocus()) {
        m_cursor->hide();
        return;
    }
    m_cursor->setGeometry(onArea(*place));
    m_cursor->show();
    m_cursor->raise();
}

bool GridView::keyPressed(EditorDocument &document, int key, Qt::KeyboardModifiers modifiers)
{
    // The arrow keys with Ctrl shift the level, in the window's menu.
    if (modifiers & Qt::ControlModifier)
        return false;
    switch (key) {
    case Qt::Key_Left: document.moveCursor(0, -1); return true;
    case Qt::Key_Right: document.moveCursor(0, 1); return true;
    case Qt::Key_Up: document.moveCursor(-1, 0); return true;
    case Qt::Key_Down: document.moveCursor(1, 0); return true;
    // The first argument is false for Space and true for Delete. Shift sets the second in both
    // cases.
    case Qt::Key_Space: document.useToolAtCursor(false, modifiers & Qt::ShiftModifier); return true;
    case Qt::Key_Delete: document.useToolAtCursor(true, modifiers & Qt::ShiftModifier); return true;
    default: return false;
    }
}

bool GridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid) {
        // Focus entering or leaving the grid shows or hides the cursor frame.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            showCursor();
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Keys the grid uses are consumed; any other key goes on to the widget and the window.
            if (keyPressed(m_document, key->key(), key->modifiers()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
        || event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
    auto *cell = qobject_cast<PictureBox *>(watched);
    // Only mouse events on picture boxes are handled here; the rest pass on untouched.
    if (!mouse || !cell)
        return QObject::eventFilter(watched, event);

    const auto *press = static_cast<QMouseEvent *>(event);
    // The point is mapped from the box to the canvas, the space the area is laid out in, and then
    // converted to twips for CellLayout and the strokes.
    const QPoint onCanvas = cell->mapTo(m_grid->parentWidget(), press->position().toPoint());
    const int left = twipsFromPixels(onCanvas.x());
    const int top = twipsFromPixels(onCanvas.y());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The left button paints the selected kind, the right one Blank; Shift is Fill's "everywhere".
        if (!m_document.isPainting() && (press->button() == Qt::LeftButton || press->button() == Qt::RightButton)) {
            placeCursorAt(left, top);
            m_document.beginStroke(left, top, press->button() == Qt::RightButton,
                                   press->modifiers() & Qt::ShiftModifier);
        }
        break;
    case QEvent::MouseMove:
        m_document.continueStroke(left, top);
        break;
    default:
        // A release ends the stroke only once no button is held, so letting go of one of two
        // buttons keeps it going.
        if (press->buttons() == Qt::NoButton)
            m_document.endStroke();
        break;
    }
    // Every mouse event on a box is consumed, so the boxes themselves only show.
    return true;
}

// The keyboard goes on from the cell the pointer pressed.
void GridView::placeCursorAt(int left, int top)
{
    const TileGrid &grid = m_document.grid();
    // Before the grid is built, a press leaves the cursor where it is.
    if (!grid.isBuilt())
        return;
    if (const std::optional<int> index = CellLayout::indexAt(grid, left, top)) {
        const auto [row, column] = *TileGrid::rowAndColumn(*index);
        const QPoint cursor = m_document.cursor();
        // moveCursor takes steps, so the difference is passed: from row 2, column 5, a press on
        // row 4, column 1 moves by 2 rows and -4 columns.
        m_document.moveCursor(row - cursor.y(), column - cursor.x());
    }
}
