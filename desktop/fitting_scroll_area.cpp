/*
 * A borderless area that scrolls only vertically and asks for the size of the widget it holds.
 */
#include "fitting_scroll_area.h"

#include <QScrollBar>

FittingScrollArea::FittingScrollArea(QWidget *held, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(held);
}

QSize FittingScrollArea::sizeHint() const
{
    return widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
}

QSize FittingScrollArea::minimumSizeHint() const
{
    // Wide enough for the held widget beside a vertical scroll bar, and three lines tall.
    const int width = (widget() ? widget()->minimumSizeHint().width() : 0) + verticalScrollBar()->sizeHint().width();
    return QSize(width, 3 * fontMetrics().height());
}
