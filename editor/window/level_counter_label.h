#pragma once

#include <QLabel>

// The level counter: its digits in the window's bold face at the counter's
// place. A number too long for the place takes the room up to `widest`
// pixels, then a smaller face, so that every digit stays in sight.
class LevelCounterLabel : public QLabel {
    Q_OBJECT

public:
    LevelCounterLabel(const QRect &place, int widest, QWidget *parent = nullptr);

    void setCounter(quint64 counter);

private:
    const int m_width;
    const int m_widest;
};
