/*
 * Draws the level in its own scalable window and routes mouse and key input to the same
 * EditorDocument the main grid uses. Canvas paints each cell from the document's shown kinds, then
 * the cursor's rings. It turns presses, moves and releases into the document's stroke calls at the
 * middle of the grid cell under the pointer. MagnifiedGrid owns the scroll area and canvas and
 * sizes the canvas from pitch(), the grid's 450-twip pitch times m_scale. It keeps the cursor's
 * cell in view on each cursorChanged. Its place is restored from the desktop's kept places or put
 * beside the parent, and kept again when it closes.
 */
#include "window/magnified_grid.h"

#include "editing/cell_layout.h"
#include "editing/editor_document.h"
#include "picture/level_picture.h"
#include "window/cursor_frame.h"
#include "window/grid_view.h"

#include "desktop_services.h"
#include "twips.h"
#include "window_place.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The grid's cells stand 450 twips apart.
constexpr int gridPitchTwips = 450;

} // namespace

class MagnifiedGrid::Canvas : public QWidget {
public:
    Canvas(MagnifiedGrid &owner, QWidget *parent)
        : QWidget(parent)
        , m_owner(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The whole canvas takes the line colour first; cells are drawn a pixel in, so what shows
        // between them is the lines. WA_OpaquePaintEvent means nothing else paints the background.
        painter.fillRect(rect(), QColor::fromRgb(LevelPicture::lineColour));
        const EditorDocument &document = m_owner.m_document;
        for (int row = 0; row < TileGrid::rows; ++row)
            for (int column = 0; column < TileGrid::columns; ++column) {
                const std::optional<TileKind> kind = document.shownKindAt(row, column);
                const QRect cell = m_owner.cellRect(row, column);
                // A cell with no kind shown keeps the line colour.
                if (kind)
                    LevelPicture::drawCell(painter, cell, *kind);
            }
        const QPoint cursor = document.cursor();
        // The grid's two rings, as thick again as the scale makes the cells.
        CursorFrame::drawRings(painter, m_owner.cellRect(cursor.y(), cursor.x()),
                               CursorFrame::ringWidth * m_owner.scale() / 2);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        EditorDocument &document = m_owner.m_document;
        // A press while the document is painting is ignored, as are buttons other than left and
        // right.
        if (document.isPainting() || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton))
            return;
        const QPoint point = event->position().toPoint();
        const int pitch = m_owner.pitch();
        // The keyboard's cell moves to the clicked one before the stroke begins; the clamp keeps a
        // click on the canvas's last pixel inside the grid.
        document.placeCursor(QPoint(std::clamp(point.x() / pitch, 0, TileGrid::columns - 1),
                                    std::clamp(point.y() / pitch, 0, TileGrid::rows - 1)));
        const QPoint twips = twipsAt(point);
        // The right button and Shift are passed on as flags, and the point is in the main grid's
        // twips, so the document handles the stroke as one made there.
        document.beginStroke(twips.x(), twips.y(), event->button() == Qt::RightButton, event->modifiers() & Qt::ShiftModifier);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint twips = twipsAt(event->position().toPoint());
        m_owner.m_document.continueStroke(twips.x(), twips.y());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The stroke ends only when no button is held, so releasing one of two buttons keeps it
        // going.
        if (event->buttons() == Qt::NoButton)
            m_owner.m_document.endStroke();
    }

private:
    // The middle of the grid's own cell under `point`, in twips on the window.
    QPoint twipsAt(QPoint point) const
    {
        const int pitch = m_owner.pitch();
        // If 450 twips come to 30 pixels, scale 2 gives pitch 60, and a point at x 130, y 70 falls
        // in column 2, row 1; the result is that cell's gridPlace corner plus 225 twips each way.
        const int column = std::clamp(point.x() / pitch, 0, TileGrid::columns - 1);
        const int row = std::clamp(point.y() / pitch, 0, TileGrid::rows - 1);
        const TwipRect cell = CellLayout::gridPlace(row, column);
        return QPoint(cell.left + gridPitchTwips / 2, cell.top + gridPitchTwips / 2);
    }

    MagnifiedGrid &m_owner;
};

MagnifiedGrid::MagnifiedGrid(EditorDocument &document, DesktopServices &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_document(document)
    , m_desktop(desktop)
    , m_scroll(new QScrollArea(this))
    , m_canvas(new Canvas(*this, m_scroll))
{
    setObjectName(QStringLiteral("MagnifiedGrid"));
    setWindowTitle(QStringLiteral("Magnified Grid"));
    setAccessibleName(QStringLiteral("Magnified grid"));
    // The keyboard stays where it works: in the window's grid.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidget(m_canvas);
    m_scroll->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_scroll);
    // One pixel beyond the cells' span, so the lines close the right and bottom edges.
    m_canvas->setFixedSize(pitch() * TileGrid::columns + 1, pitch() * TileGrid::rows + 1);
    if (const std::optional<QRect> kept = m_desktop.boxPlace(QStringLiteral("magnified"))) {
        setGeometry(*kept);
    } else {
        // Beside the window, where it hides as little of the grid as the screen allows.
        resize(m_canvas->size() + QSize(4, 4));
        // The parent's screen is needed here, when no place was kept.
        const QRect screen = parent->screen()->availableGeometry();
        // At most two thirds of the screen each way; the scroll bars reach the rest.
        resize(size().boundedTo(screen.size() * 2 / 3));
        move(WindowPlace::beside(parent->frameGeometry(), frameGeometry().size(), screen));
    }
    // Any grid change repaints the whole canvas; a cursor move also scrolls.
    connect(&document, &EditorDocument::gridChanged, m_canvas, qOverload<>(&QWidget::update));
    connect(&document, &EditorDocument::cursorChanged, this, &MagnifiedGrid::followCursor);
}

QWidget *MagnifiedGrid::canvas() const
{
    return m_canvas;
}

int MagnifiedGrid::pitch() const
{
    // If 450 twips come to 30 pixels, scale 3 gives a pitch of 90.
    return pixelsFromTwips(gridPitchTwips) * m_scale;
}

QRect MagnifiedGrid::cellRect(int row, int column) const
{
    // Each cell starts a pixel in and is a pixel short of the pitch, leaving one line pixel
    // between neighbours: with pitch 60, column 1 covers x 61 to 119 and x 120 is line.
    return QRect(1 + column * pitch(), 1 + row * pitch(), pitch() - 1, pitch() - 1);
}

void MagnifiedGrid::zoom(int steps)
{
    // A step past 2 or 6 leaves the scale as it is, but the scale is still announced, so the user
    // hears the limit.
    const int scale = std::clamp(m_scale + steps, leastScale, mostScale);
    if (scale != m_scale) {
        m_scale = scale;
        // The canvas is resized before following the cursor, so ensureVisible scrolls within the
        // new size.
        m_canvas->setFixedSize(pitch() * TileGrid::columns + 1, pitch() * TileGrid::rows + 1);
        followCursor();
    }
    m_desktop.announce(QStringLiteral("Magnified grid, %1 times.").arg(m_scale));
}

void MagnifiedGrid::followCursor()
{
    const QPoint cursor = m_document.cursor();
    const QRect cell = cellRect(cursor.y(), cursor.x());
    // A margin of half the cell plus 8 pixels keeps the whole cell, and a little around it, in
    // view.
    m_scroll->ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2 + 8, cell.height() / 2 + 8);
    m_canvas->update();
}

void MagnifiedGrid::keyPressEvent(QKeyEvent *event)
{
    // The main grid's keys come first, so they act here as there; only keys they leave reach the
    // zoom keys or QWidget.
    if (GridView::keyPressed(m_document, event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Plus:
    // Plus and Equal both zoom in.
    case Qt::Key_Equal: zoom(1); break;
    case Qt::Key_Minus: zoom(-1); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void MagnifiedGrid::closeEvent(QCloseEvent *event)
{
    // Kept under "magnified", the name the constructor reads at the next opening.
    m_desktop.rememberBoxPlace(QStringLiteral("magnified"), geometry());
    QWidget::closeEvent(event);
}
