#pragma once

#include <QScrollArea>

// A part of a box that scrolls only where the screen is too small for it:
// as large as what it holds would like, so that the box keeps its size
// where there is room, but it can be made as small as a few lines.
class FittingScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit FittingScrollArea(QWidget *held, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
