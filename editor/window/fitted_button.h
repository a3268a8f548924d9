#pragma once

#include <QPushButton>

// A button of the form, which keeps its place and size: with a large
// system font its text is drawn smaller until the whole of it fits
// ("xport Lev" at 16 pt), whatever font it is given and whenever.
class FittedButton : public QPushButton {
    Q_OBJECT

public:
    FittedButton(const QString &text, QWidget *parent);

    // The font its text is drawn in: its own, or smaller where that does not fit.
    QFont shownFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
