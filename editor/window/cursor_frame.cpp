#include "window/cursor_frame.h"

#include <QPainter>

// Mouse events go through the frame to the widget under it.
CursorFrame::CursorFrame(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("gridcursor"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CursorFrame::drawRings(QPainter &painter, const QRect &around, int width)
{
    // Each ring is four strips. Top and bottom span the full width, and the sides span only the
    // height between them. For a 30 × 30 box with width 2, that is rows 0–1 and 28–29, then
    // columns 0–1 and 28–29 over rows 2–27.
    const auto ring = [&painter, width](const QRect &outer, QRgb colour) {
        const QRect within = outer.adjusted(width, width, -width, -width);
        painter.fillRect(outer.left(), outer.top(), outer.width(), width, QColor::fromRgb(colour));
        painter.fillRect(outer.left(), within.bottom() + 1, outer.width(), width, QColor::fromRgb(colour));
        painter.fillRect(outer.left(), within.top(), width, within.height(), QColor::fromRgb(colour));
        painter.fillRect(within.right() + 1, within.top(), width, within.height(), QColor::fromRgb(colour));
    };
    ring(around, outerColour);
    // The inner ring starts where the outer one ends, so the two never overlap.
    ring(around.adjusted(width, width, -width, -width), innerColour);
}

void CursorFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawRings(painter, rect(), ringWidth);
}
