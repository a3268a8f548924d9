/*
 * Shows the level counter, first widening the label and then shrinking its font until all digits
 * fit.
 */
#include "window/level_counter_label.h"

LevelCounterLabel::LevelCounterLabel(const QRect &place, int widest, QWidget *parent)
    : QLabel(QStringLiteral("1"), parent)
    , m_width(place.width())
    , m_widest(widest)
{
    setGeometry(place);
    QFont face(QStringLiteral("Arial Black"));
    face.setPointSizeF(14.25);
    face.setBold(true);
    setFont(face);
}

void LevelCounterLabel::setCounter(quint64 counter)
{
    const QString digits = QString::number(counter);
    QFont face = font();
    face.setPointSizeF(14.25);
    int width = m_width;
    // Each call restarts at 14.25 points. It widens once to m_widest, then drops by half a point,
    // stopping at 6 points even if the digits still overflow.
    while (QFontMetrics(face).horizontalAdvance(digits) > width) {
        if (width < m_widest) {
            width = m_widest;
            continue;
        }
        if (face.pointSizeF() <= 6)
            break;
        face.setPointSizeF(face.pointSizeF() - 0.5);
    }
    setFont(face);
    resize(width, height());
    setText(digits);
}
