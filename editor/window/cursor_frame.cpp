#include "window/cursor_frame.h"

#include <QPainter>

CursorFrame::CursorFrame(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("gridcursor"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CursorFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(ringWidth, ringWidth, -ringWidth, -ringWidth);
    const auto ring = [&painter](const QRect &around, QRgb colour) {
        const QRect within = around.adjusted(ringWidth, ringWidth, -ringWidth, -ringWidth);
        painter.fillRect(around.left(), around.top(), around.width(), ringWidth, QColor::fromRgb(colour));
        painter.fillRect(around.left(), within.bottom() + 1, around.width(), ringWidth, QColor::fromRgb(colour));
        painter.fillRect(around.left(), within.top(), ringWidth, within.height(), QColor::fromRgb(colour));
        painter.fillRect(within.right() + 1, within.top(), ringWidth, within.height(), QColor::fromRgb(colour));
    };
    ring(outer, outerColour);
    ring(inner, innerColour);
}
