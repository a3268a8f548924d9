/*
 * Draws the button's text in its own font, or in one shrunk in half-point steps until the text
 * fits the button, so the button never grows.
 */
#include "window/fitted_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

FittedButton::FittedButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

QFont FittedButton::shownFont() const
{
    QFont font = this->font();
    // The text must fit in the button less 8 pixels across and 2 down.
    const QSize room = size() - QSize(8, 2);
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(text()) <= room.width() && metrics.height() <= room.height();
    };
    // Stops on the first size that fits or at 6 points; a 16 pt font that first fits at 14 pt
    // takes four steps.
    while (!fits() && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

void FittedButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QFont shown = shownFont();
    painter.setFont(shown);
    // The style measures the label with the option's metrics, so they must be the shrunk font's as
    // well as the painter's.
    option.fontMetrics = QFontMetrics(shown);
    painter.drawControl(QStyle::CE_PushButton, option);
}
